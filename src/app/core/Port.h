// An interface the core calls and a feature answers: the feature installs its implementation from the
// composition root. Until something is installed, Current() is the interface's own do-nothing
// defaults, so a feature that is not part of the game answers as absent.
//
//     class ReportSink : public Port<ReportSink> { public: virtual void PutLoading(...) {} ... };
#pragma once

#include <memory>

namespace lexora {

template <class Interface>
class Port {
public:
    // Installs the implementation (nullptr: back to the defaults).
    static void Install(std::shared_ptr<Interface> implementation) { Slot() = std::move(implementation); }
    // The installed implementation, or the defaults. Never null.
    static Interface& Current() {
        static Interface defaults;
        return Slot() ? *Slot() : defaults;
    }
    static bool Installed() { return Slot() != nullptr; }

private:
    static std::shared_ptr<Interface>& Slot() {
        static std::shared_ptr<Interface> slot;
        return slot;
    }
};

}  // namespace lexora

// An interface one part of the game asks and another answers, installed once from the answering
// feature's Register function (or, for the core's questions, from the composition root).
//
// A feature's interface lives in the feature's own folder (`shop/ShopApi.h`) and declares every
// question pure, with a nested `Absent` class beside it that answers each as a feature that is not part
// of the game: false, 0, none, do nothing. Until something is installed, Current() is that absent form,
// so no caller checks for null. An implementation derives from the interface itself, so the compiler
// makes it answer every question; a test fakes a feature by deriving from `Absent`, overriding what it
// needs and installing it.
//
//     class FestivalApi : public Port<FestivalApi> {
//     public:
//         virtual bool CanJoin() const = 0;
//         class Absent;
//     };
//     class FestivalApi::Absent : public FestivalApi {
//     public:
//         bool CanJoin() const override { return false; }
//     };
//
// An interface without an `Absent` class (the core's older ports) carries its defaults itself.
//
// Every port joins the one reset list of Registrations the first time it is touched, so one call puts
// all of them back to absent, whatever the order in which they were installed; it joins with its
// interface's name, so the ports can be walked (Registrations::Ports).
#pragma once

#include <memory>

#include "app/core/Registrations.h"

namespace lexora {

namespace detail {
template <class Interface>
concept HasAbsentForm = requires { typename Interface::Absent; };
}  // namespace detail

template <class Interface>
class Port {
public:
    virtual ~Port() = default;

    // Installs the implementation (nullptr: back to absent).
    static void Install(std::shared_ptr<Interface> implementation) { Slot() = std::move(implementation); }
    // The installed implementation, or the absent form. Never null.
    static Interface& Current() {
        std::shared_ptr<Interface>& slot = Slot();
        return slot ? *slot : AbsentForm();
    }
    static bool Installed() { return Slot() != nullptr; }
    // The installed implementation, or null while the feature is absent: for a caller that hides what an
    // absent feature would show rather than asking it.
    static Interface* IfInstalled() { return Slot().get(); }

private:
    static Interface& AbsentForm() {
        if constexpr (detail::HasAbsentForm<Interface>) {
            static typename Interface::Absent absent;
            return absent;
        } else {
            static Interface defaults;
            return defaults;
        }
    }
    static std::shared_ptr<Interface>& Slot() {
        static std::shared_ptr<Interface> slot;
        static const bool listed = (Registrations::AddPort(typeid(Interface), &Object, &Reset), true);
        (void)listed;
        return slot;
    }
    static void Reset() { Slot() = nullptr; }
    static std::shared_ptr<const void> Object() { return Slot(); }
};

}  // namespace lexora

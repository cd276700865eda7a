// Callbacks that animation events call by name. Registrations may repeat a name; the first one wins.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace lexora {

class AniEvent : public engine::Component {
public:
    void RegisterFunction(std::function<void()> action, const std::string& name);
    // Calls the first callback registered under the name; an unknown name does nothing, an empty
    // callback logs "[AniEvent] no find function".
    void AniFunc(const std::string& name);

private:
    std::vector<std::function<void()>> _actions;
    std::vector<std::string> _names;
};

}  // namespace lexora

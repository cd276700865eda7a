/*
 * Callbacks and their names sit in two parallel vectors, so an index found in one is valid in the
 * other.
 */
#include "ui/framework/widgets/AniEvent.h"

#include "engine/Debug.h"

namespace lexora {

void AniEvent::RegisterFunction(std::function<void()> action, const std::string& name) {
    _actions.push_back(std::move(action));
    _names.push_back(name);
}

void AniEvent::AniFunc(const std::string& name) {
    for (size_t i = 0; i < _names.size(); ++i) {
        if (_names[i] != name) continue;
        if (_actions[i]) {
            // Runs a copy, since a callback that registers another may reallocate the vector
            // holding it.
            auto action = _actions[i];
            action();
        } else {
            engine::Debug::Log("[AniEvent] no find function");
        }
        return;
    }
}

}  // namespace lexora

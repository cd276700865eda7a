// A liveness flag for plain objects that register callbacks (event listeners, frame callbacks,
// schedulers): the flag turns false when the object is destroyed, so nothing calls into it afterwards.
// Engine objects (components) carry such a flag already.
#pragma once

#include <memory>

#include "engine/Object.h"

namespace lexora {

class ListenerLifetime {
public:
    ListenerLifetime() : state_(std::make_shared<engine::detail::ObjectState>()) {}
    ListenerLifetime(const ListenerLifetime&) : ListenerLifetime() {}
    ListenerLifetime& operator=(const ListenerLifetime&) { return *this; }
    virtual ~ListenerLifetime() { state_->alive = false; }

    const std::shared_ptr<engine::detail::ObjectState>& LifetimeState() const { return state_; }

private:
    std::shared_ptr<engine::detail::ObjectState> state_;
};

}  // namespace lexora

// The social-login service.
#pragma once

#include <functional>

#include "app/core/Singleton.h"
#include "engine/Component.h"

namespace lexora {

class FbManager : public Singleton<FbManager> {
public:
    // Initialises the social-login service and stores whether the player is logged in under the
    // preference "IsFbLogin" (start-up task 26).
    void InitFb(engine::Component* host, std::function<void()> callback);
    bool initialized = false;
    bool loggedIn = false;
};

}  // namespace lexora

// The login manager: game id, social and platform sign-in.
#pragma once

#include <memory>

#include "app/core/GameUser.h"
#include "app/core/Singleton.h"
#include "engine/Component.h"

namespace lexora {

class GameAuthManager : public Singleton<GameAuthManager> {
public:
    // Creates the login records and starts the login (start-up task 9).
    void Init(engine::Component* host) {
        initialized = true;
        if (!user) user = std::make_unique<GameUser>();
    }
    bool IsNeedAuth() const { return false; }
    // Starts the second login routine (start-up task 61).
    void StartLogin2() { login2Started = true; }
    std::unique_ptr<GameUser> user;
    bool initialized = false;
    bool login2Started = false;
};

}  // namespace lexora

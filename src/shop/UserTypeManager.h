// The player-segment state machine.
#pragma once

#include <cstdint>

#include "app/core/Singleton.h"

namespace lexora {

enum class PlayerTag : int32_t;

class UserTypeManager : public Singleton<UserTypeManager> {
public:
    void Init() { initialized = true; }
    PlayerTag GetUserTag() const { return tag; }
    PlayerTag tag = static_cast<PlayerTag>(0);
    bool initialized = false;
};

}  // namespace lexora

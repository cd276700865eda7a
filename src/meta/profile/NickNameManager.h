// The nick-name effects.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class NickNameManager : public MonoSingleton<NickNameManager> {
public:
    void Init() { initialized = true; }
    // Makes the effect the player's own ("FestivalNickNameEffectSelf") and raises
    // E_RefreshNickNameEffectSingle with the user id.
    bool GainNickNameEffect(int effectId);
    bool initialized = false;
};

}  // namespace lexora

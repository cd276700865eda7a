#include "meta/profile/NickNameManager.h"

#include <string>

#include "app/core/EventDispatcher.h"
#include "engine/PlayerPrefs.h"
#include "online/NativeBridge.h"

namespace lexora {

bool NickNameManager::GainNickNameEffect(int effectId) {
    engine::PlayerPrefs::SetString("FestivalNickNameEffectSelf", std::to_string(effectId));
    EventDispatcher::TriggerEvent(EventKey::E_RefreshNickNameEffectSingle, NativeBridge::GetUserId());
    return true;
}

}  // namespace lexora

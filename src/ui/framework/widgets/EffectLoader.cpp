/*
 * Turns an effect type into a template path and instantiates that template under the given root. A
 * type without a path yields null, and nothing is instantiated.
 */
#include "ui/framework/widgets/EffectLoader.h"

#include "app/core/Log.h"
#include "app/resources/ResourcesManager.h"

namespace lexora {

std::optional<std::string> EffectLoader::GetEffectPath(EffectType pEffectType) {
    switch (pEffectType) {
        case EffectType::GetReward: return "Effect/Effect_GetReward";
        case EffectType::ClaimProp: return "Effect/effect_Spyglass_baofa";
        case EffectType::ClaimGold: return "Effect/effect_jinbi_baofa";
        case EffectType::ClaimTheme: return "Effect/effect_Theme_baofa";
        case EffectType::WheelTrail: return "Effect/EFF_UIWheel_PromptTrail";
    }
    // Reached only by a number cast to the enum, such as 5, since the listed types return inside
    // the switch.
    Log::Error("GetEffectPath: Invalid EffectType: " + std::to_string(static_cast<int>(pEffectType)));
    return std::nullopt;
}

engine::GameObject* EffectLoader::LoadEffect(EffectType pEffectType, engine::GameObject* pEffectRoot) {
    std::optional<std::string> path = GetEffectPath(pEffectType);
    if (!path) return nullptr;
    return ResourcesManager::Instance()->Instantiate(*path, pEffectRoot, true);
}

}  // namespace lexora

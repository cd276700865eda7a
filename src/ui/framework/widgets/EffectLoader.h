// Loads one of the shared effect templates under an object (its own object when it starts).
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class EffectLoader : public engine::Component {
public:
    enum class EffectType { GetReward = 0, ClaimProp = 1, ClaimGold = 2, ClaimTheme = 3, WheelTrail = 4 };

    EffectType effectType = EffectType::GetReward;

    void Start() override { LoadEffect(effectType, gameObject()); }

    // The template of the type; none (and an error line) for any other value.
    static std::optional<std::string> GetEffectPath(EffectType pEffectType);
    // An instance of the type's template under the root (the template is kept after its first load).
    static engine::GameObject* LoadEffect(EffectType pEffectType, engine::GameObject* pEffectRoot);

    LEXORA_FIELDS(EffectLoader, effectType);
};

}  // namespace lexora

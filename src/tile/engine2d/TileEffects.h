// The effect objects of the 2D tile page: TileGameEffect removes its object once the particles below it
// are done (an object without particle systems goes at once); FlipEffectController plays the card-flip
// effect in a direction and removes itself a third of a second later.
#pragma once

#include <limits>
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class TileGameEffect : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    float duration = std::numeric_limits<float>::lowest();
    float curTime = 0;

    LEXORA_FIELDS(TileGameEffect, duration);
};

class FlipEffectController : public engine::Component {
public:
    static constexpr float kLifetime = 0.33333334f;

    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    // "direction" 1 (positive) or -1; the object goes kLifetime later.
    void PlayAnim(bool positive);

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Animator> m_animator;

    LEXORA_FIELDS(FlipEffectController, icon, m_animator);
};

}  // namespace lexora

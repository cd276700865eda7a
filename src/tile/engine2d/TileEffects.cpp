/*
 * Removes one-shot effect objects after their time: TileGameEffect counts frame time against its
 * longest particle system, FlipEffectController leaves it to a delayed call.
 */
#include "tile/engine2d/TileEffects.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace lexora {

void TileGameEffect::Awake() {
    for (const engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Keeps the longest emission plus particle lifetime, and a larger duration from the bound
        // field stands.
        duration = std::max(duration, ps->duration + ps->startLifetime);
    }
}

void TileGameEffect::Update() {
    if (duration > curTime) {
        curTime += engine::Time::DeltaTime();
        return;
    }
    engine::Destroy(gameObject());
}

void FlipEffectController::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* image = icon.Get()) image->SetSprite(std::move(sprite));
}

void FlipEffectController::PlayAnim(bool positive) {
    if (engine::Animator* animator = m_animator.Get()) animator->SetInteger("direction", positive ? 1 : -1);
    // The object may be destroyed before the delay ends, so the call holds a handle, not the raw
    // pointer.
    engine::Handle<engine::GameObject> self(gameObject());
    engine::Tweens::DelayedCall(kLifetime, [self] {
        if (engine::GameObject* go = self.Get()) engine::Destroy(go);
    }).SetTarget(gameObject());
}

}  // namespace lexora

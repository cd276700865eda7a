// Starts a particle effect and sets the animator's integer "RunInt" to 1 when it starts; stops the
// particles when destroyed.
#pragma once

#include "engine/Component.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class PlayAnimation : public engine::Component {
public:
    static constexpr const char* RunParameter = "RunInt";

    engine::Handle<engine::ParticleSystem> ps;
    engine::Handle<engine::Animator> animator;

    void Start() override {
        if (ps) ps->Play();
        if (animator) animator->SetInteger(RunParameter, 1);
    }
    void OnDestroy() override {
        if (ps) ps->Stop();
    }

    LEXORA_FIELDS(PlayAnimation, ps, animator);
};

}  // namespace lexora

// One alpha for a whole effect: every renderer below the object (mesh and particle renderers, inactive
// ones included, gathered when created) gets it as the material float "_Alpha", and every
// user-interface graphic takes it as its alpha, keeping its own red, green and blue. DOFade runs it to
// a target on game time.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/assets/BoundFields.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace lexora {

class EffectAlphaUtility : public engine::Component {
public:
    float Alpha = 1;

    void Awake() override;
    void Update() override;
    // Fades from the current alpha to the target in pTime seconds (at once for 0 or less).
    void DOFade(float pTargetAlpha, float pTime);
    bool Fading() const { return doFade; }

private:
    std::vector<engine::Handle<engine::Graphic>> graphics;
    std::vector<engine::Handle<engine::Renderer>> renderers;
    float rememberAlpha = -1;
    bool doFade = false;
    float targetAlpha = 0;
    float fadeSpeed = 0;

    LEXORA_FIELDS(EffectAlphaUtility, Alpha);
};

}  // namespace lexora

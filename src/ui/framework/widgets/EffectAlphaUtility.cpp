/*
 * DOFade only stores a target and a speed; Update moves Alpha and pushes it to the gathered
 * renderers and graphics when it differs from the last value pushed. Setting Alpha directly also
 * takes effect at the next Update.
 */
#include "ui/framework/widgets/EffectAlphaUtility.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace lexora {

void EffectAlphaUtility::Awake() {
    graphics.clear();
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) graphics.emplace_back(g);
    renderers.clear();
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) renderers.emplace_back(r);
}

void EffectAlphaUtility::DOFade(float pTargetAlpha, float pTime) {
    targetAlpha = pTargetAlpha;
    // A time of 0 or less reaches the target on the next frame.
    fadeSpeed = pTime > 0 ? (pTargetAlpha - Alpha) / pTime : 0;
    doFade = true;
}

void EffectAlphaUtility::Update() {
    if (doFade) {
        // Zero or negative once Alpha has reached or passed the target in either direction: target
        // 0, Alpha -0.02 and speed -2 give -0.04. A speed of 0 also ends here.
        if ((targetAlpha - Alpha) * fadeSpeed <= 0) {
            Alpha = targetAlpha;
            doFade = false;
        } else {
            Alpha += fadeSpeed * engine::Time::DeltaTime();
        }
    }
    Alpha = std::clamp(Alpha, 0.0f, 1.0f);
    // The remembered value starts at -1, outside the clamped range, so the first Update pushes.
    if (Alpha == rememberAlpha) return;
    for (auto& r : renderers) {
        if (!r) continue;
        for (auto& material : r->Materials()) {
            if (material) material->SetFloat("_Alpha", Alpha);
        }
    }
    for (auto& g : graphics) {
        if (g) g->SetAlpha(Alpha);
    }
    rememberAlpha = Alpha;
}

}  // namespace lexora

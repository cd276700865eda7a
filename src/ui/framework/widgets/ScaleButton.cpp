/*
 * Each click shakes the button's scale and schedules a routine that restores the scale recorded in
 * Start; before Start has run there is no target and Shake does nothing.
 */
#include "ui/framework/widgets/ScaleButton.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

namespace lexora {

namespace {
constexpr float kShakeTime = 0.3f;
}

void ScaleButton::Start() {
    engine::Button::Start();
    trans = gameObject();
    oriScale = gameObject()->LocalScale();
}

void ScaleButton::OnPointerClick(engine::PointerEventData& e) {
    engine::Button::OnPointerClick(e);
    Shake();
}

void ScaleButton::Shake() {
    if (!trans) return;
    engine::Tweens::ShakeScale(trans.Get(), kShakeTime, ScaleStrength, 10, 90, true);
    // The earlier click's reset would otherwise fire in the middle of the new shake and snap the
    // scale back.
    pendingReset.Stop();
    pendingReset = StartRoutine(ResetLater());
}

engine::Routine ScaleButton::ResetLater() {
    co_await engine::WaitSeconds(kShakeTime);
    ResetScale();
}

void ScaleButton::ResetScale() {
    if (trans) trans->SetLocalScale(oriScale);
}

}  // namespace lexora

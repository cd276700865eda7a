#include "ui/framework/pages/AnimationUI.h"

#include "engine/GameObject.h"

namespace lexora {

bool AnimationUI::HaveAnimationClipper() {
    engine::GameObject* panel = gameObject() ? gameObject()->FindChild("Panel") : nullptr;
    if (!panel) return false;
    // The animator of the panel is read once the UI layer provides one.
    return false;
}

float AnimationUI::GetAnimationTime(bool pEnter) {
    if (!HaveAnimationClipper()) return 0;
    return pEnter ? mEnterTime : mLeaveTime;
}

engine::Routine AnimationUI::PlayEnterAnimation() {
    if (!HaveAnimationClipper()) co_return;
    co_await engine::WaitSeconds(mEnterTime);
}

engine::Routine AnimationUI::PlayLeaveAnimation() {
    if (!HaveAnimationClipper()) co_return;
    co_await engine::WaitSeconds(mLeaveTime);
}

void AnimationUI::SnapToShown() {}

engine::Routine AnimationUI::Show(bool pPlayAnimation) {
    engine::Handle<AnimationUI> self(this);
    if (mShow) pPlayAnimation = false;
    mShow = true;
    gameObject()->SetActive(true);
    OnBeginShow(pPlayAnimation);
    if (pPlayAnimation) {
        co_await PlayEnterAnimation();
        if (!self) co_return;
    } else if (HaveAnimationClipper()) {
        SnapToShown();
    }
    OnShowed();
}

engine::Routine AnimationUI::Hide(bool pPlayAnimation) {
    engine::Handle<AnimationUI> self(this);
    if (!mShow) pPlayAnimation = false;
    mShow = false;
    OnBeginHide(pPlayAnimation);
    if (pPlayAnimation) {
        co_await PlayLeaveAnimation();
        if (!self) co_return;
    }
    OnHided();
}

}  // namespace lexora

/*
 * Plays show and hide transitions by setting one animator parameter and waiting for the length of
 * the matching clip. Show and Hide are coroutines that update mShow, call the begin hook, wait if
 * animated and then call the end hook; subclasses attach their work to these hooks.
 */
#include "ui/framework/pages/AnimationUI.h"

#include "app/helpers/ConfigData.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

namespace lexora {

// The animator is kept once found, while a failed search is repeated on the next call. A
// controller with clips but without one of the two names still counts as animated; the time for
// that name keeps its value, 0 at first.
bool AnimationUI::HaveAnimationClipper() {
    if (!mAnimator) {
        engine::GameObject* panel = gameObject() ? gameObject()->FindChild("Panel") : nullptr;
        if (!panel) return false;
        mAnimator = panel->GetComponent<engine::Animator>();
        if (!mAnimator) return false;
    }
    const auto& controller = mAnimator->runtimeAnimatorController;
    if (!controller || controller->animationClips().empty()) return false;
    for (const auto& clip : controller->animationClips()) {
        if (!clip) continue;
        if (clip->Name() == ConfigData::ANIM_ON_NAME_S) {
            mEnterTime = clip->length;
        } else if (clip->Name() == ConfigData::ANIM_OFF_NAME_S) {
            mLeaveTime = clip->length;
        }
    }
    return true;
}

float AnimationUI::GetAnimationTime(bool pEnter) {
    if (!HaveAnimationClipper()) return 0;
    return pEnter ? mEnterTime : mLeaveTime;
}

engine::Routine AnimationUI::PlayEnterAnimation() {
    if (!HaveAnimationClipper()) co_return;
    mAnimator->SetBool(ConfigData::ANIM_ON_NAME_S, true);
    co_await engine::WaitSeconds(mEnterTime);
}

engine::Routine AnimationUI::PlayLeaveAnimation() {
    if (!HaveAnimationClipper()) co_return;
    mAnimator->SetBool(ConfigData::ANIM_ON_NAME_S, false);
    co_await engine::WaitSeconds(mLeaveTime);
}

void AnimationUI::SnapToShown() {
    // Callers must have had true from HaveAnimationClipper, as mAnimator is not tested here. The
    // parameter is set as well as the state, so that both agree; the final 1 is the normalized end
    // of the clip.
    mAnimator->SetBool(ConfigData::ANIM_ON_NAME_S, true);
    mAnimator->Play(ConfigData::ANIM_ON_NAME_S, -1, 1);
}

engine::Routine AnimationUI::Show(bool pPlayAnimation) {
    engine::Handle<AnimationUI> self(this);
    if (mShow) pPlayAnimation = false;
    mShow = true;
    // Activation precedes the hooks and the animation, because an animator does not advance on an
    // inactive object.
    gameObject()->SetActive(true);
    OnBeginShow(pPlayAnimation);
    if (pPlayAnimation) {
        co_await PlayEnterAnimation();
        // The object may be destroyed during the wait; the local handle reveals that before a
        // member is touched.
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

/*
 * Keeps a float value that runs up to an integer target and redraws the slider, image and text
 * from it. SetProgressWithAni stores the total, redraws, then either jumps through SetProgress or
 * awaits ChangeProgress, which advances the value once per frame. UpdateProgress writes the text
 * and the completed marker empties it, so the marker has to be switched on last.
 */
#include "ui/framework/widgets/AnimatedSlider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/Time.h"
#include "ui/framework/widgets/WidgetSound.h"

namespace lexora {

namespace {
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
}

bool AnimatedSlider::Approximately(float a, float b) {
    // For 1000 and 1000.0005 the tolerance is 0.001, so they count as equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8);
}

void AnimatedSlider::SetProgress(int pCurrentValue, int pTotalValue) {
    if (pTotalValue < 0) pTotalValue = 1;
    if (pCurrentValue > pTotalValue) pCurrentValue = pTotalValue;
    mTargetValue = pCurrentValue;
    mTotalValue = pTotalValue;
    mCurrentValue = static_cast<float>(pCurrentValue);
    UpdateProgress();
    SetCompletedTextActive(pCurrentValue == pTotalValue);
}

void AnimatedSlider::UpdateProgress() {
    float fraction = CommonMethod::GetPercent(mCurrentValue, static_cast<float>(mTotalValue));
    // With a range of 0.2 to 0.8, a fraction of 0.25 becomes 0.2 + 0.25 * 0.6 = 0.35.
    if (fraction < 1) fraction = sliderRangeMin + fraction * (sliderRangeMax - sliderRangeMin);
    if (slider) slider->SetValue(fraction);
    if (imageSlider) imageSlider->SetFillAmount(fraction);
    if (text) {
        std::string format = progressTextFormat == 0 ? std::string("{0}/{1}") : LocalLanguage::Instance()->Item(progressTextFormat);
        // The cast drops the decimals while counting: 3.7 of 10 shows as 3.
        text->SetText(CommonMethod::GetText(format, static_cast<int>(mCurrentValue), mTotalValue));
    }
}

void AnimatedSlider::SetCompletedTextActive(bool pActive) {
    if (!completedText) return;
    completedText->SetActive(pActive);
    if (pActive && text) text->SetText("");
}

engine::Routine AnimatedSlider::SetProgressWithAni(int pTargetValue, int pTotalValue, int pChangeProgressSound, bool isAni) {
    engine::Handle<AnimatedSlider> self(this);
    if (!gameObject() || !gameObject()->ActiveInHierarchy()) co_return;
    if (pTotalValue < 0) pTotalValue = 1;
    mTotalValue = pTotalValue;
    UpdateProgress();
    // A value above the target jumps, because the loop in ChangeProgress only counts upward.
    if (mCurrentValue > static_cast<float>(pTargetValue) || !isAni) {
        SetProgress(pTargetValue, pTotalValue);
        co_return;
    }
    co_await self->ChangeProgress(pTargetValue, pChangeProgressSound);
}

engine::Routine AnimatedSlider::ChangeProgress(int pTargetValue, int pChangeProgressSound) {
    engine::Handle<AnimatedSlider> self(this);
    mTargetValue = std::min(pTargetValue, mTotalValue);
    const float target = static_cast<float>(mTargetValue);
    if (Approximately(target, mCurrentValue)) co_return;
    PlayWidgetSound(pChangeProgressSound);
    // Going from 2 to 12 in 0.5 s gives a speed of 20 per second.
    const float speed = (target - mCurrentValue) / animTime;
    while (mCurrentValue + kEpsilon < target) {
        mCurrentValue += speed * engine::Time::DeltaTime();
        // Landing exactly on the target is what lets the equality test against the total succeed
        // after the loop.
        if (mCurrentValue >= target) mCurrentValue = target;
        UpdateProgress();
        co_await engine::NextFrame();
        // The slider may be destroyed during the wait, so no member is touched before this check.
        if (!self) co_return;
    }
    if (mCurrentValue == static_cast<float>(mTotalValue)) {
        co_await engine::WaitSeconds(0.5f);
        if (!self) co_return;
        SetCompletedTextActive(true);
    }
}

}  // namespace lexora

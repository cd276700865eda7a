// A progress bar with a "current/total" text that can run up to a new value.
//
// The bar is a slider, a filled image, or both; an incomplete progress fills only the part of the bar
// between sliderRangeMin and sliderRangeMax, a complete one fills it all. The routines run on the host
// that starts them and end quietly when the slider is destroyed; run at most one per slider at a time.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class AnimatedSlider : public engine::Component {
public:
    engine::Handle<engine::Slider> slider;
    float sliderRangeMin = 0;
    float sliderRangeMax = 1;
    engine::Handle<engine::Image> imageSlider;
    engine::Handle<engine::Text> text;
    // Language text id of the progress format; 0: "{0}/{1}".
    int progressTextFormat = 0;
    engine::Handle<engine::GameObject> completedText;
    // Duration of an animated change, whatever its size.
    float animTime = 0.5f;

    int CurrentTarget() const { return mTargetValue; }
    int TotalValue() const { return mTotalValue; }
    float CurrentValue() const { return mCurrentValue; }
    void SetCurrentValue(float value) { mCurrentValue = value; }

    // Shows a value at once (a negative total counts as 1; the value is cut to the total).
    void SetProgress(int pCurrentValue, int pTotalValue);
    // Sets the total and moves to the target, animated when isAni and the target is not below the value.
    engine::Routine SetProgressWithAni(int pTargetValue, int pTotalValue, int pChangeProgressSound, bool isAni);
    // Runs the bar up to the target (at most the total) in animTime seconds of game time.
    engine::Routine ChangeProgress(int pTargetValue, int pChangeProgressSound);
    void UpdateProgress();
    // Shows or hides the completed marker; showing it empties the progress text.
    void SetCompletedTextActive(bool pActive);

    // Unity-style approximate equality: relative tolerance 1e-6, at least 8 x the smallest float.
    static bool Approximately(float a, float b);

private:
    int mTargetValue = 0;
    int mTotalValue = 0;
    float mCurrentValue = 0;

    LEXORA_FIELDS(AnimatedSlider, slider, sliderRangeMin, sliderRangeMax, imageSlider, text, progressTextFormat,
                  completedText, animTime);
};

}  // namespace lexora

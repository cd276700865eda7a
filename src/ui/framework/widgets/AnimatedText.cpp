/*
 * Each change of the value rebuilds the whole string from the number and the postfix; the counting
 * routine goes through SetValue once per frame, so a new count starts from wherever the last one
 * stopped.
 */
#include "ui/framework/widgets/AnimatedText.h"

#include <cmath>

#include "engine/Time.h"
#include "ui/framework/widgets/WidgetSound.h"

namespace lexora {

void AnimatedText::Awake() {
    text = GetComponent<engine::Text>();
    SetValue(cur);
}

void AnimatedText::SetValue(float InTargetValue) {
    cur = InTargetValue;
    sb.clear();
    sb += std::to_string(static_cast<long long>(std::trunc(InTargetValue)));
    sb += postfix;
    if (text) text->SetText(sb);
}

engine::Routine AnimatedText::ChangeToTargetWithAni(int InTargetValue, float duration, bool isAudio) {
    engine::Handle<AnimatedText> self(this);
    const float target = static_cast<float>(InTargetValue);
    const bool up = cur < target;
    // A duration of 0 or less reaches the target on the first step.
    const float step = duration > 0 ? (target - cur) / duration : 0;
    if (cur != target && isAudio) PlayWidgetSound(kAudioPercentageUp);
    while (cur != target) {
        // From 10 to 4 in 2 s the step is -3 per second, so a 0.1 s frame gives 9.7, shown as 9.
        float next = duration > 0 ? cur + step * engine::Time::DeltaTime() : target;
        // Cutting an overshoot to the target, in either direction, makes the loop's exact
        // comparison end.
        if (up ? next > target : next < target) next = target;
        SetValue(next);
        co_await engine::NextFrame();
        if (!self) co_return;
    }
    SetValue(target);
    co_await engine::NextFrame();
}

}  // namespace lexora

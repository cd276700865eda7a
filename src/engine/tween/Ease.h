// Easing functions of the tweens: the classic in / out / in-out families (Penner's equations), mapping
// progress 0..1 to eased progress (0 at 0, 1 at 1; back and elastic overshoot in between).
//
// Parameters: back eases take an overshoot (default 1.70158; in-out scales it by 1.525); elastic eases
// take an amplitude (values below 1 count as 1) and a period as a fraction of the duration (default 0.3,
// in-out 0.45). Unset stands for the library's default ease (see Tweens::SetDefaultEase).
#pragma once

namespace engine {

enum class Ease {
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in 0..1 (clamped). NaN parameters take the defaults.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = __builtin_nanf(""), float period = __builtin_nanf(""));
const char* EaseName(Ease ease);

}  // namespace engine

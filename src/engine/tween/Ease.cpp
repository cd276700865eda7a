/*
 * Maps linear progress to eased progress by formula and keeps nothing between calls. EaseValue
 * settles the two ends first, then picks a formula by enum value. Bounce is written once in its
 * out form and elastic once in its in form; their other directions mirror these as 1 - f(1 - t) or
 * join two half-size copies at t = 0.5. EaseName turns the same enum into text by position.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness; n is d * d, so the first reaches 1 at t = 1 / d. The later
// ones are centred and raised so that they meet at 1. For t = 0.5 the second applies: t becomes
// about -0.04545, n * t * t is 0.015625, and the result 0.765625.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic oscillation for the "in" direction at progress t (0 < t < 1).
float InElastic(float t, float amplitude, float period) {
    float s;
    // Written as a negation so that NaN lands here too. Below 1 the asin would have no answer; at
    // exactly 1 it gives the same quarter period.
    if (!(amplitude >= 1)) {
        amplitude = 1;
        s = period / 4;
    } else {
        // This shift makes the sine equal -1 / amplitude at t = 1, so the curve ends on exactly 1.
        s = period / (2 * kPi) * std::asin(1 / amplitude);
    }
    float u = t - 1;
    return -(amplitude * std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / period));
}

}  // namespace

float EaseValue(Ease ease, float t, float p1, float p2) {
    // The ends are returned exactly because some formulas miss them: InExpo would give about 0.001
    // at 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo: return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        // The period divides inside InElastic, so zero and negative values are replaced as well as
        // NaN.
        case Ease::InElastic: return InElastic(t, p1, std::isnan(p2) || p2 <= 0 ? 0.3f : p2);
        case Ease::OutElastic: return 1 - InElastic(1 - t, p1, std::isnan(p2) || p2 <= 0 ? 0.3f : p2);
        case Ease::InOutElastic: {
            float period = std::isnan(p2) || p2 <= 0 ? 0.45f : p2;
            return t < 0.5f ? InElastic(2 * t, p1, period) / 2 : 1 - InElastic(2 - 2 * t, p1, period) / 2;
        }
        case Ease::InBack: {
            float s = std::isnan(p1) ? 1.70158f : p1;
            // The bracket is negative while t < s / (s + 1), about 0.63 with the default, which
            // gives the dip below 0.
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            float s = std::isnan(p1) ? 1.70158f : p1;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            float s = (std::isnan(p1) ? 1.70158f : p1) * 1.525f;
            float u = 2 * t;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must stay that of Ease.
    static const char* names[] = {"Unset",      "Linear",     "InSine",       "OutSine",   "InOutSine",  "InQuad",
                                  "OutQuad",    "InOutQuad",  "InCubic",      "OutCubic",  "InOutCubic", "InQuart",
                                  "OutQuart",   "InOutQuart", "InQuint",      "OutQuint",  "InOutQuint", "InExpo",
                                  "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",   "InOutCirc",  "InElastic",
                                  "OutElastic", "InOutElastic", "InBack",     "OutBack",   "InOutBack",  "InBounce",
                                  "OutBounce",  "InOutBounce"};
    int i = static_cast<int>(ease);
    return i >= 0 && i < static_cast<int>(sizeof(names) / sizeof(names[0])) ? names[i] : "Ease";
}

}  // namespace engine

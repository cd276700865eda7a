/*
 * Set eases the raw input through the built-in curve or the keyed one, and the result drives both
 * the fill's visibility and the value the base slider stores.
 */
#include "ui/framework/widgets/MySlider.h"

#include <cmath>

namespace lexora {

float MySlider::Evaluate(float t) {
    if (t <= 0.4f) return (1 - std::pow(1 - t / 0.4f, 2.5f)) * 0.4f;
    if (t <= 0.7f) return t;
    float a = (t - 0.7f) / 0.3f;
    if (a <= 0.2f) return 0.7f + 0.3f * a;
    return 0.7f + 0.3f * std::pow(2.0f, 3 * a - 3);
}

float MySlider::EvaluateCurve(float t) const {
    if (curve.empty()) return 0;
    if (t <= curve.front().x) return curve.front().y;
    for (size_t i = 1; i < curve.size(); ++i) {
        const engine::Vec2 a = curve[i - 1], b = curve[i];
        // Linear between neighbouring keys, which are expected in ascending x: keys (0, 0) and
        // (0.5, 1) give 0.5 at t = 0.25.
        if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
    }
    return curve.back().y;
}

void MySlider::Set(float input, bool sendCallback) {
    float shown = UseCurve ? EvaluateCurve(input) : Evaluate(input);
    if (fillRect && fillRect->gameObject()) fillRect->gameObject()->SetActive(shown > displayMinValue);
    engine::Slider::Set(shown, sendCallback);
}

}  // namespace lexora

// A slider whose fill follows an easing curve: the value it stores (and reads back) is the eased input.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class MySlider : public engine::Slider {
public:
    // Use curve (time, value keys, linear between them) instead of the built-in easing.
    bool UseCurve = false;
    std::vector<engine::Vec2> curve;
    // The fill rectangle's object is shown only above this shown value.
    float displayMinValue = 0.01f;

    void Set(float input, bool sendCallback) override;
    // The built-in easing: a fast start to 0.4, linear to 0.7, a slow finish to 1.
    static float Evaluate(float t);
    // The template curve at t (clamped to its first and last keys; 0 without keys).
    float EvaluateCurve(float t) const;

    LEXORA_FIELDS(MySlider, curve, UseCurve, displayMinValue);
};

}  // namespace lexora

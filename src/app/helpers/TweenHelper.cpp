/*
 * Each call puts the component at its start value, starts a library tween towards the end value
 * and leaves the optional callback to Finish.
 */
#include "app/helpers/TweenHelper.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace lexora {

namespace {

// An empty callback is not attached to the tween.
void Finish(engine::Tween tween, std::function<void()> callBack) {
    if (callBack) tween.OnComplete(std::move(callBack));
}

}  // namespace

void TweenHelper::TweenSlider(engine::Slider* slider, float fromValue, float toValue, float time, std::function<void()> callBack) {
    // Without a slider nothing starts, and callBack is not called either.
    if (!slider) return;
    // The tween is given only its target and duration, so the start value has to be on the slider
    // beforehand.
    slider->SetValue(fromValue);
    Finish(engine::Tweens::Value(slider, toValue, time), std::move(callBack));
}

void TweenHelper::TweenImageColor(engine::Image* image, engine::Color fromColor, engine::Color toColor, float time,
                                  std::function<void()> callBack) {
    if (!image) return;
    image->SetColor(fromColor);
    Finish(engine::Tweens::Color(image, toColor, time), std::move(callBack));
}

void TweenHelper::TweenTextColor(engine::Text* text, engine::Color fromColor, engine::Color toColor, float time,
                                 std::function<void()> callBack) {
    if (!text) return;
    text->SetColor(fromColor);
    Finish(engine::Tweens::Color(text, toColor, time), std::move(callBack));
}

}  // namespace lexora

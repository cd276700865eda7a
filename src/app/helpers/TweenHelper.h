// Value animations of sliders and colours with the library's default easing, started at once.
#pragma once

#include <functional>

#include "engine/Math.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace lexora {

class TweenHelper {
public:
    // Sets the slider to fromValue, then animates it to toValue over time seconds; callBack on completion.
    static void TweenSlider(engine::Slider* slider, float fromValue, float toValue, float time, std::function<void()> callBack);
    static void TweenImageColor(engine::Image* image, engine::Color fromColor, engine::Color toColor, float time,
                                std::function<void()> callBack);
    static void TweenTextColor(engine::Text* text, engine::Color fromColor, engine::Color toColor, float time,
                               std::function<void()> callBack);
};

}  // namespace lexora

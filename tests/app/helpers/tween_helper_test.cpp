// Slider and colour animations from a start value to an end value, with their completion callbacks.
#include <gtest/gtest.h>

#include "app/helpers/TweenHelper.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace lexora;
using lexora::testing::EngineTest;

namespace {

using TweenHelperTest = EngineTest;

// Each tween must write its start value at once, reach its end value exactly and call back a
// single time. The checks before and after the one run of frames cover these in turn.
TEST_F(TweenHelperTest, AnimatesFromTheStartValueAndCallsBack) {
    auto* slider = engine::CreateUINode("Slider")->AddComponent<engine::Slider>();
    slider->SetValue(0.9f);
    int done = 0;
    TweenHelper::TweenSlider(slider, 0.2f, 0.8f, 0.5f, [&] { ++done; });
    // No frame has run yet, so 0.2 was set inside the call itself, replacing the 0.9 from before.
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    auto* image = engine::CreateUINode("Image")->AddComponent<engine::Image>();
    TweenHelper::TweenImageColor(image, engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1), 0.5f, [&] { ++done; });
    EXPECT_EQ(image->color(), engine::Color(1, 0, 0, 1));
    auto* text = engine::CreateUINode("Text")->AddComponent<engine::Text>();
    TweenHelper::TweenTextColor(text, engine::Color(0, 0, 0, 0), engine::Color(1, 1, 1, 1), 0.5f, nullptr);
    // At 60 frames a second 40 frames last about 0.67 s, enough for the three 0.5 s tweens to
    // finish.
    Frames(40);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    EXPECT_EQ(image->color(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(text->color(), engine::Color(1, 1, 1, 1));
    // The slider and image callbacks ran once each; the text tween finished with a null callback.
    EXPECT_EQ(done, 2);
    TweenHelper::TweenSlider(nullptr, 0, 1, 1, [&] { ++done; });  // absent: nothing
}

}  // namespace

// The settle animation of an activity entrance: the count the finished level earned for the feature
// rises from the entrance as "+N", a multiplier "xM" may jump onto it and turn it into "+N*M" in green,
// and after 1 s the entrance refreshes its progress through the callback. The label positions, the
// multiplier's picture and the animator state "Pounce" come from the template.
#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace lexora {

class FastSettleModule : public engine::Component {
public:
    static constexpr const char* AnimationName = "Pounce";
    // FFF7B3, the label's colour at rest.
    static constexpr engine::Color normalTextColor{1.0f, 247 / 255.0f, 179 / 255.0f, 1.0f};

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Image> collectItemImage;
    engine::Handle<engine::Text> collectNumText;
    engine::Vec2 collectNumOriginalAnchoredPos;
    engine::Handle<engine::Text> multipleNumText;
    engine::Vec2 multipleNumOriginalAnchoredPos;
    engine::Handle<engine::Image> multipleNumImage;
    bool useMultipleImage = false;

    std::function<void()> refreshProgressAction;
    int collectNumInt = 0;
    int multipleNumInt = 1;
    engine::Color AfterMultipleColor{0, 1, 0, 1};
    engine::Color normalColor = normalTextColor;
    bool isPlayAni = false;

    void Awake() override;

    void SetRefreshProgressAction(std::function<void()> action) { refreshProgressAction = std::move(action); }
    void SetCollectNum(int count) { collectNumInt = count; }
    void SetMultipleNum(int multiple) { multipleNumInt = multiple; }
    // Puts the picture into the collect image at its native size; none keeps the current picture.
    void SetIconSprite(std::shared_ptr<engine::Sprite> sprite);
    // Starts the settle routine; it takes 1 s from its start to the callback.
    void BeginSettleTask();
    // Labels hidden and back at rest, counts 0 and 1.
    void ResetState();

private:
    engine::Routine SettleTask();
    void Refresh();

    LEXORA_FIELDS(FastSettleModule, animator, collectItemImage, collectNumText, collectNumOriginalAnchoredPos,
                  multipleNumText, multipleNumOriginalAnchoredPos, multipleNumImage, useMultipleImage);
};

}  // namespace lexora

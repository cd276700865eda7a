// The entrance of a timed feature on the home page and in the level-complete view (mini battle pass,
// portraits, mining, butterflies, championship). In the level-complete view each entrance plays its own
// settlement for what the finished level earned; the skip button instead has every entrance that has
// not begun its own play the short uniform one of its FastSettleModule (FastSettle).
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/assets/BoundFields.h"
#include "ui/framework/widgets/FastSettleModule.h"

namespace engine {
class Sprite;
}

namespace lexora {

class ActivityEntrance : public engine::Component {
public:
    engine::Handle<FastSettleModule> fastSettleModule;

    // The finished level earned something for this feature that is still to be shown.
    virtual bool HasCollcetProgress() const = 0;
    // The entrance has begun its own settlement animation in the level-complete view.
    virtual bool HasBeginRefreshSucceedProgress() const = 0;
    virtual void SetHasBeginRefreshSucceedProgress(bool value) = 0;
    // Refreshes the entrance's progress after the animation.
    virtual void RefreshProgressInSucceed() = 0;
    virtual int GetCollectNum() = 0;
    // 1: no multiplier.
    virtual int GetMultipleNum() = 0;
    // None keeps the current picture.
    virtual std::shared_ptr<engine::Sprite> GetCollectItemIconSprite() = 0;

    // The start hook; an entrance that overrides it runs this first.
    void Start() override { SetFastSettleModuleAction(); }
    // Gives the module the callback that refreshes this entrance.
    virtual void SetFastSettleModuleAction();
    virtual void PlayFastSettleAnimation();
    // The skip button's settlement: nothing unless CanSucceedSettleUnFly.
    virtual void FastSettle();

    // Active, its own settlement not begun, and something to collect.
    bool CanSucceedSettleUnFly() const;
    void ResetState();
    bool FastSettleAnimationPlaying() const;

    LEXORA_FIELDS(ActivityEntrance, fastSettleModule);
};

}  // namespace lexora

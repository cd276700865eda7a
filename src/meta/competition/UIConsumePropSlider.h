// The prop-consume task's slider on the play page: at rest at the screen's right edge, it slides in and
// fills when the goal's prop is used; a reached goal empties it, hands the gift box to the play page's
// reward flow and flies the next goal's prop icon in, then the slider slides back and sets itself up
// for the new goal. The play page sets it up at every level start (Init).
//
// Children: "Slider" (an AnimatedSlider with its fill "Slider/Fill" and foreground "Slider/Foreground"),
// "Icon" (the goal's prop), "Gifts" (the gift box, its child "Gift" and its animator), "Baodian" (the
// burst), "Star" (the star effect) and "FlyProp" (the hidden flying icon template, an "Icon" image with
// the children "Count" and "CountProgress").
//
// One animation runs at a time: a use while it runs stops it, puts the slider back at rest showing the
// progress it had reached, and animates anew from there. The slider leaves the event bus when it is
// destroyed; the input shadow it holds goes with a stopped animation.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "meta/competition/PropTaskConfigs.h"
#include "ui/framework/widgets/AnimatedSlider.h"

namespace engine {
class Animator;
class SpriteAtlas;
}  // namespace engine

namespace lexora {

class UIConsumePropSlider : public engine::Component {
public:
    static constexpr float kSlideTime = 0.5f;
    static constexpr float kFillTime = 0.5f;
    static constexpr float kReachedWait = 1;
    static constexpr float kStarTime = 1;
    static constexpr float kAfterStarWait = 0.5f;
    static constexpr float kAfterGiftWait = 0.5f;
    static constexpr float kBackPause = 0.2f;
    static constexpr const char* kGiftIdleState = "DailyRewardBOXGiftIdle_TanTiao";

    void Awake() override;
    void OnDestroy() override;

    // Sets the slider up for the running task's goal (hidden without one) and listens for its uses.
    void Init();
    // A prop use (E_PropTaskProgress): the goal's prop of a running task starts the animation.
    void OnUseProp(int32_t propId, int32_t count);
    // A copy of the gift box at its place under the top of the UI; the gift box itself is hidden.
    engine::GameObject* CloneFlyReward();

    bool Animating() const { return animating_; }
    int OldProgress() const { return oldProgress; }
    engine::Vec2 AnchoredPosition() const;

    // Set when the component is created; the template may override them.
    engine::Vec2 sliderSourcePos{80, -362};
    engine::Vec2 sliderTargetPos{-60, -362};
    engine::Vec3 giftDefaultScale{0.3f, 0.3f, 1};
    std::map<int, std::string> propIdToPropName{{10002, "HD_Common_10004"}, {10003, "HD_Common_10003"}, {10011, "HD_Common_10002"}};
    float newPropIconMoveTime = 0.2f;
    float giftApperTime = 0.8f;
    float newPropStayTime = 0.8f;

    std::shared_ptr<engine::SpriteAtlas> propAtlas;
    engine::Handle<engine::Image> propIcon;
    engine::Handle<AnimatedSlider> slider;
    engine::Handle<engine::GameObject> gifts;
    engine::Handle<engine::Animator> giftAnimator;
    engine::Handle<engine::GameObject> baodianEffect;
    engine::Handle<engine::GameObject> flyPropTemplate;
    engine::Handle<engine::GameObject> sliderEffectStar;
    engine::Handle<engine::Image> foregroundImage;
    std::shared_ptr<PropConsumeTaskConfig> currentConfig;
    int oldProgress = 0;
    // The reward flow of a reached goal is running.
    bool IsShowingChestReward = false;

private:
    engine::Routine PlaySliderAnimation(int from, int current, int total);
    engine::Routine NewPropReplaceOldProp();
    void StopAnimation();
    void SetPropPicture(int propId);
    void SetPosition(engine::Vec2 position);
    void Listen(bool listen);
    void Bind();

    engine::RoutineHandle sliderSeq_;
    bool animating_ = false;
    bool listening_ = false;
    bool bound_ = false;
};

}  // namespace lexora

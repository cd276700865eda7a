// The play page's top cocoon counter: during a new main or endless level of a collectable season it
// shows "collected/total" in place of the level number. Each answer that hits cocoons sends copies of
// the cells' cocoon pictures flying into it (+1 each on arrival); when the level is won the level-complete
// view asks it to hand the cocoons over: up to 8 fly on to the view's butterfly entry while the count
// runs down to 0, then the counter gives its place back to the view's level number. The count shown is
// kept in the preference "UIHitWordCocoonCountNoCombo", so a resumed level shows what it had.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "events/butterfly/CocoonFlights.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace lexora {

class Cell;
class TimerTrigger;
class UIFlyObject;

class TopCocoonCount : public engine::Component {
public:
    static constexpr const char* kKey = "UIHitWordCocoonCountNoCombo";
    static constexpr int kMaxFlights = cocoon_flights::kMaxFlights;
    static constexpr float kHandOverStep = cocoon_flights::kHandOverStep;

    // The level-complete view's butterfly entry (the hand-over's target) and its level-number label.
    void SetGameSucceed(engine::GameObject* entry, engine::GameObject* levelNumber);
    // The view's settle animations were skipped.
    void SkipAnimation();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The shown count ("{0}/{1}"), written to the preference.
    void SetCocoon(int count);
    int Shown() const;
    bool AnimationDone() const { return animationDone; }
    // The count-down's step for a hand-over of n.
    static float CountDownStep(int n);

    // Template settings.
    engine::Handle<UIFlyObject> fly;
    engine::Handle<engine::Text> cocoonNum;
    engine::Handle<engine::GameObject> self;
    engine::Handle<engine::Animator> animator;
    float flyTime = 0.6f;
    // The icon's own scale, which its bounce returns to.
    float iconScale = 1;

private:
    void OnWordRewardCocoon(std::vector<Cell*> cells);
    void OnGetRewardCocoon(int32_t unused);
    void Listen(bool on);
    void LaunchIn(engine::Vec3 from, float width);
    void LaunchOut(int len);
    engine::Routine HandOver(int n);
    engine::Routine CountDown();
    void FinishHandOver();

    int outputCount = 0;
    int cocoon = 0;
    bool animationDone = true;
    bool hasLock = false;
    bool listening = false;
    engine::Handle<engine::GameObject> access;
    engine::Handle<engine::GameObject> levelNumber;
    std::vector<std::shared_ptr<TimerTrigger>> launches;
    std::vector<engine::Handle<engine::GameObject>> outgoing;
    std::shared_ptr<cocoon_flights::HandOverCount> handOver_ = std::make_shared<cocoon_flights::HandOverCount>();

    LEXORA_FIELDS(TopCocoonCount, fly, cocoonNum, self, animator, flyTime);
};

}  // namespace lexora

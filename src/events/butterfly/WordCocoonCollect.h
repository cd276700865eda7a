// The play page's second cocoon counter, the combo-style one. The page carries it on
// "Butterfly/Butterfly_CocoonCollect" and hides it in every level; while something shows it, it counts
// like the top counter with its own preference "UIHitWordCocoonCount" and label (the count alone), but
// slides 200 units aside while cocoons come in or leave, lets the count rise on its own clock (after
// 1 s, +1 per 0.3 s) and answers the combo events: a number of cocoons from the top of the page
// (`E_ButterflyComboRewardCocoon`) and the finished level's multiplied hand-over
// (`E_ButterflyGetRewardCocoonMulti`).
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

class WordCocoonCollect : public engine::Component {
public:
    static constexpr const char* kKey = "UIHitWordCocoonCount";
    static constexpr const char* kCountTemplate = "UI/Butterfly/Butterfly_CocoonCount";
    static constexpr int kSlots = 6;
    static constexpr float kSlide = 200;

    // The level-complete view's butterfly entry (the hand-over's target).
    void SetGameSucceed(engine::GameObject* entry);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The shown count (the count alone), written to the preference.
    void SetCocoon(int count);
    int Shown() const;
    bool AnimationDone() const { return animationDone; }
    // Seconds between two steps of the count-up for n cocoons, and of the hand-over's count-down.
    static float CountUpStep(int n);
    static float CountDownStep(int n);

    // Template settings.
    engine::Handle<UIFlyObject> fly;
    engine::Handle<engine::GameObject> self;
    engine::Handle<engine::Animator> animator;
    // Where the combo's cocoons leave from.
    engine::Handle<engine::GameObject> top;
    // Where the count template is loaded.
    engine::Handle<engine::GameObject> panelTransform;
    engine::Handle<engine::Text> textNum;

private:
    void Listen(bool on);
    void OnLevelStartAnimFinish();
    void OnWordRewardCocoon(std::vector<Cell*> cells);
    void OnComboRewardCocoon(int32_t count);
    void OnGetRewardCocoon(int32_t unused);
    void OnGetRewardCocoonMulti(int32_t unused);
    void SlideAside();
    void SlideBack();
    // After the larger of the running slide-back's time left and `after`, the word game's reward
    // animation counts as done and the counter slides back in 0.8 s.
    void SlideBackAfter(float after);
    void LaunchIn(engine::Vec3 from, float width);
    void LaunchOut(int len);
    float FlightTime() const;
    engine::Routine CountUp(int n);
    engine::Routine HandOver(int n);
    engine::Routine CountDown();

    engine::Vec3 home;
    bool away = false;
    int cocoon = 0;
    bool animationDone = true;
    bool hasLock = false;
    bool listening = false;
    engine::Handle<engine::GameObject> access;
    std::vector<std::shared_ptr<TimerTrigger>> launches;
    std::shared_ptr<TimerTrigger> slideBack;
    std::shared_ptr<cocoon_flights::HandOverCount> handOver_ = std::make_shared<cocoon_flights::HandOverCount>();

    LEXORA_FIELDS(WordCocoonCollect, fly, self, animator, top, panelTransform, textNum);
};

}  // namespace lexora

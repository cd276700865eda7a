// The butterfly entrance on the home page and on the level-complete view: the time left in the season,
// a bar of the cocoons gathered toward the next hatch, and a badge with the hatches they pay for. On the
// level-complete view it takes the cocoons of the level from the top counter and animates the bar; a
// tap opens the season pop-up when the scene has neither cocoons nor hatches, else the scene page.
// The component and its parts are added to the host's node the first time it is refreshed.
#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "events/butterfly/ButterflyEntryBar.h"
#include "ui/framework/widgets/ActivityEntrance.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lexora {

class AnimatedSlider;
class ButterflyScene;
class UICountDown;

class UIButterFlyEntry : public ActivityEntrance {
public:
    static UIButterFlyEntry* On(engine::GameObject* node);
    // The home page's entrance, last refreshed there (null when there is none).
    static UIButterFlyEntry* Home();
    static void SetHome(UIButterFlyEntry* entry);

    void Start() override;
    void OnDestroy() override;

    bool HasCollcetProgress() const override;
    bool HasBeginRefreshSucceedProgress() const override { return hasBegun_; }
    void SetHasBeginRefreshSucceedProgress(bool value) override { hasBegun_ = value; }
    void RefreshProgressInSucceed() override;
    int GetCollectNum() override;
    int GetMultipleNum() override { return 1; }
    std::shared_ptr<engine::Sprite> GetCollectItemIconSprite() override { return nullptr; }

    void Refresh(int egg, int hatchCount, int count, bool isAni, bool isFin, bool isRefresh, std::function<void()> onEnd = {});
    void OnClickEntry();
    void ShowButterflyPop(bool show);
    void SetRedPoint(int count);
    // The plan of the last bar routine started (for the automation driver and tests).
    const ButterflyBarPlan& LastPlan() const { return lastPlan_; }
    // Whether the host page may show the entrance now: the home page, or the level-complete view shown.
    bool HostShown() const;

    engine::Handle<UICountDown> timeCountDown;
    engine::Handle<engine::Button> butterEntry;
    engine::Handle<AnimatedSlider> slider;
    engine::Handle<engine::Text> redPointCount;
    engine::Handle<engine::GameObject> Light;
    ButterflyScene* activeScene = nullptr;

private:
    void Build();
    engine::Routine SetProgressWithAni(ButterflyBarPlan plan, bool isAni);
    engine::RoutineHandle bar_;
    ButterflyBarPlan lastPlan_;
    bool hasBegun_ = false;
    bool listening_ = false;
    int shownBadge_ = 0;
};

}  // namespace lexora

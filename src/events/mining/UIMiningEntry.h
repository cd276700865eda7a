// The mining event's entrance on the home page and the level-complete view: the current stage's candy,
// the time left or a status text, a badge ("!" when the lollipops held can uncover every candy left, else
// the number of unopened boxes), and on the level-complete view a short settle after a level that earned
// lollipops. A tap opens the board, or after the event the end page. The component sits on the host node
// the page keeps for the entrance (so the level-complete view finds it as an ActivityEntrance) and builds
// its look from the template "UI/MiningGame/MiningEntry" under it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/framework/widgets/ActivityEntrance.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;

// The entrance's two pictures of one stage.
struct BgCandyPair {
    std::string bg, candy;
};

class UIMiningEntry : public ActivityEntrance {
public:
    static constexpr const char* kTemplate = "UI/MiningGame/MiningEntry";
    static constexpr const char* kViewName = "MiningEntryView";
    static constexpr const char* kIconLight = "MiningEntry_IconLight";

    // The entrance on the host, made (with its look) the first time.
    static UIMiningEntry* On(engine::GameObject* host);

    void Awake() override;
    void OnDestroy() override;

    bool HasCollcetProgress() const override;
    bool HasBeginRefreshSucceedProgress() const override { return hasBeginRefreshSucceedProgress_; }
    void SetHasBeginRefreshSucceedProgress(bool value) override { hasBeginRefreshSucceedProgress_ = value; }
    void RefreshProgressInSucceed() override;
    int GetCollectNum() override { return 1; }
    int GetMultipleNum() override { return 1; }
    std::shared_ptr<engine::Sprite> GetCollectItemIconSprite() override { return nullptr; }

    void RefreshEntryState();
    // The level-complete view's settle of the lollipops the level earned.
    void Settle();
    void OnClickEntry();
    void RefreshIcon();
    void RefreshDesc();
    void RefreshTip();
    void SetRedPointState(bool showNum, bool showMark);

    // What the badge shows, for the tests: the number's text ("" when hidden) and the mark.
    std::string BadgeText() const;
    bool MarkShown() const;
    bool SparkleOn() const;

    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Image> bg, candy, exclamationMark;
    engine::Handle<UICountDown> countDown;
    engine::Handle<engine::Text> desc, tip;
    engine::Handle<engine::GameObject> starEffect;
    std::vector<BgCandyPair> sprites;

private:
    void Build();
    engine::Routine SettleRoutine();

    bool hasBeginRefreshSucceedProgress_ = false;
    bool subscribed_ = false;
    engine::RoutineHandle seq;
};

}  // namespace lexora

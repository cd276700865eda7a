// The festival's seven-day check-in "UICheckInReward": one reward a server day, day 1 on the first
// check-in, the next day's on the next day; a missed day, a saved date in the future or the day after
// the seventh start the run again at day 1. The run is kept in "CheckInRewardTotalRegister" (days taken,
// the index of the next) and "CheckInRewardLastGetTime" ("MM/dd/yyyy") of the archive's key-value table
// (an older version kept them in the preferences, still read while the archive has none), both mirrored
// to the cloud, and is not tied to a festival.
#pragma once

#include <string>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;

enum class CheckInItemState { NotClaimed = 0, CanBeClaimed = 1, Claimed = 2 };

// What the page shows for (whole days since the last check-in, days taken, rows).
struct CheckInPlan {
    bool collecting = false;  // false: already taken today
    bool resetRegister = false;
    int totalRegister = 0;  // after the reset
    std::vector<CheckInItemState> states;
};
CheckInPlan PlanCheckIn(int days, int totalRegister, int rows);

class CheckInItem : public engine::Component {
public:
    // The folder of the item icon templates the day's rewards show ("UI/Prop/<item id>", read through
    // CommonMethod::LoadPropIcon).
    static constexpr const char* UIPropPath = "UI/Prop/";
    static std::vector<PropLocalData> GetRewards(const std::string& rewards);
    void Init(const std::string& rewards, int day, std::function<void()> onClaim);
    void SetState(CheckInItemState state);

    engine::Handle<engine::Text> title;
    engine::Handle<engine::GameObject> propRoot, mask, highlightBg, checkIcon;
    engine::Handle<engine::Button> claimBtn;
    CheckInItemState state = CheckInItemState::NotClaimed;

private:
    // The reward icons' endless pulse while the day can be claimed.
    std::vector<engine::Tween> pulses_;

    LEXORA_FIELDS(CheckInItem, title, propRoot, mask, highlightBg, checkIcon, claimBtn);
};

class UICheckInReward : public PageBase {
public:
    static constexpr const char* kTotalRegisterKey = "CheckInRewardTotalRegister";
    static constexpr const char* kLastGetTimeKey = "CheckInRewardLastGetTime";

    // A reward can be taken: the festival has not ended and today is not the saved date.
    static bool CanGetCheckInReward();
    // Whole server days from the saved date to today (negative when the saved date is later).
    static int DaysSinceLastCheckIn();
    // Takes today's reward: the date, the count and the grant in one archive transaction, then the
    // reports; the rewards granted (empty when nothing was taken: no network, already taken today, or no rows).
    static std::vector<PropLocalData> Collect();

    void OnBeginOpen(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnCoverPageRemove(const std::string& pPageName) override;
    void OnCollect();
    void OnFestivalClose();

    engine::Handle<UICountDown> countDown;
    engine::Handle<CheckInItem> checkInItemTemplete;
    engine::Handle<engine::GameObject> checkInItemRoot;
    engine::Handle<engine::Button> collectBtn, backBtn, fullScreenBtn;
    engine::Handle<engine::Text> tapText, comebackText;
    std::vector<engine::Handle<CheckInItem>> checkInItems;

private:
    void Build(bool isBack);
    // Back from the reward page: the tap hint shrinks away, the come-back hint grows in, then the page closes.
    void PlayComeback();
    bool rewardShown_ = false;

    LEXORA_FIELDS(UICheckInReward, countDown, checkInItemTemplete, checkInItemRoot, collectBtn, backBtn, fullScreenBtn,
                  tapText, comebackText);
};

}  // namespace lexora

// What other folders may ask of the daily levels, the gifts and the offer packs: the daily calendar and
// the day played, the return reward and the server compensation, the endless gift chain and its
// entrance on the play page, and the level offers of the ice-break, holiday and loop packs. The feature
// installs it from its Register function; until then it is absent.
#pragma once

#include <optional>
#include <string>

#include "app/core/Port.h"
#include "engine/DateTime.h"
#include "ui/framework/pages/PageParam.h"

namespace engine {
class GameObject;
}

namespace lexora {

// The endless gift's entrance on the prop bar: whether its current reward is paid, the progress towards
// it and the progress it needs, and when the gift chain ends (server time).
struct EndlessGiftEntrance {
    bool paid = false;
    int progress = 0;
    int needed = 0;
    engine::DateTime endTime;
};

class DailyApi : public Port<DailyApi> {
public:
    // --- Daily levels ---
    virtual void RefreshUnlockInfo() = 0;
    virtual bool Unlocked() = 0;
    virtual void CorrectCurrentPlayDate() = 0;
    virtual bool TodayLevelCompleted() = 0;
    virtual bool CurrentLevelCompleted() = 0;
    virtual void Play(const std::string& date) = 0;
    // The day of the daily level being played: as a date (none while none is played) and as the text of
    // the report rows ("" then).
    virtual std::optional<engine::DateTime> PlayDate() = 0;
    virtual std::string CurrentPlayDateString() = 0;
    // The daily level being played is today's (the tasks' daily-level trigger asks).
    virtual bool IsPlayTodayLevel() = 0;
    // Fills a calendar-day view with the day played and today.
    virtual void ShowDayCell(engine::GameObject* cell) = 0;
    // A daily level was won.
    virtual void DailyLevelFinished() = 0;
    // The completed daily levels, each id followed by one space.
    virtual std::string CompletedLevelIdsText() = 0;
    // The daily themes the cloud's daily record would give (fully completed months).
    virtual int GetRemoteDailyThemeCount() = 0;

    // --- Gifts ---
    // The return reward the player can receive now, as the parameter of "UIRewardBox"; undelivered server
    // compensation, as the parameter of "UICompensateGift"; none when none.
    virtual PageParam GetCanReceiveConfig() = 0;
    virtual PageParam CompensationToGive() = 0;

    // --- The endless gift chain ---
    // The entrance on the prop bar; none while it is hidden (not active, its guide not done, or completed).
    virtual std::optional<EndlessGiftEntrance> EndlessGift() = 0;
    // When the chain ends (server time); none while no gift is offered.
    virtual std::optional<engine::DateTime> EndlessGiftEndTime() = 0;
    // The guide that shows where the gift lives is due (not done, unlocked, active); marks it done.
    virtual bool EndlessGiftGuideDue() = 0;
    virtual void EndlessGiftGuideDone() = 0;
    // The shop granted a pay step's product, in the grant's own writes (whether or not a page waits for
    // the purchase): the chain moves past the step bought.
    virtual void EndlessGiftStepPaid(const std::string& productId) = 0;

    // --- Offer packs ---
    // Offers of the level's shown number: the ice-break bundle (timing 0 at the start, 1 after the win) and
    // the holiday and loop packs at the start; a loop pack ended (bought or run out) and, when bought, its
    // product id.
    virtual void IceBreakOffer(int levelNumber, int timing) = 0;
    virtual void LevelStartOffers(int levelNumber) = 0;
    virtual void LoopPackEnded(bool bought, const std::string& productId) = 0;

    // Daily levels completed so far (a kept counter; the head frames' milestone reads it).
    virtual int CompletedLevelCount() { return 0; }

    class Absent;
};

class DailyApi::Absent : public DailyApi {
public:
    void RefreshUnlockInfo() override {}
    bool Unlocked() override { return false; }
    void CorrectCurrentPlayDate() override {}
    bool TodayLevelCompleted() override { return false; }
    bool CurrentLevelCompleted() override { return false; }
    void Play(const std::string&) override {}
    std::optional<engine::DateTime> PlayDate() override { return std::nullopt; }
    std::string CurrentPlayDateString() override { return ""; }
    bool IsPlayTodayLevel() override { return false; }
    void ShowDayCell(engine::GameObject*) override {}
    void DailyLevelFinished() override {}
    std::string CompletedLevelIdsText() override { return ""; }
    int GetRemoteDailyThemeCount() override { return 0; }
    PageParam GetCanReceiveConfig() override { return {}; }
    PageParam CompensationToGive() override { return {}; }
    std::optional<EndlessGiftEntrance> EndlessGift() override { return std::nullopt; }
    std::optional<engine::DateTime> EndlessGiftEndTime() override { return std::nullopt; }
    bool EndlessGiftGuideDue() override { return false; }
    void EndlessGiftGuideDone() override {}
    void EndlessGiftStepPaid(const std::string&) override {}
    void IceBreakOffer(int, int) override {}
    void LevelStartOffers(int) override {}
    void LoopPackEnded(bool, const std::string&) override {}
};

}  // namespace lexora

// What other folders may ask of the daily levels: the daily calendar, the day played and the levels
// completed. The feature installs it from its Register function; until then it is absent. (The return
// reward and the compensation are the gifts' questions, GiftsApi; the endless gift and the level offers
// the offers', OffersApi.)
#pragma once

#include <optional>
#include <string>

#include "app/core/Port.h"
#include "engine/DateTime.h"

namespace engine {
class GameObject;
}

namespace lexora {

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
};

}  // namespace lexora

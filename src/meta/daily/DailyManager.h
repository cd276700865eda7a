// The daily levels: one word level a calendar day. Once main-level progress passes the unlock level
// (function 8), the calendar runs from the month of the unlock to the current month; today is free and
// any earlier day of those months costs constant 4 coins. A day is dealt a level the first time it is
// played (the opening group in table order, then later groups at random without repeats, wrapping to
// group 1) and keeps it. Completed months own their daily theme.
//
// State: the archive rows DailyLevelLocalData (one) and DailyLevelDayLocalData (one a dealt day),
// mirrored field by field to the cloud module "DailyData". Dates are "MM/dd/yyyy".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/Singleton.h"
#include "engine/DateTime.h"
#include "meta/daily/DailyLevelDayLocalData.h"
#include "meta/daily/DailyLevelLocalData.h"
#include "meta/daily/DailyLevelRewardConfig.h"
#include "meta/daily/DailyRewards.h"

namespace lexora {

class DailyManager : public Singleton<DailyManager> {
public:
    static constexpr int kFirstDailyLevel = 100001;
    // The milestone paid for a month, archive key + "yyyy/m".
    static constexpr const char* kPaidMilestoneKey = "DailyMilestonePaid_";

    void Init();
    void Dispose() override;

    // --- Unlock and dates ---
    bool Unlocked() const;
    // The stored unlock date (recorded first when due); 9999-01-01 while locked.
    engine::DateTime UnlockDate();
    static engine::DateTime TodayDate();
    static std::string TodayDateString();
    static std::string GetDateStringByDateTime(const engine::DateTime& date);
    engine::DateTime CurrentPlayDate() const;
    const std::string& CurrentPlayDateString() const { return DailyLocalData.CurrentPlayDate; }
    bool IsPlayTodayLevel() const { return CurrentPlayDateString() == TodayDateString(); }
    bool TodayLevelCompleted() const { return IsDateCompleted(TodayDateString()); }
    bool CurrentLevelCompleted() const { return IsDateCompleted(CurrentPlayDateString()); }
    bool IsDateCompleted(const std::string& date) const;
    bool IsDateCompleted(const engine::DateTime& date) const { return IsDateCompleted(GetDateStringByDateTime(date)); }
    int CompletedLevelCount() const { return completedCount_; }
    std::string GetCompleteLevelIDs() const;
    const DailyLevelDayLocalData* GetDayInfo(const std::string& date) const;
    const DailyLevelDayLocalData* GetDayInfo(const engine::DateTime& date) const { return GetDayInfo(GetDateStringByDateTime(date)); }
    std::vector<engine::DateTime> GetMonthsDate();
    // One date a month from the unlock day's month to the server date's month (the server date alone
    // when it lies before the unlock day).
    static std::vector<engine::DateTime> GetMonthsData(const engine::DateTime& unlockDay, const engine::DateTime& serverDate);
    std::vector<engine::DateTime> GetMonthsData(const engine::DateTime& unlockDay) const;
    static std::vector<engine::DateTime> GetDatesInMonth(int year, int month);

    void RefreshUnlockInfo();
    void TryUnlockDaily();
    void CorrectCurrentPlayDate();
    void SetCurrentPlayDateAsToday() { SetCurrentPlayDate(TodayDateString(), false); }
    void OnMaxMainLevelChange(bool byRemoteData, bool byCompensate);
    void OnLoadedOnlineDb();

    // --- Play ---
    // Plays the day's level; a day other than the play date and today costs UnlockDayCost coins first
    // (short of coins the shop opens and nothing changes). False when the level did not start.
    bool Play(const std::string& date);
    bool Play(const engine::DateTime& date) { return Play(GetDateStringByDateTime(date)); }
    int GetNewLevelID();
    void GetLevelPool();
    const std::vector<int>& LevelPool() const { return mLevelPool; }
    // Marks the play date completed (a won daily level).
    void FinishDailyLevel();

    // --- Months and themes ---
    bool IsMonthCompleteAll(int year, int month) const;
    int GetThemeRewardID(const engine::DateTime& date) const;
    void CheckThemeUnlock(bool needChangeToThis);
    const DailyLevelRewardConfig* RewardConfigOfMonth(int month) const;
    const DailyLevelRewardConfig* LastDailyLevelRewardConfig() const;
    // Days of a month completed.
    int CompletedInMonth(int year, int month) const;
    // The month's milestones (none when its reward row is wrong), the replacement flag set when due.
    std::optional<DailyMonthRewards> MonthRewards(int year, int month) { return MonthRewards(year, month, CompletedInMonth(year, month)); }
    // The same drawn at another completed count (the bar before the win's step).
    std::optional<DailyMonthRewards> MonthRewards(int year, int month, int completed);
    // Pays every milestone of the month that is reached and not yet paid, together with the record of
    // the highest paid one (one archive transaction); what was paid, in order.
    std::vector<UIDailyCalendarRewardData> PayDueMilestones(int year, int month);
    // At start: pays the milestones a won day reached that the calendar did not pay (the game ended
    // between the win and the calendar's grant), without a page.
    void PayOwedMilestones();
    int PaidMilestone(int year, int month);
    // Themes the kept cloud record would give (months fully completed whose reward is a theme).
    int GetRemoteDailyThemeCount() const;

    // --- The cloud record ---
    // The record of the local state, as the cloud keeps it.
    nlohmann::ordered_json LocalRecord() const;
    // The record last received from the cloud (none before).
    void KeepRemoteRecord(const nlohmann::json* record);
    const std::optional<nlohmann::json>& RemoteRecord() const { return remoteRecord_; }
    // Replaces the local daily archive by the kept cloud record; days whose text does not read as
    // "MM/dd/yyyy&id&0|1" are skipped with a log line. False when no record is kept.
    bool UseRemoteData();
    // Whether the text is a date "MM/dd/yyyy" of the calendar.
    static bool IsShortDate(const std::string& text);

    // The random source of dealing (tests seed it).
    void SetRandomSeed(uint32_t seed) { rng_.seed(seed); }

    // What the driver's "daily state" prints.
    nlohmann::ordered_json StateJson();

    int mUnlockLevelID = 0;
    int UnlockDayCost = -1;
    DailyLevelLocalData DailyLocalData;
    std::map<std::string, DailyLevelDayLocalData> DaysLocalData;

private:
    void LoadRow();
    void LoadDays();
    void LoadRewardConfigs();
    void SaveRow();
    void SetUnlockDate(const std::string& date);
    void SetCurrentPlayDate(const std::string& date, bool isBuy);
    void AddLevelRandomIndex();
    void AddAppearedLevel(int levelId);
    std::vector<int> GetLevelsInCurrentRandomIndex() const;
    static bool IsUnsetDate(const std::string& text);
    static int CountThemeMonths(const std::map<std::string, bool>& completedDays, const std::string& unlockDate,
                                const DailyManager& manager);

    std::vector<int> mLevelPool;
    std::vector<DailyLevelRewardConfig> dailyLevelRewardConfigs;
    bool rewardConfigsLoaded_ = false;
    int completedCount_ = 0;
    std::optional<nlohmann::json> remoteRecord_;
    std::mt19937 rng_{std::random_device{}()};
    bool listening_ = false;
};

}  // namespace lexora

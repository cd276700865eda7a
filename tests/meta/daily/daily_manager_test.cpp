// The daily levels' rules: today between the device and server clocks, the month list, dealing levels by
// group, playing and buying days, milestones paid once (also after the game ended before paying), month
// themes, the day text, and the cloud record restored with a malformed day left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/items/ItemIds.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "meta/daily/DailyClock.h"
#include "meta/daily/DailyGuideSteps.h"
#include "meta/daily/DailyLevelRewardConfig.h"
#include "meta/daily/DailyRewards.h"
#include "meta/daily/DailySyncHelper.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "meta/daily/UIDailyCalendar.h"
#include "meta/daily/DailyFixture.h"

namespace lexora::testing {
namespace {

using engine::DateTime;
using engine::TimeSpan;

TEST(DailyClockTest, TodayIsTheDeviceLocalDateWithinOneHourOfTheServerElseTheServerDate) {
    const DateTime server(2026, 3, 31, 23, 30, 0, 0, engine::DateTimeKind::Utc);
    // The device is ten hours east: its local date is already 1 April.
    struct Case {
        int64_t apartSeconds;
        bool local;
    } cases[] = {{0, true}, {3600, true}, {-3600, true}, {3601, false}, {-3601, false}, {86400, false}};
    for (const Case& c : cases) {
        const DateTime deviceUtc = server.AddSeconds(static_cast<double>(c.apartSeconds));
        const DateTime deviceLocal = deviceUtc + TimeSpan::FromHours(10);
        const DateTime today = DailyClock::TodayFrom(deviceUtc, deviceLocal, server);
        EXPECT_EQ(today, c.local ? deviceLocal : server) << c.apartSeconds;
    }
}

TEST(DailyMonthsTest, OneDateAMonthFromTheUnlockMonthToTheServerMonth) {
    auto months = [](const DateTime& unlock, const DateTime& server) {
        std::vector<std::string> out;
        for (const DateTime& d : DailyManager::GetMonthsData(unlock, server)) out.push_back(DailyManager::GetDateStringByDateTime(d));
        return out;
    };
    EXPECT_EQ(months(DateTime(2026, 3, 15), DateTime(2026, 5, 2, 8)), (std::vector<std::string>{"03/15/2026", "04/15/2026", "05/15/2026"}));
    // The server before the unlock day: the server's date alone.
    EXPECT_EQ(months(DateTime(2026, 3, 15), DateTime(2026, 3, 10, 8)), (std::vector<std::string>{"03/10/2026"}));
    // The day is clamped to each month's length, and no month is listed twice.
    const std::vector<std::string> fromJan31 = months(DateTime(2028, 1, 31), DateTime(2028, 12, 1));
    ASSERT_EQ(fromJan31.size(), 12u);
    EXPECT_EQ(fromJan31[0], "01/31/2028");
    EXPECT_EQ(fromJan31[1], "02/29/2028");
    EXPECT_EQ(fromJan31[2], "03/29/2028");
    std::set<std::string> monthParts;
    for (const std::string& d : fromJan31) monthParts.insert(d.substr(0, 2));
    EXPECT_EQ(monthParts.size(), 12u);
}

TEST(DailyGridTest, TheDayGridStartsOnSunday) {
    EXPECT_EQ(UIDailyCalendarMonth::FirstCellOffset(2026, 3), 0) << "1 March 2026 is a Sunday";
    EXPECT_EQ(UIDailyCalendarMonth::FirstCellOffset(2026, 8), 6) << "1 August 2026 is a Saturday";
    EXPECT_EQ(UIDailyCalendarMonth::FirstCellOffset(2026, 6), 1) << "1 June 2026 is a Monday";
}

TEST(DailyDayTextTest, ParseReadsDateLevelAndCompletion) {
    struct Case {
        std::string text;
        bool parsed;
        std::string date;
        int level;
        bool completed;
    } cases[] = {
        {"", false, "", 0, false},
        {"a&b", false, "", 0, false},
        {"03/07/2025&100001&1", true, "03/07/2025", 100001, true},
        {"03/07/2025&100002&0", true, "03/07/2025", 100002, false},
        {"x&y&z", true, "x", 0, false},
    };
    for (const Case& c : cases) {
        std::optional<DailyLevelDayLocalData> day = DailyLevelDayLocalData::Parse(c.text);
        ASSERT_EQ(day.has_value(), c.parsed) << c.text;
        if (!day) continue;
        EXPECT_EQ(day->Date, c.date) << c.text;
        EXPECT_EQ(day->LevelID, c.level) << c.text;
        EXPECT_EQ(day->Completed, c.completed) << c.text;
    }
    EXPECT_TRUE(DailyManager::IsShortDate("03/07/2025"));
    for (const char* bad : {"x", "3/7/2025", "02/30/2025", "13/01/2025", "03/07/20x5", "03-07-2025"}) EXPECT_FALSE(DailyManager::IsShortDate(bad)) << bad;
}

TEST(DailyRewardsTest, MilestonesAreCappedAtTheMonthAndDueOnceAboveWhatWasPaid) {
    DailyLevelRewardConfig row;
    row.StarCounts = "5&10&31";
    row.RewardIDs = "10010&10002&10010&301";
    row.RewardCounts = "50&1&100&1";
    row.ReplaceProp = 10003;
    row.ReplaceCount = 3;
    auto stars = [](const DailyMonthRewards& plan) {
        std::vector<int> out;
        for (const auto& r : plan.rewards) out.push_back(r.starCount);
        return out;
    };
    auto due = [](const DailyMonthRewards& plan) {
        std::vector<int> out;
        for (const auto& r : plan.rewards) {
            if (r.needClaim) out.push_back(r.starCount);
        }
        return out;
    };
    // A 30-day month: the 31 milestone counts at 30, and the month's length is appended.
    std::optional<DailyMonthRewards> plan = PlanMonthRewards(&row, 4, 10, 30, false, false, 5);
    ASSERT_TRUE(plan);
    EXPECT_EQ(stars(*plan), (std::vector<int>{5, 10, 30, 30}));
    EXPECT_EQ(due(*plan), (std::vector<int>{10})) << "5 was paid";
    // A kill after the win to 10 before its payment: the next opening still finds 10 due.
    plan = PlanMonthRewards(&row, 4, 12, 30, false, false, 5);
    EXPECT_EQ(due(*plan), (std::vector<int>{10}));
    plan = PlanMonthRewards(&row, 4, 12, 30, false, false, 10);
    EXPECT_TRUE(due(*plan).empty());
    // The month full: the last two are due, the theme last.
    plan = PlanMonthRewards(&row, 4, 30, 30, false, false, 10);
    EXPECT_EQ(due(*plan), (std::vector<int>{30, 30}));
    EXPECT_EQ(plan->rewards.back().rewardID, 301);
    // The theme owned before the month is full: replaced, and the flag is to be set.
    plan = PlanMonthRewards(&row, 4, 20, 30, true, false, 0);
    EXPECT_EQ(plan->rewards.back().rewardID, 10003);
    EXPECT_EQ(plan->rewards.back().rewardCount, 3);
    EXPECT_TRUE(plan->setReplaceFlag);
    // Full with the flag kept: still the replacement; full without the flag: the theme.
    plan = PlanMonthRewards(&row, 4, 30, 30, true, true, 0);
    EXPECT_EQ(plan->rewards.back().rewardID, 10003);
    EXPECT_FALSE(plan->setReplaceFlag);
    plan = PlanMonthRewards(&row, 4, 30, 30, true, false, 0);
    EXPECT_EQ(plan->rewards.back().rewardID, 301);
    // Lists that do not match: no rewards.
    row.RewardCounts = "50&1";
    EXPECT_FALSE(PlanMonthRewards(&row, 4, 30, 30, false, false, 0));
    EXPECT_FALSE(PlanMonthRewards(nullptr, 4, 30, 30, false, false, 0));
}

TEST(DailyGuideStepsTest, StepsMoveForwardOnlyAndResume) {
    // An answer before any bonus word skips tips 2 and 3.
    DailyGuideSteps steps;
    EXPECT_EQ(steps.TipOnOpen(), 1);
    EXPECT_TRUE(steps.OnAnswer());
    EXPECT_EQ(steps.Step(), 4);
    EXPECT_FALSE(steps.OnBonusWord());
    EXPECT_TRUE(steps.OnCloseTip4());
    // At step 5 a sweep that marks nothing does not finish; one that marks a letter does.
    EXPECT_FALSE(steps.OnSweepEnded(false));
    EXPECT_FALSE(steps.Finished());
    EXPECT_TRUE(steps.OnSweepEnded(true));
    EXPECT_TRUE(steps.Finished());
    // The whole road.
    DailyGuideSteps road;
    EXPECT_TRUE(road.OnBonusWord());
    EXPECT_FALSE(road.OnAnswer() && road.Step() != 4);
    DailyGuideSteps walk;
    EXPECT_TRUE(walk.OnBonusWord());
    EXPECT_EQ(walk.Step(), 2);
    EXPECT_TRUE(walk.OnContinue());
    EXPECT_EQ(walk.Step(), 3);
    EXPECT_TRUE(walk.OnAnswer());
    EXPECT_FALSE(walk.OnAnswer());
    // Resumed at a stored step: 2 shows tip 2 at once, 5 shows nothing and waits for a marking sweep.
    EXPECT_EQ(DailyGuideSteps(2).TipOnOpen(), 2);
    EXPECT_EQ(DailyGuideSteps(3).TipOnOpen(), 3);
    EXPECT_EQ(DailyGuideSteps(5).TipOnOpen(), 0);
}

TEST_F(DailyTest, UnlockRecordsTodayOnceAndStaysLockedBelowTheUnlockLevel) {
    EXPECT_EQ(Daily().mUnlockLevelID, 40012);
    EXPECT_TRUE(Daily().Unlocked());
    EXPECT_EQ(Daily().DailyLocalData.UnlockDate, "03/10/2026");
    EXPECT_EQ(Daily().CurrentPlayDateString(), "03/10/2026");
    EXPECT_EQ(Daily().UnlockDayCost, 100);
    // A later day does not move the unlock date.
    SetClocks(Utc(2026, 4, 2));
    Daily().RefreshUnlockInfo();
    EXPECT_EQ(Daily().DailyLocalData.UnlockDate, "03/10/2026");
    EXPECT_EQ(Daily().GetMonthsDate().size(), 2u);
    Player().CurrentLevel = 40012;
    EXPECT_FALSE(Daily().Unlocked());
    EXPECT_EQ(Daily().UnlockDate(), DateTime(9999, 1, 1));
}

TEST_F(DailyTest, DealingGivesTheOpeningGroupInOrderThenEachGroupWithoutRepeatsAndWrapsToGroupOne) {
    std::vector<int> dealt;
    for (int i = 0; i < 6; ++i) dealt.push_back(Daily().GetNewLevelID());
    EXPECT_EQ(dealt, (std::vector<int>{100001, 100002, 100003, 100004, 100005, 100006}));
    std::set<int> later;
    for (int i = 0; i < 360; ++i) {
        const int id = Daily().GetNewLevelID();
        EXPECT_GT(id, 100006);
        EXPECT_TRUE(later.insert(id).second) << "dealt twice: " << id;
    }
    EXPECT_EQ(later.size(), 360u);
    EXPECT_EQ(Daily().DailyLocalData.LevelRandomIndex, 12);
    // Past the last group dealing wraps to group 1, never to the opening group.
    const int wrapped = Daily().GetNewLevelID();
    EXPECT_EQ(Daily().DailyLocalData.LevelRandomIndex, 1);
    EXPECT_GT(wrapped, 100006);
    EXPECT_EQ(Daily().DailyLocalData.AppearedLevels, std::to_string(wrapped));
    // The state survives a restart: the pool follows the stored group and appeared list.
    RestartDaily();
    EXPECT_EQ(Daily().LevelPool().size(), 29u);
}

TEST_F(DailyTest, AnEmptyPoolPlaysTheFirstDailyLevelAndRecordsNothing) {
    {
        SQLite3Operate levels(Archive().LevelCfgSQL->Path(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(levels.Exec("DELETE FROM LevelConfig WHERE Id >= 100001 AND Id <> 100001"));
        ASSERT_TRUE(levels.Exec("UPDATE LevelConfig SET ChapterId = 0 WHERE Id = 100001"));
    }
    Daily().GetLevelPool();
    EXPECT_EQ(Daily().GetNewLevelID(), 100001);
    EXPECT_EQ(Daily().GetNewLevelID(), 100001);
    EXPECT_EQ(Daily().DailyLocalData.AppearedLevels, "") << "nothing is recorded when the pool is empty";
}

TEST_F(DailyTest, APastDayCostsCoinsOnceTodayIsFreeAndABoughtDayStaysThePlayDateUntilWon) {
    Player().AddProp(kCoinItemId, 500);
    const int coins = Player().GetBalance();
    ASSERT_TRUE(Daily().Play(Day(2026, 3, 10)));
    EXPECT_EQ(Player().GetBalance(), coins) << "today is free";
    EXPECT_EQ(Player().PlayLevel, 100001);
    ASSERT_TRUE(Daily().Play(Day(2026, 3, 9)));
    EXPECT_EQ(Player().GetBalance(), coins - 100);
    EXPECT_TRUE(Daily().DailyLocalData.CurrentLevelIsBuy);
    EXPECT_EQ(Player().PlayLevel, 100002) << "each day is dealt its own level";
    ASSERT_TRUE(Daily().Play(Day(2026, 3, 9)));
    EXPECT_EQ(Player().GetBalance(), coins - 100) << "the play date again costs nothing";
    // Days later the bought day is still the play date until it is won.
    SetClocks(Utc(2026, 3, 12));
    Daily().CorrectCurrentPlayDate();
    EXPECT_EQ(Daily().CurrentPlayDateString(), "03/09/2026");
    Daily().FinishDailyLevel();
    Daily().CorrectCurrentPlayDate();
    EXPECT_EQ(Daily().CurrentPlayDateString(), "03/12/2026");
    EXPECT_FALSE(Daily().DailyLocalData.CurrentLevelIsBuy);
    // A day keeps its dealt level.
    ASSERT_TRUE(Daily().Play(Day(2026, 3, 10)));
    EXPECT_EQ(Player().PlayLevel, 100001);
    EXPECT_EQ(Player().GetBalance(), coins - 200);
    // Playing today while a bought day is the play date is free and clears the bought flag.
    ASSERT_TRUE(Daily().Play(Day(2026, 3, 12)));
    EXPECT_EQ(Player().GetBalance(), coins - 200);
    EXPECT_FALSE(Daily().DailyLocalData.CurrentLevelIsBuy);
}

TEST_F(DailyTest, AWinAfterMidnightCompletesTheStoredPlayDate) {
    SetClocks(Utc(2026, 3, 10, 23));
    ASSERT_TRUE(Daily().Play(Day(2026, 3, 10)));
    Advance(2 * 3600);
    EXPECT_EQ(DailyManager::TodayDateString(), "03/11/2026");
    Daily().FinishDailyLevel();
    EXPECT_TRUE(Daily().IsDateCompleted(std::string("03/10/2026")));
    EXPECT_FALSE(Daily().TodayLevelCompleted());
    EXPECT_EQ(Daily().CompletedLevelCount(), 1);
}

TEST_F(DailyTest, AMilestoneTheGameDidNotPayIsPaidOnceAtTheNextStartAndStaysPaidAfterARestart) {
    Player().AddProp(kCoinItemId, 1000);
    for (int d = 1; d <= 4; ++d) Win(Day(2026, 3, d));
    ASSERT_EQ(Daily().PayDueMilestones(2026, 3).size(), 0u) << "no milestone below 5 days";
    Win(Day(2026, 3, 5));
    // The game ended right after the fifth win, before the calendar paid: the next start pays it.
    const int coins = Player().GetBalance();
    RestartDaily();
    EXPECT_EQ(Player().GetBalance(), coins + 50);
    EXPECT_TRUE(Daily().PayDueMilestones(2026, 3).empty()) << "the calendar's opening pays it no second time";
    RestartDaily();
    EXPECT_TRUE(Daily().PayDueMilestones(2026, 3).empty());
    EXPECT_EQ(Player().GetBalance(), coins + 50);
}

TEST_F(DailyTest, ACompletedMonthPaysEachMilestoneOnceAndOwnsItsThemeAfterARestart) {
    SetClocks(Utc(2026, 2, 28));
    Daily().DailyLocalData.UnlockDate.clear();
    Daily().RefreshUnlockInfo();
    Player().AddProp(kCoinItemId, 5000);
    std::vector<int> paidStars;
    for (int d = 1; d <= 28; ++d) {
        Win(Day(2026, 2, d));
        for (const UIDailyCalendarRewardData& r : Daily().PayDueMilestones(2026, 2)) paidStars.push_back(r.starCount);
    }
    EXPECT_EQ(paidStars, (std::vector<int>{5, 10, 20, 28}));
    EXPECT_TRUE(Daily().IsMonthCompleteAll(2026, 2));
    EXPECT_TRUE(ThemeManager::Instance()->IsThemeOwned(302));
    RestartDaily();
    EXPECT_TRUE(ThemeManager::Instance()->IsThemeOwned(302)) << "the start-up pass owns the themes of completed months";
    EXPECT_TRUE(Daily().PayDueMilestones(2026, 2).empty());
}

TEST_F(DailyTest, TheCloudRecordReplacesTheDaysLeavingOutAMalformedOneAndOwnsCompletedMonthsThemes) {
    Win(Day(2026, 3, 10));
    nlohmann::json record = {{"PlayDate", "02/03/2026"},
                             {"UnlockDate", "02/01/2026"},
                             {"RandomIndex", 1},
                             {"AppearedLevel", "100010&100011"},
                             {"IsPay", true},
                             {"Dates", nlohmann::json::object()}};
    for (int d = 1; d <= 28; ++d) {
        const std::string date = Day(2026, 2, d);
        record["Dates"][DailySyncData::DateKey(date)] = date + "&" + std::to_string(100000 + d) + "&1";
    }
    record["Dates"]["bad"] = "02/30/2026&100001&1";
    record["Dates"]["worse"] = "x&y";
    record["Dates"]["sql"] = "03/01/2026'); DROP TABLE DailyLevelDayLocalData;--&100001&1";
    Daily().KeepRemoteRecord(&record);
    EXPECT_EQ(Daily().GetRemoteDailyThemeCount(), 1);
    ASSERT_TRUE(Daily().UseRemoteData());
    EXPECT_EQ(Daily().DaysLocalData.size(), 28u);
    EXPECT_EQ(Daily().CompletedLevelCount(), 28);
    EXPECT_FALSE(Daily().IsDateCompleted(std::string("03/10/2026"))) << "the local days are replaced";
    EXPECT_EQ(Daily().DailyLocalData.AppearedLevels, "100010&100011");
    EXPECT_EQ(Daily().DailyLocalData.LevelRandomIndex, 1);
    EXPECT_TRUE(ThemeManager::Instance()->IsThemeOwned(302));
    EXPECT_EQ(ThemeManager::Instance()->CurrentUseThemeID(), 302) << "the restored month's theme is switched to";
    // What the restored days reached counts as paid.
    EXPECT_TRUE(Daily().PayDueMilestones(2026, 2).empty());
    // The rows are in the archive.
    RestartDaily();
    EXPECT_EQ(Daily().CompletedLevelCount(), 28);
}

}  // namespace
}  // namespace lexora::testing

namespace lexora::testing {
namespace {

TEST_F(DailyTest, TheSyncHelperUploadsTheWholeRecordWhenTheCloudHasNoneAndRestoresTheCloudsWhenChosen) {
    Win(Day(2026, 3, 10));
    FirebaseSyncManager& sync = *FirebaseSyncManager::Instance();
    DailySyncHelper helper;
    EXPECT_EQ(helper.moudle(), "DailyData");
    const size_t before = sync.uploadQueue().size();
    helper.OnRetrievalRemoteData(nullptr);
    ASSERT_EQ(sync.uploadQueue().size(), before + 1);
    const UploadData& upload = sync.uploadQueue().back();
    EXPECT_EQ(upload.key, "DailyData");
    EXPECT_EQ(upload.data["Dates"]["03_10_2026"], "03/10/2026&100001&1");
    EXPECT_EQ(upload.data["UnlockDate"], "03/10/2026");
    EXPECT_EQ(upload.data["IsPay"], false);

    nlohmann::json cloud = {{"PlayDate", "03/09/2026"}, {"UnlockDate", "03/01/2026"}, {"RandomIndex", 0},
                            {"AppearedLevel", "100001&100002"}, {"IsPay", true},
                            {"Dates", {{"03_08_2026", "03/08/2026&100001&1"}, {"03_09_2026", "03/09/2026&100002&0"}, {"03_07_2026", "broken"}}}};
    helper.OnRetrievalRemoteData(&cloud);
    EXPECT_EQ(sync.uploadQueue().size(), before + 1) << "a cloud record is kept, not uploaded over";
    helper.OnComfirmUseRemoteData();
    EXPECT_EQ(Daily().DaysLocalData.size(), 2u);
    EXPECT_TRUE(Daily().IsDateCompleted(std::string("03/08/2026")));
    EXPECT_EQ(Daily().CurrentPlayDateString(), "03/09/2026");
    EXPECT_TRUE(Daily().DailyLocalData.CurrentLevelIsBuy);
    EXPECT_EQ(Daily().LevelPool().size(), 4u) << "the pool follows the restored group";
}

}  // namespace
}  // namespace lexora::testing

// The treasure chest's rows, weekly window and level progress over the packaged databases: the player
// at the unlock level 40003, the server clock in the default window (Monday 10:00 to Friday 05:00), the
// real task framework counting won levels, and the report rows recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FeatureGates.h"
#include "app/core/FinishLevelParam.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemGrantTable.h"
#include "app/items/ItemIds.h"
#include "data/archive/UPlayerPrefs.h"
#include "home/CardEventWindow.h"
#include "support/PackagedDataFixture.h"
#include "framework/tasks/TaskManager.h"
#include "meta/passes/chest/PersonalTreasureChestManager.h"
#include "meta/passes/chest/UIPersonalTreasureChest.h"

namespace lexora::testing {
namespace {

using Row = std::tuple<int, int, int, int>;  // eventId, stage, processFull, processDone

// Stands in for the analytics side and keeps only the solo reward calls, as rows in call order, so
// one vector comparison checks content, order and number of reports together.
class SoloRows : public AnalyticsApi::Absent {
public:
    void PutSoloReward(int eventId, int stage, int processFull, int processDone) override {
        rows.emplace_back(eventId, stage, processFull, processDone);
    }
    std::vector<Row> rows;
};

// Each test starts from the same state: an unlocked player, an open window, and no chest yet. Init
// alone starts none here, so the first RefreshState of a test returns true. A test that wants its
// own stages calls Stages before that RefreshState, because the chest's task is built from the
// stage amounts.
class ChestTest : public PackagedDataTest {
protected:
    ChestTest() {
        // The recorder, the player's level and the clock are set before Init, because Init itself
        // can send a report row and decides that from the server time.
        reports = std::make_shared<SoloRows>();
        AnalyticsApi::Install(reports);
        Player().CurrentLevel = 40003;
        Player().PlayLevel = 40003;
        SetServerTime(Utc(2026, 3, 10, 10));  // a Tuesday
        TaskManager::Instance()->Init();
        Manager().Init();
    }

    static engine::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0) {
        return engine::DateTime(y, mo, d, h, mi, 0, 0, engine::DateTimeKind::Utc);
    }
    static PersonalTreasureChestManager& Manager() { return *PersonalTreasureChestManager::Instance(); }

    // Replaces the constant that holds the chest's weekly window. The constants are kept in
    // memory, so the changed row has no effect until they are refreshed.
    void Constant(const std::string& value) {
        ChangeConfig("UPDATE ConstantConfig SET Value = '" + value + "' WHERE Id = 29");
        ConstantData::Instance()->RefreshConstantConfigs();
    }
    // The first stages' amounts, rewards and icons; every later stage "-1".
    void Stages(const std::vector<std::tuple<int, std::string, std::string>>& stages) {
        std::string sql = "UPDATE PersonalTreasureChestConfig SET ";
        // All thirty stage columns are written, not just the given ones, so no packaged stage
        // survives behind the test's own. With two stages given, n = 3 to 30 get -1, which the
        // parser leaves out.
        for (int n = 1; n <= 30; ++n) {
            const bool given = n <= static_cast<int>(stages.size());
            // One branch makes a new tuple, so the conditional yields a temporary, and the
            // reference keeps it alive for the rest of this pass of the loop.
            const auto& [amount, reward, icon] = given ? stages[static_cast<size_t>(n - 1)] : std::make_tuple(-1, std::string("-1"), std::string("-1"));
            const std::string i = std::to_string(n);
            sql += (n > 1 ? ", " : "") + ("missionAmount" + i) + " = " + std::to_string(amount) + ", propReward" + i + " = '" + reward +
                   "', chestIcon" + i + " = '" + icon + "'";
        }
        // The database changes first and the manager reads it second; in the other order the
        // manager would go on with the old stages.
        ChangeConfig(sql);
        Manager().ReloadConfigs();
    }
    // The chest's task counted that many events since the last read, then the level was won.
    void WinLevelAdding(int events) {
        TaskBase* task = TaskManager::Instance()->GetTask(Manager().TaskId());
        // A fatal assertion in a helper leaves only the helper, so the calling test would still
        // run on after a missing task.
        ASSERT_NE(task, nullptr);
        // Zero stands for a win that adds nothing to the chest: the task is left alone, but the
        // chest still gets its level-success call.
        if (events > 0) task->OnEventTriggered(events);
        Manager().OnLevelSuccess(FinishLevelParam());
        // The win's own save, as the level-complete flow makes it after the chest has counted.
        Archive().SetInt(PlayerData::kLevelWinsSavedKey, Archive().GetInt(PlayerData::kLevelWinsSavedKey, 0) + 1);
    }
    int Coins() { return Player().GetPropCount(kCoinItemId); }

    std::shared_ptr<SoloRows> reports;
};

TEST_F(ChestTest, ARowsStagesSkipMissingOnesAndRewardTextsKeepTheirOrder) {
    PersonalTreasureChestConfig row;
    // A stage exists only if its amount is not -1, so the row starts with none and the test fills
    // indexes 0 and 2, leaving a hole at 1.
    row.missionAmount.fill(-1);
    row.missionAmount[0] = 10;
    row.missionAmount[2] = 30;
    row.propReward[0] = "[10010,200]";
    row.propReward[2] = "[10010,200][19032,1]";
    row.chestIcon[2] = "Treasure_1";
    const std::vector<MissionAmountToRewardsData> stages = PersonalTreasureChestManager::ParsePropReward(&row);
    // The hole is closed up: the stage from index 2 becomes element 1. The size is asserted first
    // because the lines below index into the list.
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0].missionAmount, 10);
    EXPECT_EQ(stages[1].missionAmount, 30);
    EXPECT_EQ(stages[1].chestIcon, "Treasure_1");
    EXPECT_EQ(stages[1].rewardIdToCounts, (std::vector<std::pair<int, int>>{{10010, 200}, {19032, 1}}));
    EXPECT_EQ(stages[1].gainId, 0) << "no card event collects";
    // The task gets running totals, not single amounts: 10, then 10 + 30 = 40.
    EXPECT_EQ(PersonalTreasureChestManager::TaskStagesString(stages), "10,40");
    EXPECT_TRUE(PersonalTreasureChestManager::ParsePropReward(nullptr).empty());
    EXPECT_EQ(PersonalTreasureChestManager::TaskStagesString({}), "");

    const std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>> texts = {
        {"[10010,200]", {{10010, 200}}},
        {"[10010,200][19032,1]", {{10010, 200}, {19032, 1}}},
        {"10010,200", {{10010, 200}}},
        {"[10010,200][10010,50]", {{10010, 250}}},  // a repeated item adds up
        {"[10010][10002,1,9]", {{10002, 1}}},        // a group without a count is left out
        {"", {}},
    };
    for (const auto& [text, expected] : texts) {
        // Only the reward text is under test; the amount 1 and the icon are fillers. The expected
        // pairs keep the order of the text, and numbers after the count are ignored, as in the
        // group with 1,9.
        EXPECT_EQ(MissionAmountToRewardsData(1, text, "-1").rewardIdToCounts, expected) << text;
    }
    // The columns are numbered from 0, so a last index of 99 has to go with a length of 100. A
    // column added to one side alone breaks this pair.
    EXPECT_EQ(static_cast<int>(PersonalTreasureChestConfigEnum::chestIcon30), 99);
    EXPECT_EQ(SyncFactory::GetSyncProperty<PersonalTreasureChestConfig>().InfosLength, 100);
}

TEST_F(ChestTest, TheWeeklyWindowMayWrapPastSundayAndTheIdCountsWholeWeeks) {
    // The text holds a base date, the id of the base week, and the opening and closing times as
    // day&hour. Day 0 is Monday, so 0&10,4&5 runs from Monday 10:00 to Friday 05:00.
    const auto window = PersonalChestWindow::Parse("2024/1/1;1;0&10,4&5");
    ASSERT_TRUE(window);
    // 2026-03-09 is a Monday.
    EXPECT_FALSE(window->IsOpen(Utc(2026, 3, 9, 9)));
    // The opening hour belongs to the window and the closing hour does not: Monday 10:00 is open,
    // Friday 05:00 is already closed.
    EXPECT_TRUE(window->IsOpen(Utc(2026, 3, 9, 10)));
    EXPECT_TRUE(window->IsOpen(Utc(2026, 3, 12, 23)));
    EXPECT_FALSE(window->IsOpen(Utc(2026, 3, 13, 5)));
    EXPECT_FALSE(window->IsOpen(Utc(2026, 3, 14, 12)));
    EXPECT_EQ(window->EndAround(Utc(2026, 3, 12, 23)), Utc(2026, 3, 13, 5));

    // Here the closing day comes before the opening day, so the window runs from Friday 10:00 over
    // Sunday to Tuesday 05:00, and Wednesday lies outside it.
    const auto wrap = PersonalChestWindow::Parse("2026/3/9;100;4&10,1&5");
    ASSERT_TRUE(wrap);
    EXPECT_FALSE(wrap->IsOpen(Utc(2026, 3, 13, 9)));
    EXPECT_TRUE(wrap->IsOpen(Utc(2026, 3, 13, 10)));
    EXPECT_TRUE(wrap->IsOpen(Utc(2026, 3, 15, 23)));
    EXPECT_TRUE(wrap->IsOpen(Utc(2026, 3, 17, 4, 59)));
    EXPECT_FALSE(wrap->IsOpen(Utc(2026, 3, 17, 5)));
    EXPECT_FALSE(wrap->IsOpen(Utc(2026, 3, 11, 12)));
    EXPECT_EQ(wrap->EndAround(Utc(2026, 3, 14, 12)), Utc(2026, 3, 17, 5)) << "on Saturday the end is next Tuesday";
    // The id is the base id plus the whole weeks since the base date. March 15 is 6 days on, so
    // 100 + 0; March 16 is 7 days on, so 100 + 1. The step comes at Monday 00:00, even though the
    // wrapped window is still open then.
    EXPECT_EQ(wrap->ChestId(Utc(2026, 3, 9, 0)), 100);
    EXPECT_EQ(wrap->ChestId(Utc(2026, 3, 15, 23)), 100);
    EXPECT_EQ(wrap->ChestId(Utc(2026, 3, 16, 0)), 101);

    // In order: no window part, no closing time, a base that is not a date, an id that is not a
    // number, and day 7, which lies past the last day, 6.
    for (const char* bad : {"2024/1/1;1", "2024/1/1;1;0&10", "soon;1;0&10,4&5", "2024/1/1;x;0&10,4&5", "2024/1/1;1;7&10,4&5"}) {
        EXPECT_FALSE(PersonalChestWindow::Parse(bad)) << bad;
    }
    const auto empty = PersonalChestWindow::Parse("");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->baseDate) << "no id without a base";

    // Through the manager: a Saturday is closed, a Thursday night is open and ends on Friday 05:00.
    SetServerTime(Utc(2026, 3, 14, 12));
    EXPECT_FALSE(Manager().RefreshState());
    EXPECT_EQ(Manager().CurrentChestState(), PersonalTreasureChestState::Close);
    EXPECT_EQ(Manager().FinishTime(), engine::DateTime::MinValue());
    EXPECT_EQ(Manager().GetCurrentChestDescription(), "");
    SetServerTime(Utc(2026, 3, 12, 23));
    EXPECT_TRUE(Manager().RefreshState());
    EXPECT_EQ(Manager().FinishTime(), Utc(2026, 3, 13, 5).WithKind(engine::DateTimeKind::Unspecified));
    // 2024-01-01 to 2026-03-12 is 801 days: week 114, id 115.
    EXPECT_EQ(Manager().CurrentId(), 115);
    EXPECT_EQ(Manager().currentConfig()->ID, 115);
    // An empty constant leaves the chest closed.
    Constant("");
    EXPECT_FALSE(Manager().RefreshState());
    EXPECT_EQ(Manager().CurrentChestState(), PersonalTreasureChestState::Close);
}

TEST_F(ChestTest, ANewWeekStartsAFreshChestAndTaskAndTheSameWeekKeepsItsProgress) {
    // True means that a fresh chest was started, not merely that the window is open: the second
    // call in the same week returns false while the chest goes on.
    ASSERT_TRUE(Manager().RefreshState());
    EXPECT_TRUE(Manager().IsNeedWindow());
    const int firstTask = Manager().TaskId();
    ASSERT_NE(TaskManager::Instance()->GetTask(firstTask), nullptr);
    // The packaged amounts are 3, 5, 8, 10 and 15, which the task holds as the running totals in
    // the message.
    EXPECT_EQ(TaskManager::Instance()->GetTask(firstTask)->GetTaskParams().StagesCount(), 5) << "3,8,16,26,41";
    WinLevelAdding(1);
    EXPECT_EQ(Manager().CurrentProgressLength(), 1);
    EXPECT_FALSE(Manager().RefreshState()) << "the same week";
    EXPECT_EQ(Manager().CurrentProgressLength(), 1);
    EXPECT_EQ(Manager().TaskId(), firstTask);

    // Exactly one week later, so the id goes up by one. The single win of the old week must not
    // carry over, neither in the chest's progress nor in the new task's score.
    SetServerTime(Utc(2026, 3, 17, 10));
    EXPECT_TRUE(Manager().RefreshState());
    EXPECT_EQ(Manager().CurrentProgress(), 1);
    EXPECT_EQ(Manager().CurrentProgressLength(), 0);
    EXPECT_NE(Manager().TaskId(), firstTask);
    // The task id is stored as well, so that a later start can find the task of the running chest
    // again. The default of -1 makes a missing entry fail here.
    EXPECT_EQ(UPlayerPrefs::GetInt(PersonalTreasureChestManager::CHEST_CURRENT_TASK_ID, -1), Manager().TaskId());
    TaskBase* task = TaskManager::Instance()->GetTask(Manager().TaskId());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskData(false).score, 0);
    EXPECT_EQ(TaskManager::Instance()->TaskCount(), 1u) << "the old task is gone";
}

TEST_F(ChestTest, FilledStagesPayOnceInOrderAndTheSnapshotKeepsTheLevelsStart) {
    Stages({{5, "[10010,200]", "-1"}, {10, "[10010,300][10002,1]", "Gift_1close"}});
    ASSERT_TRUE(Manager().RefreshState());
    const int id = Manager().CurrentId();
    WinLevelAdding(3);
    // The row for the first progress reports 1 as done, although the level added 3.
    EXPECT_EQ(reports->rows, (std::vector<Row>{{id, 1, 5, 1}})) << "the first progress";
    EXPECT_EQ(Manager().CurrentProgress(), 1);
    EXPECT_EQ(Manager().CurrentProgressLength(), 3);

    const int coins = Coins();
    WinLevelAdding(9);
    // The slider fields keep where the level began, stage 1 with 3 of 5, while the progress has
    // already moved on. The remainder is (5 - 3) + 10 = 12 up to the end of the last stage. Of the
    // 9 added, 2 fill stage 1 and 7 go into stage 2.
    EXPECT_EQ(Manager().sliderProgress, 1);
    EXPECT_EQ(Manager().sliderProgressLength, 3);
    EXPECT_EQ(Manager().sliderRemainProgressLength, 12);
    EXPECT_EQ(Manager().sliderAmount, 9);
    EXPECT_EQ(Manager().CurrentProgress(), 2);
    EXPECT_EQ(Manager().CurrentProgressLength(), 7);
    EXPECT_EQ(Coins(), coins + 200);
    EXPECT_TRUE(UIPersonalTreasureChest::LevelFilledStage());

    WinLevelAdding(0);
    EXPECT_EQ(Manager().CurrentProgressLength(), 7) << "nothing added";
    // The answer concerns the latest level only, so a win that adds nothing clears it, although
    // stage 1 was filled one win before.
    EXPECT_FALSE(UIPersonalTreasureChest::LevelFilledStage());
    EXPECT_EQ(reports->rows.size(), 2u) << "no row for a level that adds nothing";

    WinLevelAdding(3);
    // 7 + 3 = 10 fills the last stage. The progress then stands one past the two stages, which is
    // how a done chest is marked, and the length returns to 0.
    EXPECT_EQ(Manager().CurrentProgress(), 3);
    EXPECT_EQ(Manager().CurrentProgressLength(), 0);
    EXPECT_TRUE(Manager().HasCompleted());
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_EQ(reports->rows, (std::vector<Row>{{id, 1, 5, 1}, {id, 1, 5, 5}, {id, 2, 10, 10}}));
    EXPECT_EQ(Manager().GetCurrentChestDescription(), LocalLanguage::Instance()->Item(70384));
    EXPECT_EQ(Manager().GetCurrentProgressTotalMissionAmount(-1), 10) << "a done chest reports its last stage";

    WinLevelAdding(4);
    EXPECT_EQ(Coins(), coins + 500) << "a done chest takes no more";
    // Checked one win later than HasCompleted: only now did a level begin with the chest already
    // done.
    EXPECT_TRUE(Manager().SliderCompleted());
}

// The chest counts a win when it is raised; the level's save commits later. A win counted and never
// saved (the game ended in between) is won again after the restart: that second raise counts nothing,
// and the wins after it count as before.
TEST_F(ChestTest, AWinCountedButNeverSavedIsNotCountedAgainWhenTheLevelIsWonAgain) {
    Stages({{5, "[10010,200]", "-1"}, {10, "[10010,300]", "Gift_1close"}});
    ASSERT_TRUE(Manager().RefreshState());
    TaskBase* task = TaskManager::Instance()->GetTask(Manager().TaskId());
    ASSERT_NE(task, nullptr);
    const int coins = Coins();
    // The task and the chest are called directly here, because WinLevelAdding would also move the
    // save counter and so make this a saved win.
    task->OnEventTriggered(5);
    Manager().OnLevelSuccess(FinishLevelParam());  // counted, its save never made
    EXPECT_EQ(Manager().CurrentProgress(), 2);
    EXPECT_EQ(Coins(), coins + 200);
    // The save counter has not moved since the first raise, so these 5 events are dropped. They
    // are also used up: the next win of 4 leads to 4, not 9.
    WinLevelAdding(5);  // the same level won again, saved this time
    EXPECT_EQ(Manager().CurrentProgress(), 2);
    EXPECT_EQ(Manager().CurrentProgressLength(), 0) << "the redone win adds nothing";
    EXPECT_EQ(Coins(), coins + 200);
    WinLevelAdding(4);
    EXPECT_EQ(Manager().CurrentProgressLength(), 4) << "later wins count";
}

TEST_F(ChestTest, OneLevelCanFillSeveralStagesEachPaidOnceAndTheFinishRowReportsTheStage) {
    Stages({{2, "[10010,10]", "-1"}, {3, "[10010,20]", "Gift_1close"}, {4, "[10010,40]", "Treasure_1"}});
    ASSERT_TRUE(Manager().RefreshState());
    const int coins = Coins();
    WinLevelAdding(6);
    // The 6 events pay 2 for stage 1 and 3 for stage 2, giving 10 + 20 coins. The last 1 stays in
    // stage 3, whose 40 coins are not due yet.
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_EQ(Manager().CurrentProgress(), 3);
    EXPECT_EQ(Manager().CurrentProgressLength(), 1);
    // Clears the rows of the win, so that the finish row is compared alone. Unlike the
    // first-progress row it carries the real state: stage 3, amount 4, 1 done.
    reports->rows.clear();
    Manager().PutFinishBQ();
    EXPECT_EQ(reports->rows, (std::vector<Row>{{Manager().CurrentId(), 3, 4, 1}}));
    EXPECT_EQ(Manager().GetCurrentChestDescription(), CommonMethod::GetText(LocalLanguage::Instance()->Item(70385), 4, ""));
}

TEST_F(ChestTest, AStartAfterTheChestsWindowEndedSendsItsFinishRowOnce) {
    ASSERT_TRUE(Manager().RefreshState());
    const int id = Manager().CurrentId();
    WinLevelAdding(1);
    reports->rows.clear();
    // Calling Init again plays the part of a new start of the game: it works from what the earlier
    // chest stored.
    Manager().Init();
    EXPECT_TRUE(reports->rows.empty()) << "the chest still runs";

    // March 6 lies outside the stored chest's window too, but before it. A row sent here would
    // report a chest as finished before its week had come.
    SetServerTime(Utc(2026, 3, 6, 12));  // the week before the stored one
    Manager().Init();
    EXPECT_TRUE(reports->rows.empty()) << "a clock behind the chest's week";

    SetServerTime(Utc(2026, 3, 14, 12));  // Saturday: the window has closed
    Manager().Init();
    EXPECT_EQ(reports->rows, (std::vector<Row>{{id, 1, 3, 1}}));
    // The default is the opposite of the expected value, so a flag that was never stored fails the
    // check. The same holds for the check after the new chest, which expects a stored false.
    EXPECT_TRUE(UPlayerPrefs::GetBool(PersonalTreasureChestManager::CHEST_FINISH_BQ, false));
    Manager().Init();
    EXPECT_EQ(reports->rows.size(), 1u) << "sent once";

    // The next week's chest, then a start in the week after it while that week's window is open.
    SetServerTime(Utc(2026, 3, 17, 10));
    ASSERT_TRUE(Manager().RefreshState());
    const int next = Manager().CurrentId();
    ASSERT_EQ(next, id + 1);
    EXPECT_FALSE(UPlayerPrefs::GetBool(PersonalTreasureChestManager::CHEST_FINISH_BQ, true));
    reports->rows.clear();
    // The window is open again, but for the following id. The stored chest is over all the same,
    // so the open window must not hold back its row, which shows 0 done because no level was won
    // in it.
    SetServerTime(Utc(2026, 3, 24, 10));
    Manager().Init();
    EXPECT_EQ(reports->rows, (std::vector<Row>{{next, 1, 3, 0}}));

    // A finish row the home page's countdown sent is not sent again at the next start.
    SetServerTime(Utc(2026, 3, 24, 11));
    ASSERT_TRUE(Manager().RefreshState());
    Manager().ReportChestFinished();
    // Cleared after the countdown's own report, so a row found later could only come from Init.
    reports->rows.clear();
    SetServerTime(Utc(2026, 3, 28, 12));
    Manager().Init();
    EXPECT_TRUE(reports->rows.empty());
}

TEST_F(ChestTest, TheTaskCountsTheWonLevelBeforeTheChestReadsIt) {
    ASSERT_TRUE(Manager().RefreshState());
    Player().PlayLevel = Player().CurrentLevel;
    FinishLevelParam param;
    param.levelMode = LevelMode::Main;
    // The event goes through the real dispatcher to both task and chest. If the chest read first,
    // it would see 0 now and count this win only with the next level.
    EventDispatcher::TriggerEvent<EventKey::FinishLevel>(param);
    EXPECT_EQ(Manager().sliderAmount, 1) << "no one-level lag";
    EXPECT_EQ(Manager().CurrentProgressLength(), 1);
}

TEST_F(ChestTest, APaidStageTakesAFreshGainIdThatTheSameWeeksRefreshKeeps) {
    FeatureGates::Register(FeatureGate::CardEventCollecting, [] { return true; });
    int next = 500;
    // Each request uses up a number, so a second request for the same stage would show up as 501.
    ItemGrantTable::SetGainIdSource([&next](bool) { return next++; });
    Stages({{1, "[10010,5]", "-1"}, {2, "[10010,5]", "Gift_1close"}});
    ASSERT_TRUE(Manager().RefreshState());
    EXPECT_EQ(Manager().GetTotalMissonAmountTorewardsData()[0].gainId, 0) << "no id before the stage is paid";
    WinLevelAdding(1);
    EXPECT_EQ(Manager().GetTotalMissonAmountTorewardsData()[0].gainId, 500);
    // Rebuilding the stages on this call would set the gain id back to 0, its value before the
    // payment.
    EXPECT_FALSE(Manager().RefreshState());
    EXPECT_EQ(Manager().GetTotalMissonAmountTorewardsData()[0].gainId, 500) << "the stage objects stay";
}

TEST_F(ChestTest, TheSingleRewardChoiceTheShownRewardsAndTheDurationText) {
    using W = UIPersonalTreasureChest;
    struct Case {
        std::vector<std::pair<int, int>> rewards;
        bool collecting;
        int id, count;
    };
    // While collecting, the pack 19032 is preferred. Otherwise the last reward the table knows is
    // taken, and the pack is passed over in favour of the coins. With nothing known the result is
    // the coin item with count 0.
    const std::vector<Case> cases = {
        {{{10010, 50}, {19032, 1}}, true, 19032, 1},
        {{{10010, 50}, {19032, 1}}, false, 10010, 50},
        {{{10002, 1}, {10013, 2}}, false, 10013, 2},  // the last one the table knows
        {{{99999, 3}}, false, 10010, 0},              // none known: coins
    };
    for (const Case& c : cases) {
        const PropLocalData chosen = W::ChooseSingleReward(c.rewards, c.collecting);
        EXPECT_EQ(chosen.Id, c.id) << c.rewards.size() << c.collecting;
        EXPECT_EQ(chosen.Count, c.count);
    }
    const std::vector<PropLocalData> props = {{10010, 50}, {19032, 1}};
    // Only the single type cuts the list down to the pack; a gift shows the coins and the pack
    // side by side.
    EXPECT_EQ(W::ShownRewards(ChestType::Single, props, true).size(), 1u) << "the pack alone";
    EXPECT_EQ(W::ShownRewards(ChestType::Gift, props, true).size(), 2u);
    EXPECT_EQ(W::ShownRewards(ChestType::Single, props, false).size(), 1u) << "no pack";
    EXPECT_EQ(W::ShownRewards(ChestType::Single, props, false)[0].Id, 10010);
    // The input is in minutes, and a zero minute part is left out: 125 is 2 * 60 + 5, while 60
    // gives the hour alone.
    EXPECT_EQ(W::DurationText(59), "59m");
    EXPECT_EQ(W::DurationText(60), "1h");
    EXPECT_EQ(W::DurationText(125), "2h 5m");
    EXPECT_EQ(W::TypeOfIcon("-1"), ChestType::Single);
    EXPECT_EQ(W::TypeOfIcon("Treasure_1"), ChestType::Chest);
    EXPECT_EQ(W::TypeOfIcon("Gift_1close"), ChestType::Gift);
}

TEST_F(ChestTest, WhileTheCardEventCollectsASingleRewardWithAPackPaysOnlyThePack) {
    struct Case {
        std::string icon;
        std::vector<std::pair<int, int>> rewards;
        bool collecting;
        std::vector<int> paid;
    };
    // Only the first case drops the coins: it needs the single type, a collecting event and a pack
    // together, and each later case lacks one of them. In the second case the pack is still
    // granted, although the list on show would leave it out.
    const std::vector<Case> cases = {
        {"-1", {{10010, 50}, {19032, 1}}, true, {19032}},
        {"-1", {{10010, 50}, {19032, 1}}, false, {10010, 19032}},
        {"Gift_1close", {{10010, 50}, {19032, 1}}, true, {10010, 19032}},
        {"-1", {{10010, 50}, {10002, 1}}, true, {10010, 10002}},
    };
    for (const Case& c : cases) {
        // Registered anew for each case, so that the gate answers with this case's value.
        FeatureGates::Register(FeatureGate::CardEventCollecting, [&c] { return c.collecting; });
        MissionAmountToRewardsData stage(1, "", c.icon);
        stage.rewardIdToCounts = c.rewards;
        std::vector<int> paid;
        for (const PropLocalData& item : PersonalTreasureChestManager::RewardsToGrant(stage)) paid.push_back(item.Id);
        EXPECT_EQ(paid, c.paid) << c.icon << " collecting " << c.collecting;
    }
}

TEST_F(ChestTest, ProgressWhosePreferencesWereLostIsRestoredFromTheArchiveWithoutPayingAgain) {
    Stages({{5, "[10010,200]", "-1"}, {10, "[10010,300]", "Gift_1close"}});
    ASSERT_TRUE(Manager().RefreshState());
    WinLevelAdding(3);
    const int coins = Coins();
    // 3 + 4 = 7 fills stage 1 with 5 and leaves 2 in stage 2. This is the state the archive keeps.
    WinLevelAdding(4);
    ASSERT_EQ(Coins(), coins + 200);
    // The game ended after the level's archive commit, before its preferences were written.
    UPlayerPrefs::SetInt(PersonalTreasureChestManager::CHEST_CURRENT_PROGRESS, 1);
    UPlayerPrefs::SetInt(PersonalTreasureChestManager::CHEST_CURRENT_PROGRESS_LENGTH, 3);
    // The preferences now say stage 1 with 3, the archive says stage 2 with 2. The archive has to
    // win: going on from the preferences would fill and pay stage 1 a second time.
    Manager().Init();
    EXPECT_EQ(Manager().CurrentProgress(), 2);
    EXPECT_EQ(Manager().CurrentProgressLength(), 2);
    EXPECT_EQ(Coins(), coins + 200) << "the stage is not paid again";
    // The restored task counts on from the restored progress.
    WinLevelAdding(8);
    EXPECT_EQ(Manager().CurrentProgress(), 3);
    EXPECT_EQ(Coins(), coins + 500);
}

TEST_F(ChestTest, ARefusedStageStaysFilledAndUnpaidUntilALaterLevelPaysItOnce) {
    FeatureGates::Register(FeatureGate::CardEventCollecting, [] { return true; });
    int next = 0;  // no gain id: a card pack is refused
    // The source reads next by reference, so the later change to 700 reaches it without a new
    // registration.
    ItemGrantTable::SetGainIdSource([&next](bool) { return next; });
    // A Tuesday of the chest's window inside a packaged card event instance (Tuesday to Monday of a week C).
    SetServerTime(Utc(2026, 4, 7, 10));
    OpenPackagedCardEvent();
    Stages({{2, "[10010,20][19032,1]", "Gift_1close"}, {5, "[10010,30]", "Gift_1close"}});
    ASSERT_TRUE(Manager().RefreshState());
    const int coins = Coins();
    // 3 events pass the amount of 2, but the pack is refused, and the stage is paid whole or not
    // at all: its 20 coins are held back too. The length stays at 3, above the stage's amount, and
    // so records the stage as still due.
    WinLevelAdding(3);
    EXPECT_EQ(Coins(), coins) << "nothing of the refused stage";
    EXPECT_EQ(Manager().CurrentProgress(), 1);
    EXPECT_EQ(Manager().CurrentProgressLength(), 3);
    next = 700;
    // A win without events is enough to try the payment again. With an id at hand the stage pays,
    // and 3 - 2 = 1 moves on to stage 2.
    WinLevelAdding(0);
    EXPECT_EQ(Coins(), coins + 20);
    EXPECT_EQ(Manager().CurrentProgress(), 2);
    EXPECT_EQ(Manager().CurrentProgressLength(), 1);
    WinLevelAdding(0);
    EXPECT_EQ(Coins(), coins + 20) << "paid once";
}

}  // namespace
}  // namespace lexora::testing

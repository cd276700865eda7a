// The festival tasks over a five-placement fixture on the packaged databases: assignment in table order
// with wrap-around, the per-festival and per-day limits, progress on the first placement of a mission id,
// the activity-bound rows, the withdrawal when an activity closes, the claim that pays once, the badge
// of the entrance, the task page's order and leave button.
#include <gtest/gtest.h>

#include "app/core/EventDispatcher.h"
#include "app/items/ItemGrantTable.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "events/festival/FestivalEntrance.h"
#include "events/festival/FestivalFixture.h"
#include "events/festival/FestivalSync.h"
#include "events/festival/FestivalTaskManager.h"
#include "events/festival/UIBingoTask.h"
#include "framework/tasks/TaskBase.h"
#include "framework/tasks/TaskManager.h"
#include "support/KillSweep.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing {
namespace {

std::shared_ptr<FestivalTaskPlacementConfig> Place(int id, int maxTimes, int dailyMax, int stageCount = 3) {
    auto p = std::make_shared<FestivalTaskPlacementConfig>();
    p->placementId = id;
    p->stageCount = stageCount;
    p->maxTimes = maxTimes;
    p->dailyMax = dailyMax;
    p->cd = 1800;
    return p;
}

std::shared_ptr<FestivalTaskConfig> TaskRow(int taskId, int placeId, int missionType, int actCount, int stopHour = 0, int reward = 10) {
    auto r = std::make_shared<FestivalTaskConfig>();
    r->taskId = taskId;
    r->placeId = placeId;
    r->taskName = 70600;
    r->missionType = missionType;
    r->actCount = actCount;
    r->assignStopHour = stopHour;
    r->rewardCount = reward;
    return r;
}

// The report rows "Festival_Task" as (event, placement, task row).
struct TaskRows : RecordingAnalytics {
    using RecordingAnalytics::RecordingAnalytics;
    void PutFestivalTask(int event, int place, int taskId, int, int, int tokens) override {
        rows.push_back({event, place, taskId, tokens});
    }
    struct Row {
        int event, place, taskId, tokens;
    };
    std::vector<Row> rows;
};

class FestivalTasksTest : public FestivalTest {
protected:
    FestivalTasksTest() {
        reports = std::make_shared<TaskRows>(FestivalTest::rows);
        AnalyticsApi::Install(reports);
        FestivalTaskSync::SetSink([this](const std::string& path, const nlohmann::json& v) { cloudTask.emplace_back(path, v); });
        FestivalTaskManager::SetActivityHours([this](int mission) -> std::optional<double> {
            if (mission == 113 || mission == 121) return butterflyHours;
            return std::nullopt;
        });
        SetUpTasks();
    }
    // The one reset while the fixture is still there: the task sink and the activity hours use it.
    ~FestivalTasksTest() override { Registrations::ResetAll(); }

    // The task managers and the tables (again after a start over the same folder).
    void SetUpTasks() {
        TaskManager::Instance()->Init();
        Tasks().Init();
        // Placement 1: three tasks a festival; 2: one a day; 3 and 5 plain; 4 fallback and butterfly rows.
        Tasks().SetTables({Place(1, 3, -1), Place(2, 5, 1), Place(3, 5, -1), Place(4, 3, -1), Place(5, 3, 3, -1)},
                          {TaskRow(11, 1, 116, 1, 0, 10), TaskRow(12, 1, 116, 1), TaskRow(13, 1, 116, 1), TaskRow(21, 2, 118, 100, 0, 7),
                           TaskRow(22, 2, 118, 50), TaskRow(31, 3, 118, 500), TaskRow(41, 4, 101, 3, -1), TaskRow(42, 4, 113, 2, 24),
                           TaskRow(51, 5, 117, 1, 0, 5)});
    }

    FestivalTaskManager& Tasks() { return *FestivalTaskManager::Instance(); }
    int ConfigOf(int p) { return Tasks().GetTaskPlacementInfoByPlacementId(p)->configTaskId; }
    void FinishChapter() { EventDispatcher::TriggerEvent<EventKey::E_FinishChapter>(); }
    void Coins(int n) { EventDispatcher::TriggerEvent<EventKey::E_GetGold>(static_cast<int32_t>(n)); }
    // Claims on the page's way: the claim, then the next task when the limits allow.
    int ClaimAndMoveOn(int p) {
        const int paid = Tasks().ClaimTask(p);
        if (paid > 0 && Tasks().CheckCanStartTask(p)) {
            const TaskPlacementInfo* r = Tasks().GetTaskPlacementInfoByPlacementId(p);
            const int finished = r->configTaskId;
            TaskManager::Instance()->RemoveTask(r->taskId);
            Tasks().InitPlacementTask(true);
            Tasks().StartNewTask(p, finished);
        }
        return paid;
    }

    std::shared_ptr<TaskRows> reports;
    std::vector<std::pair<std::string, nlohmann::json>> cloudTask;
    std::optional<double> butterflyHours;
};

TEST_F(FestivalTasksTest, PlacementsRotateInTableOrderWithinTheFestivalsAndTheDaysLimits) {
    Open(FestivalTest::Row(1));
    ASSERT_TRUE(Tasks().festivalTaskIsOpen);
    ASSERT_EQ(Tasks().GetTotalPlaceCount(), 5);
    EXPECT_EQ((std::vector<int>{ConfigOf(1), ConfigOf(2), ConfigOf(3), ConfigOf(4), ConfigOf(5)}),
              (std::vector<int>{11, 21, 31, 41, 51}));
    // The fallback row of placement 4 stays while no butterfly row is on offer.
    ASSERT_EQ(Tasks().Offered(4).size(), 1u);

    // Placement 1: 11 -> 12 -> 13, then the third claim stops it for the festival (maxTimes 3).
    for (int expected : {12, 13}) {
        FinishChapter();
        EXPECT_EQ(Tasks().GetCompleteTaskCount(), 1);
        EXPECT_EQ(ClaimAndMoveOn(1), 10);
        EXPECT_EQ(ConfigOf(1), expected);
    }
    FinishChapter();
    EXPECT_EQ(ClaimAndMoveOn(1), 10);
    EXPECT_FALSE(Tasks().CheckCanStartTask(1));
    EXPECT_TRUE(Tasks().CheckMaxTimesReached(1));
    EXPECT_EQ(ConfigOf(1), 13) << "the claimed task stays";
    Tasks().RefreshTask();
    Tasks().RefreshTaskPlacementInfo();
    EXPECT_EQ(ConfigOf(1), 13) << "neither the tick nor a new day restarts it";

    // Placement 2 (dailyMax 1): one finish a day; the claimed task waits for the next server day and
    // then the rotation starts again from its first row.
    Coins(100);
    EXPECT_EQ(Tasks().GetTaskPlacementInfoByPlacementId(2)->dayCount, 1);
    Coins(5);
    EXPECT_EQ(Tasks().GetTaskPlacementInfoByPlacementId(2)->dayCount, 1) << "a finish counts once";
    EXPECT_EQ(ClaimAndMoveOn(2), 7);
    EXPECT_EQ(ConfigOf(2), 21);
    EXPECT_TRUE(Tasks().CheckDailyLimitReached(2));
    Tasks().RefreshTask();
    EXPECT_EQ(ConfigOf(2), 21) << "the same day keeps it";
    SetServerTime(Utc(2026, 1, 13, 0, 0, 5));
    Tasks().RefreshTask();
    EXPECT_EQ(ConfigOf(2), 21);
    EXPECT_FALSE(Tasks().GetTaskPlacementInfoByPlacementId(2)->claimed) << "a new task of the first row";
    EXPECT_EQ(Tasks().GetTaskPlacementInfoByPlacementId(2)->stage, 1);
}

TEST_F(FestivalTasksTest, RotationWrapsAndTheNextTaskKeepsThePreviousFinishTime) {
    Tasks().SetTables({Place(1, 9, 3), Place(2, 5, -1), Place(3, 5, -1), Place(4, 3, -1), Place(5, 3, 3, -1)},
                      {TaskRow(11, 1, 116, 1), TaskRow(12, 1, 116, 1), TaskRow(21, 2, 118, 100), TaskRow(31, 3, 118, 500), TaskRow(41, 4, 101, 3, -1),
                       TaskRow(51, 5, 117, 1)});
    Open(FestivalTest::Row(1));
    for (int expected : {12, 11}) {
        FinishChapter();
        ClaimAndMoveOn(1);
        EXPECT_EQ(ConfigOf(1), expected) << "the last row is followed by the first";
    }
    // dailyMax 3 holds for the whole server day: the new task keeps the finish time, so the tick keeps
    // the day's count, and the third finish of the day stops the placement.
    const TaskPlacementInfo* r = Tasks().GetTaskPlacementInfoByPlacementId(1);
    EXPECT_EQ(r->dayCount, 2);
    EXPECT_NE(r->lastFinishTime, engine::DateTime());
    Tasks().RefreshTask();
    EXPECT_EQ(Tasks().GetTaskPlacementInfoByPlacementId(1)->dayCount, 2) << "the day's count survives the tick";
    FinishChapter();
    ClaimAndMoveOn(1);
    EXPECT_EQ(Tasks().GetTaskPlacementInfoByPlacementId(1)->dayCount, 3);
    EXPECT_FALSE(Tasks().CheckCanStartTask(1));
    EXPECT_EQ(ConfigOf(1), 11) << "the claimed task waits for the next day";
}

TEST_F(FestivalTasksTest, ButterflyRowsFollowTheSeasonsTimeLeftAndItsCloseWithdrawsThem) {
    butterflyHours = 23;
    Open(FestivalTest::Row(1));
    EXPECT_EQ(Tasks().Offered(4).size(), 1u) << "a butterfly row of 24 h is not offered with 23 h left";
    butterflyHours = 30;
    Tasks().InitPlacementTask(true);
    ASSERT_EQ(Tasks().Offered(4).size(), 1u) << "on offer, it takes the fallback row's place";
    EXPECT_EQ(Tasks().Offered(4)[0]->taskId, 42);
    Tasks().RefreshTask();
    EXPECT_EQ(ConfigOf(4), 42) << "the fallback task left the offer and was replaced";
    // Held by placement 4, it stays with less than its stop hour left (the tick tests with 0 hours).
    butterflyHours = 2;
    Tasks().OnTimer();
    EXPECT_EQ(ConfigOf(4), 42);

    reports->rows.clear();
    butterflyHours.reset();
    EventDispatcher::TriggerEvent<EventKey::E_ActivityTaskClose>(static_cast<int32_t>(113));
    ASSERT_FALSE(reports->rows.empty());
    EXPECT_EQ(reports->rows[0].event, 3);
    EXPECT_EQ(reports->rows[0].place, 4);
    EXPECT_EQ(reports->rows[0].taskId, 42);
    EXPECT_EQ(ConfigOf(4), 41) << "the fallback row comes back";
}

TEST_F(FestivalTasksTest, AFinishedUnclaimedActivityTaskStaysWhenItsActivityCloses) {
    butterflyHours = 30;
    Tasks().SetTables({Place(1, 3, -1), Place(2, 5, 1), Place(3, 5, -1), Place(4, 3, -1), Place(5, 3, 3, -1)},
                      {TaskRow(11, 1, 116, 1), TaskRow(21, 2, 118, 100), TaskRow(31, 3, 118, 500), TaskRow(42, 4, 113, 1, 24), TaskRow(51, 5, 117, 1)});
    Open(FestivalTest::Row(1));
    ASSERT_EQ(ConfigOf(4), 42);
    EventDispatcher::TriggerEvent<EventKey::E_ButterflyHatchDone>();
    ASSERT_TRUE(Tasks().IsFinishedUnclaimed(4));
    EventDispatcher::TriggerEvent<EventKey::E_ActivityTaskClose>(static_cast<int32_t>(113));
    EXPECT_TRUE(Tasks().IsFinishedUnclaimed(4)) << "kept to be claimed";
}

// The achievements and the championship as the festival asks them.
struct MedalTasks : AchievementsApi::Absent {
    std::optional<double> hours;
    std::optional<double> MedalTaskHoursLeft() override { return hours; }
};
struct Championship : CompetitionApi::Absent {
    bool open = false;
    int64_t seconds = 0;
    bool IsSystemOpened() override { return open; }
    int64_t GetLeftTime2Ending() override { return seconds; }
};

TEST_F(FestivalTasksTest, MedalAndChampionshipRowsFollowTheirFeaturesTimeLeftAndCountTheirEvents) {
    FestivalTaskManager::SetActivityHours(nullptr);
    auto medals = std::make_shared<MedalTasks>();
    auto champ = std::make_shared<Championship>();
    AchievementsApi::Install(medals);
    CompetitionApi::Install(champ);
    Tasks().SetTables({Place(1, 3, -1), Place(2, 5, 1), Place(3, 5, -1), Place(4, 5, -1), Place(5, 3, 3, -1)},
                      {TaskRow(11, 1, 116, 1), TaskRow(21, 2, 118, 100), TaskRow(31, 3, 118, 500), TaskRow(41, 4, 101, 3, -1),
                       TaskRow(44, 4, 114, 2, 24, 25), TaskRow(45, 4, 115, 3, 24, 30), TaskRow(51, 5, 117, 1)});
    // A medal task with 23 h left and a closed championship, then one open with 23 h left: neither offered.
    medals->hours = 23;
    champ->seconds = 23 * 3600;
    Open(FestivalTest::Row(1));
    EXPECT_EQ(ConfigOf(4), 41);
    champ->open = true;
    Tasks().InitPlacementTask(true);
    ASSERT_EQ(Tasks().Offered(4).size(), 1u);

    medals->hours = 30;
    champ->seconds = 48 * 3600;
    Tasks().OnTimer();
    ASSERT_EQ(Tasks().Offered(4).size(), 2u) << "both on offer, in place of the fallback row";
    EXPECT_EQ(ConfigOf(4), 44);
    EventDispatcher::TriggerEvent<EventKey::E_AchievementGetMedal>();
    EventDispatcher::TriggerEvent<EventKey::E_AchievementGetMedal>();
    ASSERT_TRUE(Tasks().IsFinishedUnclaimed(4));
    EXPECT_EQ(ClaimAndMoveOn(4), 25);
    ASSERT_EQ(ConfigOf(4), 45);
    EventDispatcher::TriggerEvent<EventKey::E_ChampionGetScore>(static_cast<int32_t>(2));
    EXPECT_EQ(Tasks().GetTaskPlacementInfoByPlacementId(4)->progress, 2) << "one count per star";
    // Held, it stays with less than its stop hour left; the championship's settlement withdraws it.
    champ->seconds = 3600;
    Tasks().OnTimer();
    EXPECT_EQ(ConfigOf(4), 45);
    reports->rows.clear();
    champ->open = false;
    EventDispatcher::TriggerEvent<EventKey::E_ActivityTaskClose>(static_cast<int32_t>(115));
    ASSERT_FALSE(reports->rows.empty());
    EXPECT_EQ(reports->rows[0].event, 3);
    EXPECT_EQ(reports->rows[0].taskId, 45);
    EXPECT_EQ(ConfigOf(4), 44) << "the medal row, still on offer, comes next";
}

TEST_F(FestivalTasksTest, AClaimPaysOnceAndIsSavedBeforeTheTokens) {
    Open(FestivalTest::Row(1));
    EXPECT_EQ(Tasks().ClaimTask(1), 0) << "an unfinished task pays nothing";
    FinishChapter();
    const int before = Bingo().GetTokenHold(kToken);
    // The grant finds the claim already saved.
    std::optional<bool> savedAtGrant;
    ItemGrantTable::RegisterKind(ItemType::Bingo_Token, [&savedAtGrant](const ItemGrant& g) {
        const auto saved = PlacementsFromJson(DataManager::Instance()->GetStringOrPrefs(FestivalTaskManager::kCurrentActiveKey, ""));
        savedAtGrant = saved && (*saved)[0] && (*saved)[0]->claimed;
        BingoGameDataManager::Instance()->GainToken(g.id, g.count);
    });
    EXPECT_EQ(Tasks().ClaimTask(1), 10);
    EXPECT_EQ(savedAtGrant, std::optional<bool>(true));
    EXPECT_EQ(Bingo().GetTokenHold(kToken), before + 10);
    // The claim event repeated: nothing more.
    EventDispatcher::TriggerEvent<EventKey::E_BingoTaskItemClaimed>(static_cast<int32_t>(1));
    EXPECT_EQ(Tasks().ClaimTask(1), 0);
    EXPECT_EQ(Bingo().GetTokenHold(kToken), before + 10);
    ASSERT_FALSE(reports->rows.empty());
    EXPECT_EQ(reports->rows.back().event, 2);
    EXPECT_EQ(reports->rows.back().tokens, 10);
}

TEST_F(FestivalTasksTest, ANewFestivalStartsThePlacementsAfreshAndUnreadableSavesReadAsNone) {
    Open(FestivalTest::Row(1));
    FinishChapter();
    Tasks().ClaimTask(1);
    FestivalOpenManager::Instance()->onCloseActivity(1);
    EXPECT_FALSE(Tasks().festivalTaskIsOpen);
    Open(FestivalTest::Row(2, "2026/01/12 00:00:00", "2026/01/20 00:00:00"));
    EXPECT_EQ(DataManager::Instance()->GetIntOrPrefs(FestivalTaskManager::kRecordIdKey, -1), 2);
    EXPECT_EQ(Tasks().GetTaskPlacementInfoByPlacementId(1)->stage, 0);
    EXPECT_FALSE(PlacementsFromJson("{not json"));
    EXPECT_FALSE(PlacementsFromJson(""));
    EXPECT_FALSE(Tasks().LoadSyncData("[1,2"));
    EXPECT_EQ(Tasks().GetTaskPlacementInfoByPlacementId(1)->configTaskId, 11) << "a refused copy changes nothing";
}

TEST_F(FestivalTasksTest, TheTaskTutorialSkipsTheAdvertTaskAndNeverOffersStepTwoFirst) {
    Open(FestivalTest::Row(1));
    Bingo().SetGuideStepOrder({1});
    Bingo().RecordGuideStepFinished(1);
    ASSERT_TRUE(Bingo().IsGuideFinished());
    Bingo().RecordAccomplishLevel();
    DataManager& data = Archive();
    // Only the advert task finished: neither step.
    EventDispatcher::TriggerEvent<EventKey::E_ADVideoGetReward>(AdAddress::FestivalTaskAd);
    ASSERT_TRUE(Tasks().IsFinishedUnclaimed(5));
    EXPECT_FALSE(Tasks().TryGuideStepTwo(nullptr));
    EXPECT_FALSE(Tasks().TryGuideStepOne(nullptr));
    EXPECT_TRUE(data.GetBool(FestivalTaskManager::kGuideStepOneKey, true));
    // A finished level task: step two still waits for step one, which is offered once.
    FinishChapter();
    EXPECT_FALSE(Tasks().TryGuideStepTwo(nullptr)) << "not before step one";
    EXPECT_TRUE(Tasks().TryGuideStepOne(nullptr));
    EXPECT_FALSE(data.GetBool(FestivalTaskManager::kGuideStepOneKey, true));
    EXPECT_NE(std::find(cloudTask.begin(), cloudTask.end(), std::make_pair(std::string("taskGuideStep"), nlohmann::json(1))),
              cloudTask.end());
    EXPECT_FALSE(Tasks().TryGuideStepOne(nullptr)) << "once";
    EXPECT_TRUE(Tasks().TryGuideStepTwo(nullptr));
    EXPECT_TRUE(data.GetBool(FestivalTaskManager::kGuideStepTwoKey, true)) << "cleared by the pop-up's tap only";
}

TEST(FestivalEntranceBadge, CountsTasksCheckInAndSpins) {
    struct Case {
        int tasks;
        bool checkIn;
        int tokens;
        int consume;
        int count;
        std::string text;
    };
    for (const Case& c : {Case{0, false, 27, 10, 2, "2"}, Case{2, true, 10, 10, 4, "4"}, Case{0, false, 9, 10, 0, "0"},
                          Case{49, true, 1000, 10, 150, "99+"}, Case{0, false, 990, 10, 99, "99"}}) {
        const int n = FestivalEntrance::BadgeCount(c.tasks, c.checkIn, c.tokens, c.consume);
        EXPECT_EQ(n, c.count) << c.tasks << " " << c.tokens;
        EXPECT_EQ(FestivalEntrance::BadgeText(n), c.text);
    }
}

TEST(FestivalTaskPage, RowsSortByStatePercentRewardCountdownAndPlacement) {
    std::vector<OrderParam> rows = {
        {2, 10, 1, 0.5f, 2},  // running, half
        {1, 10, 2, 1.0f, 2},  // claimable, small reward
        {1, 20, 3, 1.0f, 2},  // claimable, larger reward
        {3, 30, 4, 1.0f, 2},  // claimed, no countdown
        {3, 30, 5, 1.0f, 1},  // claimed, countdown
        {2, 10, 6, 0.5f, 2},  // ties with the first: the lower placement first
    };
    EXPECT_EQ(SortTaskOrder(rows), (std::vector<size_t>{2, 1, 0, 5, 4, 3}));
}

// A claim killed at every kind of moment: the task is claimed and its tokens held together, once.
class FestivalTaskKillTest : public KillSweepTest<FestivalTasksTest> {
protected:
    void Start() {
        BingoConfigManager::Instance()->Init();
        Player().CurrentLevel = 40030;
        SetServerTime(Utc(2026, 1, 12, 10));
        BingoGameDataManager::SetCloudSink([](const BingoCloudUpdate&) {});
        SetUpTasks();
        Open(FestivalTest::Row(1));
    }
};

TEST_F(FestivalTaskKillTest, AClaimedTaskPaysItsTokensOnceWhereverTheGameIsKilled) {
    Open(FestivalTest::Row(1));
    FinishChapter();
    ASSERT_TRUE(Tasks().IsFinished(1));
    const int tokens = Bingo().GetTokenHold(kToken);
    const int stage = Tasks().GetTaskPlacementInfoByPlacementId(1)->stage;
    Sweep({"festival-tasks", [this] { Start(); }, [this] { EXPECT_EQ(Tasks().ClaimTask(1), 10); }, [this] { Start(); },
           [&] {
               // The placement's count of claims: a start after the claim moves the placement on to
               // its next task, which is not claimed yet.
               const TaskPlacementInfo* r = Tasks().GetTaskPlacementInfoByPlacementId(1);
               const bool claimed = r && r->stage > stage;
               return KillTally{claimed ? 10 : 0, Bingo().GetTokenHold(kToken) - tokens};
           }});
}

}  // namespace
}  // namespace lexora::testing

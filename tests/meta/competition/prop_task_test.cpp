// The prop-consume task over the packaged goals (10002 x2 -> 10003 x2 -> 10011 x3, coin rewards):
// its start with a championship, the restart and the end while the game was closed, progress only for
// the goal's prop and capped, the reward paid once and the chain's end, the home page's announcement,
// the manager's own progress subscription, whole seconds on the server clock, and a reached goal paid
// when the championship ends; the play page's slider as a state machine.
#include <gtest/gtest.h>

#include "CompetitionFixture.h"
#include "app/items/ItemIds.h"
#include "app/items/RewardRecovery.h"
#include "app/core/EventDispatcher.h"
#include "meta/competition/PlayerPropTaskManager.h"
#include "meta/competition/UIConsumePropSlider.h"
#include "app/time/TimerManager.h"
#include "support/KillSweep.h"

using namespace lexora;
using lexora::testing::CompetitionTest;

namespace {

class PropTaskRows : public AnalyticsApi::Absent {
public:
    std::vector<std::string> rows;
    void PutPropConsumeTask(const PlayerPropTaskData& task, int propNum, int) override {
        rows.push_back(std::to_string(task.CurrentStageId) + ":" + std::to_string(task.CurrentStageProgress) + "/" +
                       std::to_string(propNum));
    }
};

class PropTaskTest : public CompetitionTest {
protected:
    PropTaskTest() {
        reports = std::make_shared<PropTaskRows>();
        AnalyticsApi::Install(reports);
        Player().PlayLevel = 40030;  // past the task's unlock level 40025
        Task().Init();
    }

    static PlayerPropTaskManager& Task() { return *PlayerPropTaskManager::Instance(); }
    static const PlayerPropTaskData& Row() { return *Task().PropTaskData(); }
    static void Use(int prop, int count = 1) { EventDispatcher::TriggerEvent<EventKey::E_PropTaskProgress>(prop, count); }
    // A championship of a day from now.
    static ChampionshipConfig Day(int id = kChamId) { return Config(id, T0 - 1000, T0 + kDay); }
    int Coins() { return Player().GetPropCount(kCoinItemId); }
    // The manager as the next start-up makes it, over the same archive.
    void Reload() {
        Task().Dispose();
        Task().Init();
    }

    std::shared_ptr<PropTaskRows> reports;
};

TEST_F(PropTaskTest, TheTaskStartsWithTheChampionshipRestartsWithItsTimeLeftAndEndsWhileClosed) {
    // Below the unlock level nothing starts.
    Player().PlayLevel = 40010;
    Task().StartPropTask(Day());
    EXPECT_TRUE(Row().FinishTime.empty());
    EXPECT_FALSE(Task().IsViewPropTaskBtn());

    Player().PlayLevel = 40030;
    bool shown = false;
    EventDispatcher::AddEventListener(EventKey::E_IsShowPropTaskBtn, Callback<bool>::Make([&shown](bool s) { shown = s; }));
    Task().StartPropTask(Day());
    EXPECT_TRUE(shown);
    EXPECT_EQ(Row().FinishTime, std::to_string(T0 + kDay));
    EXPECT_EQ(Row().CurrentStageId, 1);
    EXPECT_EQ(Row().ChamID, kChamId);
    EXPECT_EQ(Task().GetLeftTime2Ending(), kDay / 1000);
    EXPECT_TRUE(Task().IsListening());
    EXPECT_TRUE(Task().CountdownRunning());
    Use(10002);

    // A second start while a task is recorded changes nothing.
    Task().StartPropTask(Config(kChamId + 1, T0, T0 + 2 * kDay));
    EXPECT_EQ(Row().ChamID, kChamId);
    EXPECT_EQ(Row().CurrentStageProgress, 1);

    // A restart an hour later keeps the progress and the time left.
    SetTime(T0 + 3'600'000);
    Reload();
    EXPECT_EQ(Row().CurrentStageProgress, 1);
    EXPECT_EQ(Task().GetLeftTime2Ending(), kDay / 1000 - 3600);
    EXPECT_TRUE(Task().IsListening());
    EXPECT_TRUE(Task().IsViewPropTaskBtn());

    // The end passed while the game was closed: reset at load.
    SetTime(T0 + kDay + 1000);
    Reload();
    EXPECT_TRUE(Row().FinishTime.empty());
    EXPECT_EQ(Row().CurrentStageProgress, 0);
    EXPECT_FALSE(Task().IsListening());
    EXPECT_FALSE(Task().IsViewPropTaskBtn());
}

TEST_F(PropTaskTest, OnlyTheGoalsPropCountsCappedAtTheGoal) {
    Task().StartPropTask(Day());
    reports->rows.clear();
    Use(10003);
    Use(10011, 2);
    EXPECT_EQ(Row().CurrentStageProgress, 0);
    EXPECT_TRUE(reports->rows.empty()) << "another prop sends no report row";
    Use(10002);
    Use(10002);
    Use(10002);
    EXPECT_EQ(Row().CurrentStageProgress, 2);
    EXPECT_TRUE(Task().GetCurrentTaskIsComplete());
    EXPECT_EQ(reports->rows, (std::vector<std::string>{"1:1/2", "1:2/2", "1:2/2"}));
    // A large count is capped as well, and stored.
    Reload();
    EXPECT_EQ(Row().CurrentStageProgress, 2);
}

TEST_F(PropTaskTest, AnotherListenerOfTheProgressKeyDoesNotStopTheManagerCounting) {
    // A listener left by an earlier task's slider.
    int heard = 0;
    EventDispatcher::AddEventListener(EventKey::E_PropTaskProgress, Callback<int32_t, int32_t>::Make([&heard](int32_t, int32_t) { ++heard; }));
    Task().StartPropTask(Day());
    Use(10002);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Row().CurrentStageProgress, 1);
}

TEST_F(PropTaskTest, TheSecondsLeftAreWholeServerSecondsWithoutRounding) {
    // A float of the epoch seconds steps by 128 s; 37 s must read 37.
    Task().StartPropTask(Config(kChamId, T0 - 1000, T0 + 37'000));
    EXPECT_EQ(Task().GetLeftTime2Ending(), 37);
    SetTime(T0 + 36'000);
    EXPECT_EQ(Task().GetLeftTime2Ending(), 1);
    EXPECT_TRUE(Task().IsViewPropTaskBtn());
    SetTime(T0 + 37'000);
    EXPECT_EQ(Task().GetLeftTime2Ending(), 0);
    EXPECT_FALSE(Task().IsViewPropTaskBtn());
}

TEST_F(PropTaskTest, TheRewardPaysOnceTheChainMovesOnAndEnds) {
    Task().StartPropTask(Day());
    const int before = Coins();
    // Nothing to take before the goal is reached.
    Task().ReceiveAward(nullptr);
    EXPECT_EQ(Row().CurrentStageId, 1);
    Use(10002, 2);
    // Off the play page the reward page grants on its claim.
    Task().ReceiveAward(nullptr);
    EXPECT_TRUE(Task().receivingAward);
    EXPECT_EQ(Row().CurrentStageId, 2);
    EXPECT_EQ(Row().CurrentStageProgress, 0);
    Task().ReceiveAward(nullptr);  // the new goal is open: nothing more
    EXPECT_EQ(Row().CurrentStageId, 2);

    Use(10003, 2);
    Task().ReceiveAward(nullptr);
    EXPECT_EQ(Row().CurrentStageId, 3);
    Use(10011, 3);
    // The last goal (next id 0) ends the chain: no task until the next championship.
    Task().ReceiveAward(nullptr);
    EXPECT_TRUE(Row().FinishTime.empty());
    EXPECT_FALSE(Task().IsListening());
    EXPECT_FALSE(Task().IsViewPropTaskBtn());
    Use(10002);
    EXPECT_EQ(Row().CurrentStageProgress, 0);
    // The same championship made again (every start-up makes it) does not start the chain again; the
    // next one does.
    Task().StartPropTask(Day());
    EXPECT_TRUE(Row().FinishTime.empty());
    Task().StartPropTask(Day(kChamId + 1));
    EXPECT_FALSE(Row().FinishTime.empty());
    EXPECT_EQ(Row().CurrentStageId, 1);
    EXPECT_EQ(Coins(), before) << "the reward pages were not claimed";
}

TEST_F(PropTaskTest, AnUnknownNextIdEndsTheChainAndAStoredIdOfZeroReadsTheFirstGoal) {
    ChangeConfig("UPDATE PropConsumeTaskConfig SET nextTaskId = 99 WHERE Id = 1");
    Task().StartPropTask(Day());
    Use(10002, 2);
    Task().ReceiveAward(nullptr);
    EXPECT_TRUE(Row().FinishTime.empty());

    SQLite3Operate* db = Archive().LocalSQLite3Operate.get();
    ASSERT_TRUE(db->Exec("UPDATE PlayerPropTaskData SET CurrentStageId = 0, FinishTime = ?", {Value(std::to_string(T0 + kDay))}));
    Reload();
    auto goal = Task().GetCurrentProTaskConfig();
    ASSERT_TRUE(goal);
    EXPECT_EQ(goal->Id, 1);
    EXPECT_EQ(Row().CurrentStageId, 1);
}

TEST_F(PropTaskTest, TheHomePageAnnouncesEachReachedGoalOnceAndAgainAfterItClosed) {
    Task().StartPropTask(Day());
    EXPECT_FALSE(Task().CanUIHomeShowUIPropTask());
    Use(10002, 2);
    EXPECT_TRUE(Task().CanUIHomeShowUIPropTask());
    EXPECT_FALSE(Task().CanUIHomeShowUIPropTask());
    Task().ClearOldCurrentStageId();
    EXPECT_TRUE(Task().CanUIHomeShowUIPropTask());
}

TEST_F(PropTaskTest, AReachedGoalIsPaidOnceWhenTheChampionshipEnds) {
    struct Case {
        const char* name;
        bool whileClosed;
    };
    for (const Case& c : {Case{"countdown", false}, Case{"at the next start-up", true}}) {
        SCOPED_TRACE(c.name);
        SetTime(T0);
        Task().StartPropTask(Config(c.whileClosed ? 20 : 21, T0 - 1000, T0 + 10'000));
        Use(10002, 2);
        const int before = Coins();
        SetTime(T0 + 11'000);
        if (c.whileClosed) {
            Reload();
        } else {
            Task().PropTaskTimeEnd();
        }
        EXPECT_EQ(Coins(), before + 50);
        EXPECT_TRUE(Row().FinishTime.empty());
        Reload();
        EXPECT_EQ(Coins(), before + 50) << "paid once";
    }
}

TEST_F(PropTaskTest, TheCountdownEndsTheTaskOnTheServerClock) {
    Task().StartPropTask(Config(kChamId, T0 - 1000, T0 + 2'000));
    bool shown = true;
    EventDispatcher::AddEventListener(EventKey::E_IsShowPropTaskBtn, Callback<bool>::Make([&shown](bool s) { shown = s; }));
    SetTime(T0 + 2'000);
    // The timer's leg runs out on game time, then the server clock ends the task.
    for (int i = 0; i < 40 && Task().CountdownRunning(); ++i) TimerManager::Instance()->Tick(0.1f);
    EXPECT_FALSE(Task().CountdownRunning());
    EXPECT_FALSE(shown);
    EXPECT_TRUE(Row().FinishTime.empty());
}

TEST_F(PropTaskTest, TheSliderFillsForTheGoalsPropRestartsOnASecondUseAndMovesToTheNextGoal) {
    engine::GameObject* go = InstantiatePart("UI/Game/UIGameMenu.prefab.json", {"Panel", "ConsumePropSlider"});
    ASSERT_TRUE(go);
    UIConsumePropSlider* slider = go->GetComponent<UIConsumePropSlider>();
    ASSERT_TRUE(slider);
    // Without a task the slider stays hidden.
    slider->Init();
    EXPECT_FALSE(go->ActiveSelf());

    Task().StartPropTask(Day());
    slider->Init();
    ASSERT_TRUE(go->ActiveSelf());
    ASSERT_TRUE(slider->currentConfig);
    EXPECT_EQ(slider->currentConfig->propID, 10002);
    EXPECT_EQ(slider->AnchoredPosition(), slider->sliderSourcePos);
    EXPECT_EQ(slider->slider->TotalValue(), 2);

    // Another prop leaves it still; the goal's prop slides it in and fills it.
    Use(10003);
    EXPECT_FALSE(slider->Animating());
    Use(10002);
    EXPECT_TRUE(slider->Animating());
    EXPECT_EQ(slider->OldProgress(), 1);
    Frames(8, 0.1f);
    EXPECT_NE(slider->AnchoredPosition(), slider->sliderSourcePos);

    // A second use while it runs: back at rest with the progress reached, then animated from there.
    Use(10002);
    EXPECT_TRUE(slider->Animating());
    EXPECT_EQ(slider->AnchoredPosition(), slider->sliderSourcePos);
    EXPECT_FLOAT_EQ(slider->slider->CurrentValue(), 1);
    EXPECT_EQ(slider->OldProgress(), 0) << "a reached goal starts the next from 0";

    // The goal is reached: the reward is taken (off the play page, by the reward page), the next goal's
    // prop arrives and the slider sets itself up for it.
    for (int i = 0; i < 100 && slider->Animating(); ++i) Frames(1, 0.1f);
    EXPECT_FALSE(slider->Animating());
    EXPECT_EQ(Row().CurrentStageId, 2);
    ASSERT_TRUE(slider->currentConfig);
    EXPECT_EQ(slider->currentConfig->propID, 10003);
    EXPECT_EQ(slider->AnchoredPosition(), slider->sliderSourcePos);
    EXPECT_FLOAT_EQ(slider->slider->CurrentValue(), 0);
    EXPECT_TRUE(slider->gifts->ActiveSelf());
    EXPECT_FALSE(slider->IsShowingChestReward);

    // A destroyed slider has left the bus: a use reaches only the manager.
    engine::Destroy(go->Parent()->Parent());
    Frames(1);
    Use(10003);
    EXPECT_EQ(Row().CurrentStageProgress, 1);
}

}  // namespace


namespace {

class PropTaskKillTest : public lexora::testing::KillSweepTest<PropTaskTest> {};

// A reached goal's box taken off the play page, killed at every kind of moment: the next goal and the
// record of the box the reward page will grant are one transaction, and the next start pays the record.
TEST_F(PropTaskKillTest, AReachedGoalsBoxIsPaidOnceWhereverTheGameIsKilled) {
    Task().StartPropTask(Day());
    Use(10002, 2);
    const int before = Coins();
    auto start = [this] {
        Player().PlayLevel = 40030;
        Task().Init();
    };
    Sweep({"prop-task-box", start, [] { Task().ReceiveAward(nullptr); },
           [start] {
               start();
               // The home page's start-up pays what reward pages left owed.
               RewardRecovery::GrantPending();
           },
           [&] { return lexora::testing::KillTally{Row().CurrentStageId >= 2 ? 50 : 0, Coins() - before}; }});
}

}  // namespace

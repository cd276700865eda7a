// Head frames: the tasks derived from the rows, the milestone check, chips, whole-frame grants, wearing,
// the cloud merge, the release test, a damaged cache, the profile's frame order and the frame shop's
// prices, sale filter and one-step purchase.
#include <gtest/gtest.h>

#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "meta/profile/HeadFramePurchase.h"
#include "meta/profile/UIHeadFrameShop.h"
#include "meta/profile/UIProfile.h"
#include "support/EngineOnlyFixture.h"
#include "meta/profile/ProfileFixture.h"

namespace lexora::testing {
namespace {

// Feeds hand-built or packaged frame rows to the frame manager and checks the tasks, the stored
// text and the queued cloud fields that come out. Rows and counters go in before Init, which
// merges them with any cached tasks. Progress then arrives through the counters, chip grants or
// whole-frame grants, and an earned task moves from E_NotUnlocked to E_ToBeUnlocked, or straight
// to E_Selected when the whole frame is granted. The last tests hand that same task list to the
// profile page, the frame shop and the purchase code. A built row has no chip and no milestone
// until the test sets one.
HeadFrameConfig Row(int id, std::string frame, std::string chip = "-1", int chips = -1) {
    HeadFrameConfig row;
    row.Id = id;
    row.FrameID = std::move(frame);
    row.ChipID = std::move(chip);
    row.ChipSynthetiseNum = chips;
    row.UnlockDes = "83020";
    return row;
}

class HeadFrameTest : public ProfileTest {
protected:
    // The order matters: Init builds the tasks from the rows, so a test that needs a cached text
    // or a log capture sets it up before calling this.
    void Start(std::vector<HeadFrameConfig> rows) {
        FrameTasks().SetConfigRowsForTest(std::move(rows));
        FrameTasks().SetCountersForTest(counters);
        FrameTasks().Init();
    }
    // A missing id is recorded as a failure but does not stop the test, so the reference falls
    // back to one shared empty cell instead of a null dereference. The empty cell's default values
    // can make later checks in the same test fail as well; the first failure, which prints the id,
    // is the one to read.
    const TaskInfoCell& Task(const std::string& id) {
        const TaskInfoCell* t = FrameTasks().FindTask(id);
        EXPECT_NE(t, nullptr) << id;
        static TaskInfoCell none;
        return t ? *t : none;
    }
    // Start passes these on with their default values unless the test changed them first. A test
    // that changes them afterwards calls SetCountersForTest again before the next check.
    HeadFrameCounters counters;
};

TEST_F(HeadFrameTest, TasksAreDerivedFromTheRows) {
    HeadFrameConfig level = Row(3, "7003");
    level.LevelNum = 50;
    HeadFrameConfig several = Row(4, "7004");
    several.LoginDays = 7;
    several.MedalNum = 20;
    HeadFrameConfig chipAndLevel = Row(5, "7005", "700501", 3);
    chipAndLevel.LevelNum = 10;
    // The rows cover a plain chip frame, one milestone, two milestones, an id with padding and no
    // goal at all, and a chip together with a milestone.
    Start({Row(1, "7001", "700101", 3), level, several, Row(2, "007002 "), chipAndLevel});
    struct Case {
        const char* id;
        HeadFrameTaskType type;
        int target;
    };
    // When a row names several goals, one gives the task its type and target. 7004 asks for 7
    // login days and 20 medals and shows 20 medals; 7005 has 3 chips and level 10 and shows the
    // level. 7002 names no goal, so it becomes a chip task whose count of -1 is turned into a
    // target of 0.
    const Case cases[] = {{"7001", HeadFrameTaskType::E_CHIP, 3},
                          {"7003", HeadFrameTaskType::E_LEVELNUM, 50},
                          {"7004", HeadFrameTaskType::E_MEDALNUM, 20},
                          {"7002", HeadFrameTaskType::E_CHIP, 0},
                          {"7005", HeadFrameTaskType::E_LEVELNUM, 10}};
    // This has to be fatal, because a later check indexes the fourth task directly.
    ASSERT_EQ(FrameTasks().Tasks().size(), 5u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Task(c.id).taskType, c.type);
        EXPECT_EQ(Task(c.id).targetXNum, c.target);
        EXPECT_EQ(Task(c.id).taskState, HeadFrameTaskState::E_NotUnlocked);
    }
    EXPECT_EQ(FrameTasks().Tasks()[3].taskFrameId, "7002");  // table order, the id normalised
    // Building the tasks does not write the cache; a first start leaves no stored text behind.
    EXPECT_FALSE(UPlayerPrefs::HasKey(HeadFrameManager::kCacheKey));
}

TEST_F(HeadFrameTest, AStoredTaskKeepsItsStateTakesNewTargetsAndANewRowIsAppended) {
    // The cache holds one frame that still has a row, with an old target of 3 and no unlock time,
    // and one frame that has none. State 2 reads back as E_Unlocked and state 1 as E_ToBeUnlocked,
    // so these numbers are part of the stored format.
    UPlayerPrefs::SetString(HeadFrameManager::kCacheKey,
                            R"({"taskList":[{"taskFrameId":"7009","taskChipId":"000000","taskType":0,"taskState":2,"targetXNum":3,"unlockTime":0},)"
                            R"({"taskFrameId":"7777","taskState":1}]})");
    Start({Row(1, "7001", "700101", 3), Row(2, "7009", "000000", 5)});
    ASSERT_EQ(FrameTasks().Tasks().size(), 3u);
    // Cached tasks keep their places ahead of new ones: 7009, 7777, then 7001, although 7001 is
    // the first row of the table.
    EXPECT_EQ(FrameTasks().Tasks()[0].taskFrameId, "7009");
    EXPECT_EQ(Task("7009").taskState, HeadFrameTaskState::E_Unlocked);
    EXPECT_EQ(Task("7009").targetXNum, 5);
    // The chip id read back is the frame id followed by 01, though neither the cached task nor the
    // row holds that text.
    EXPECT_EQ(Task("7009").taskChipId, "700901");
    // A cached task that is already unlocked but has time 0 is given a time while loading; the
    // profile's frame order depends on that value.
    EXPECT_GT(Task("7009").unlockTime, 0);
    EXPECT_EQ(Task("7777").taskState, HeadFrameTaskState::E_ToBeUnlocked);  // its row is gone: kept
    EXPECT_EQ(FrameTasks().Tasks()[2].taskFrameId, "7001");
}

TEST_F(HeadFrameTest, ADamagedCacheGivesTheDefaultsWithOneLine) {
    // The array is never closed, so the text does not parse.
    UPlayerPrefs::SetString(HeadFrameManager::kCacheKey, "[1,2");
    // The capture has to exist before Start, since the cache is read, and the line logged, inside
    // Init.
    LogCapture log;
    Start({Row(1, "7001", "700101", 3)});
    EXPECT_EQ(log.Count("HeadFrameArchiveCache is not a JSON object"), 1u);
    ASSERT_EQ(FrameTasks().Tasks().size(), 1u);
    EXPECT_EQ(Task("7001").taskState, HeadFrameTaskState::E_NotUnlocked);
}

// A frame with several milestones needs all of them. 7002 has 9 of 7 login days but 0 of 100
// points, so it stays locked throughout, while 7001 goes from 49 to 50 of 50 and is earned.
TEST_F(HeadFrameTest, TheCheckEarnsAMilestoneWhenEveryCounterReachesItsTargetAndSavesOnlyOnAChange) {
    HeadFrameConfig level = Row(1, "7001");
    level.LevelNum = 50;
    HeadFrameConfig both = Row(2, "7002");
    both.LoginDays = 7;
    both.TourScore = 100;
    Start({level, both, Row(3, "7003", "700301", 3)});
    counters.levels = 49;
    counters.loginDays = 9;
    FrameTasks().SetCountersForTest(counters);
    // The first check goes through the event and the later ones call CheckTask directly, so the
    // manager's subscription is covered as well.
    EventDispatcher::TriggerEvent<EventKey::E_HeadFrameCheckTask>();
    EXPECT_EQ(Task("7001").completeXnum, 49);
    EXPECT_EQ(Task("7001").taskState, HeadFrameTaskState::E_NotUnlocked);
    // Progress moved to 49 here without a save; a new count alone is not a change worth storing.
    EXPECT_EQ(FrameTasks().SaveCount(), 0);

    counters.levels = 50;
    FrameTasks().SetCountersForTest(counters);
    FrameTasks().CheckTask();
    EXPECT_EQ(Task("7001").taskState, HeadFrameTaskState::E_ToBeUnlocked);
    EXPECT_GT(Task("7001").unlockTime, 0);
    EXPECT_EQ(Task("7002").taskState, HeadFrameTaskState::E_NotUnlocked);  // the score is still 0
    // The count shown follows the score, which gives the task its type, and not the 9 login days.
    EXPECT_EQ(Task("7002").completeXnum, 0);
    EXPECT_EQ(FrameTasks().SaveCount(), 1);
    EXPECT_TRUE(FrameTasks().HasTobeUnlockFrame());
    FrameTasks().CheckTask();
    // A second check with the same counters finds 7001 already earned, so neither the save count
    // nor the cloud queue grows.
    EXPECT_EQ(FrameTasks().SaveCount(), 1);
    EXPECT_EQ(CloudField("HeadFrameJson").size(), 1u);
}

TEST_F(HeadFrameTest, FinishingTheMainLevelThatReachesTheTargetEarnsThePackagedLevelFrame) {
    FrameTasks().Init();  // the packaged frames with the game's own counters: 500003 needs 50 levels
    // Pins how the level id maps to the level number: 40050 is level 51, so 40049 is level 50 with
    // 49 levels finished, one short of the target.
    Player().CurrentLevel = 40050;
    ASSERT_EQ(CommonMethod::GetLatestLevelNumber(), 51);
    Player().CurrentLevel = 40049;
    EventDispatcher::TriggerEvent<EventKey::E_HeadFrameCheckTask>();
    EXPECT_EQ(Task("500003").taskState, HeadFrameTaskState::E_NotUnlocked);
    EXPECT_EQ(Task("500003").completeXnum, 49);
    Player().CurrentLevel = 40050;
    // The test fires no event here; finishing the level has to lead to the frame check by itself.
    Player().CurrentLevelFinished();
    EXPECT_EQ(Task("500003").taskState, HeadFrameTaskState::E_ToBeUnlocked);
    // The search is for one exact run of text, so it also fixes the key order and the numeric type
    // and state in the stored form.
    EXPECT_NE(UPlayerPrefs::GetString(HeadFrameManager::kCacheKey, "").find(R"("taskFrameId":"500003","taskChipId":"-1","taskType":1,"taskState":1)"),
              std::string::npos);
}

TEST_F(HeadFrameTest, ChipsTwoAndTwoOfThreeEarnTheFrame) {
    Start({Row(1, "7001", "700101", 3)});
    FrameTasks().ChipTask("7001", 2);
    EXPECT_EQ(FrameTasks().GetLeftNumByFrameID("7001"), 1);
    FrameTasks().ChipTask("7001", 2);
    // The raw count keeps the surplus, 2 + 2 = 4 for a target of 3. The getters below cap it, so
    // the number left is 0 and not -1, and the completed number is 3.
    EXPECT_EQ(Task("7001").completeXnum, 4);
    EXPECT_EQ(Task("7001").taskState, HeadFrameTaskState::E_ToBeUnlocked);
    EXPECT_EQ(FrameTasks().GetLeftNumByFrameID("7001"), 0);
    EXPECT_EQ(FrameTasks().GetCompleteNumByFrameID("7001"), 3);
    EXPECT_EQ(FrameTasks().GetTargetNumByFrameID("7001"), 3);
}

TEST_F(HeadFrameTest, WholeFrameGrantsCompleteAChipFrameAndEarnAMilestoneFrameAndWearThem) {
    HeadFrameConfig level = Row(2, "7002");
    level.LevelNum = 500;
    Start({Row(1, "7001", "700101", 3), level});
    int refreshes = 0;
    auto counter = Callback<>::Make([&] { ++refreshes; });
    EventDispatcher::AddEventListener(EventKey::E_RefreshHeadFrameIcon, counter);
    // One chip is already held, to show that the whole-frame grant fills the count up to 3 and
    // does not add 3 to make 4.
    FrameTasks().ChipTask("7001", 1);
    FrameTasks().GrantWholeFrame("7001");
    EXPECT_EQ(Task("7001").completeXnum, 3);
    EXPECT_EQ(Task("7001").taskState, HeadFrameTaskState::E_Selected);
    EXPECT_EQ(DataManager::Instance()->GetString(HeadFrameManager::kWornKey, ""), "7001");
    // Only the grant that changes the worn frame refreshes the icon; the chip before it fires
    // nothing.
    EXPECT_EQ(refreshes, 1);
    // A reward naming a milestone frame earns it too (and the worn frame moves to it).
    FrameTasks().GrantWholeFrame("7002");
    EXPECT_EQ(Task("7002").taskState, HeadFrameTaskState::E_Selected);
    EXPECT_EQ(Task("7001").taskState, HeadFrameTaskState::E_Unlocked);
    EXPECT_EQ(DataManager::Instance()->GetString(HeadFrameManager::kWornKey, ""), "7002");
    // Wearing only takes an earned frame not yet shown.
    FrameTasks().WearHeadFrame("7001");
    EXPECT_EQ(Task("7001").taskState, HeadFrameTaskState::E_Unlocked);
    // The callback captures a local variable by reference, so it must be removed before the test
    // returns.
    EventDispatcher::RemoveEventListener(EventKey::E_RefreshHeadFrameIcon, counter);
}

TEST_F(HeadFrameTest, TheCloudStateWinsPerFrameAndNamesTheWornFrame) {
    Start({Row(1, "7001", "700101", 1), Row(2, "7002", "700201", 1), Row(3, "7003", "700301", 1)});
    FrameTasks().GrantWholeFrame("7001");
    FrameTasks().GrantWholeFrame("7002");  // B worn here
    ASSERT_EQ(Task("7002").taskState, HeadFrameTaskState::E_Selected);
    // The cloud text swaps the two states, 3 for worn and 2 for unlocked, and leaves 7003 out. A
    // frame that is left out keeps its local state.
    UPlayerPrefs::SetString(HeadFrameManager::kCloudFormKey,
                            R"({"taskList":[{"taskFrameId":"7001","taskState":3,"unlockTime":5},{"taskFrameId":"7002","taskState":2,"unlockTime":6}]})");
    // The merge runs on this event and reads the cloud form then, so the text has to be stored
    // first.
    EventDispatcher::TriggerEvent<EventKey::E_FIREBASE_SYNC_SUCCESS>();
    EXPECT_EQ(Task("7001").taskState, HeadFrameTaskState::E_Selected);
    EXPECT_EQ(Task("7002").taskState, HeadFrameTaskState::E_Unlocked);
    EXPECT_EQ(Task("7003").taskState, HeadFrameTaskState::E_NotUnlocked);
    EXPECT_EQ(DataManager::Instance()->GetString(HeadFrameManager::kWornKey, ""), "7001");
    EXPECT_NE(Task("7001").unlockTime, 5);  // unlock times stay local
}

TEST_F(HeadFrameTest, ReleaseTest) {
    HeadFrameConfig past = Row(1, "7001", "700101", 3), future = Row(2, "7002", "700201", 3), bad = Row(3, "7003", "700301", 3);
    // Start times are accepted with slashes and unpadded numbers as well as with dashes. The clock
    // stands at 15 January 2027, between these two dates.
    past.StartTime = "2026/6/1 00:00:00";
    future.StartTime = "2027-02-01 00:00:00";
    bad.StartTime = "soon";
    Start({past, future, bad, Row(4, "7004", "700401", 3)});
    LogCapture log;
    EXPECT_TRUE(FrameTasks().IsHeadFrameOpen("7001"));
    EXPECT_FALSE(FrameTasks().IsHeadFrameOpen("7002"));
    // An unreadable start time counts as released and leaves a log line naming the frame and the
    // text. A row without a start time is also open, while an id without a task is not.
    EXPECT_TRUE(FrameTasks().IsHeadFrameOpen("7003"));
    EXPECT_TRUE(log.Contains("The configured time is wrong, FrameID: 7003,soon"));
    EXPECT_TRUE(FrameTasks().IsHeadFrameOpen("7004"));
    EXPECT_FALSE(FrameTasks().IsHeadFrameOpen("9999"));
    // One hour past the start of 7002. No new Init follows, so the release is worked out against
    // the clock at each call.
    SetServerTime(Utc(2027, 2, 1, 1));
    EXPECT_TRUE(FrameTasks().IsHeadFrameOpen("7002"));
}

TEST_F(HeadFrameTest, TheProfileSortsEarnedFramesFirstLaterUnlocksFirstThenByRow) {
    std::vector<TaskInfoCell> tasks(4);
    tasks[0].taskFrameId = "a";
    tasks[0].sortId = 1;
    tasks[1].taskFrameId = "b";
    tasks[1].sortId = 2;
    tasks[1].taskState = HeadFrameTaskState::E_Unlocked;
    tasks[1].unlockTime = 10;
    tasks[2].taskFrameId = "c";
    tasks[2].sortId = 3;
    tasks[2].taskState = HeadFrameTaskState::E_Selected;
    tasks[2].unlockTime = 20;
    tasks[3].taskFrameId = "d";
    tasks[3].sortId = 0;
    UIProfile::SortFrames(tasks);
    std::vector<std::string> order;
    for (const auto& t : tasks) order.push_back(t.taskFrameId);
    // c and b are earned and go by unlock time, 20 before 10; d and a are not and go by sortId, 0
    // before 1.
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "d", "a"}));
}

// The profile's wheel frame hint: shown with the frame's picture only while the wheel's stage is open, its
// chip names a frame that still lacks a chip and the frame's picture loads.
TEST_F(HeadFrameTest, TheWheelFrameHintShowsAnUnfinishedFrameOfTheOpenWheelsChip) {
    struct Wheel : ProfileWheelApi::Absent {
        bool open = true;
        int chip = 500101;
        bool IsOpenStage() override { return open; }
        int ChipID() override { return chip; }
    };
    // Frame 500001 has a picture in the game's assets, 7002 none.
    Start({Row(1, "500001", "500101", 3), Row(2, "7002", "700201", 3), Row(3, "500002", "500102", 3)});
    // Completes 500002, so that its chip 500102 serves as the case of a frame that lacks nothing.
    FrameTasks().ChipTask("500002", 3);
    struct Case {
        const char* what;
        bool installed, open;
        int chip;
        bool shown;
    };
    // Each case but the last breaks a single condition of the last one, so a failure points to the
    // check that was lost.
    for (const Case& c : {
             Case{"no wheel", false, true, 500101, false},
             Case{"stage not open", true, false, 500101, false},
             Case{"no chip", true, true, -1, false},
             Case{"frame complete", true, true, 500102, false},
             Case{"no picture", true, true, 700201, false},
             Case{"not a frame chip", true, true, 10010, false},
             Case{"shown", true, true, 500101, true},
         }) {
        Wheel wheel;
        wheel.open = c.open;
        wheel.chip = c.chip;
        ProfileWheelApi::Absent none;
        // Both choices are bound by reference to the base type, so the overrides of the chosen
        // wheel are the ones asked.
        ProfileWheelApi& asked = c.installed ? static_cast<ProfileWheelApi&>(wheel) : none;
        EXPECT_EQ(UIProfile::WheelFrameHintPicture(asked, FrameTasks()) != nullptr, c.shown) << c.what;
    }
    // The wheel answers the profile once the features are registered; without a current wheel there is
    // no hint.
    ASSERT_TRUE(ProfileWheelApi::Installed());
    EXPECT_FALSE(ProfileWheelApi::Current().IsOpenStage());
    EXPECT_EQ(UIProfile::WheelFrameHintPicture(ProfileWheelApi::Current(), FrameTasks()), nullptr);
}

TEST_F(HeadFrameTest, TheShopSellsReleasedUnearnedChipFramesOncePerFrame) {
    // The row ids run against the table order: 7001 is listed first with ids 5 and 6, 7002 later
    // with id 2. The row without a start time passes the release test but is still kept out of the
    // shop.
    HeadFrameConfig a = Row(5, "7001", "700101", 5), dup = Row(6, "7001", "700101", 5), later = Row(2, "7002", "700201", 3),
                    future = Row(3, "7003", "700301", 3), never = Row(4, "7004", "700401", 3), milestone = Row(1, "7005");
    milestone.LevelNum = 20;
    for (HeadFrameConfig* r : {&a, &dup, &later, &milestone}) r->StartTime = "2026/1/1 00:00:00";
    future.StartTime = "2030/1/1 00:00:00";
    Start({a, dup, later, future, never, milestone});
    std::vector<std::string> sale;
    for (const TaskInfoCell* t : UIHeadFrameShop::FramesOnSale(FrameTasks())) sale.push_back(t->taskFrameId);
    // Sorted by row id, 2 before 5, and the doubled 7001 appears once. 7003 is not released yet,
    // 7004 has no start time and 7005 is earned by level, not chips.
    EXPECT_EQ(sale, (std::vector<std::string>{"7002", "7001"}));
    FrameTasks().GrantWholeFrame("7002");
    sale.clear();
    for (const TaskInfoCell* t : UIHeadFrameShop::FramesOnSale(FrameTasks())) sale.push_back(t->taskFrameId);
    EXPECT_EQ(sale, std::vector<std::string>{"7001"});
}

TEST_F(HeadFrameTest, APurchaseTakesTheCoinsAndGrantsTheChipsInOneStep) {
    FrameTasks().SetCountersForTest(counters);
    FrameTasks().Init();  // the packaged frames: 500001 needs 3 chips (500101)
    FrameTasks().ChipTask("500001", 1);
    Player().AddProp(10015, 299);
    // 299 coins against a price of 300: the purchase is refused and the balance stays whole. One
    // more coin makes the exact price, which is enough and leaves 0.
    EXPECT_FALSE(HeadFramePurchase::Buy(500101, 2, 300));
    EXPECT_EQ(Player().GetFrameGold(), 299);
    Player().AddProp(10015, 1);
    EXPECT_TRUE(HeadFramePurchase::Buy(500101, 2, 300));
    EXPECT_EQ(Player().GetFrameGold(), 0);
    // One chip held plus two bought make the three that 500001 needs.
    EXPECT_EQ(Task("500001").taskState, HeadFrameTaskState::E_ToBeUnlocked);
    EXPECT_EQ(DataManager::Instance()->GetString(HeadFramePurchase::kPendingKey, "x"), "");
}

TEST_F(HeadFrameTest, APurchaseNotedBeforeAKillIsGrantedAtTheNextStartOnce) {
    FrameTasks().SetCountersForTest(counters);
    FrameTasks().Init();
    // The state a kill leaves between the debit and the grant.
    DataManager::Instance()->SetString(HeadFramePurchase::kPendingKey, "500101&3");
    InitHeadFrameManager();
    EXPECT_EQ(Task("500001").taskState, HeadFrameTaskState::E_ToBeUnlocked);
    EXPECT_EQ(DataManager::Instance()->GetString(HeadFramePurchase::kPendingKey, "x"), "");
    // A second start must find the note cleared. The raw count is not capped at the target, so it
    // would show chips granted twice.
    InitHeadFrameManager();
    EXPECT_EQ(Task("500001").completeXnum, 3);
}

}  // namespace
}  // namespace lexora::testing

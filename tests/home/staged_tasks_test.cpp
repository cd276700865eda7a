// Staged tasks over the packaged task conditions: the stage grammar, counting stage by stage, the
// stored records across restarts, removal, snapshots and descriptions.
#include <gtest/gtest.h>

#include <limits>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "support/PackagedDataFixture.h"
#include "framework/tasks/EventTriggerBase.h"
#include "framework/tasks/EventTriggerManager.h"
#include "framework/tasks/TaskDescriptionTool.h"
#include "framework/tasks/TaskManager.h"
#include "app/core/FindWordParam.h"

namespace lexora::testing {
namespace {

// Doubles as the open bound: the expectations use it for a stage text with no usable entry, for a
// stage past the last one, and as the stage count of an endless task.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int kLetters = 37;  // FindWordWithLetter in main and daily levels, answers and bonus words
constexpr int kGold = 118;    // GetGold

// The log capture is a member, so each test starts with an empty log and messages pile up until
// Clear() is called. A test may therefore run several failing calls first and look for their
// messages afterwards.
class TasksTest : public PackagedDataTest {
protected:
    TaskManager& Tasks() { return *TaskManager::Instance(); }
    // A missing record and an empty one both read as "". The fields are score, shown score, event
    // parameters and stage text: "10&0&37-e&5" is score 10, shown 0, condition 37 with parameter
    // e, and one bound of 5.
    std::string Record(int id) { return Archive().GetString(TaskBase::RecordKey(id), ""); }
    // An answer with an 'a' in the current main level.
    static void FindWordWithA() { EventDispatcher::TriggerEvent<EventKey::FindWord>(FindWordParam("cat", WordType::Answer, false, true)); }
    // The event parameters are null, so these tests reach the stage grammar and arithmetic without
    // a condition behind them.
    static TaskParams Stages(const std::string& text) { return TaskParams(nullptr, text); }
    LogCapture log;
};

TEST_F(TasksTest, StageTextsGiveTheirBounds) {
    struct Case {
        std::string text;
        std::vector<int32_t> bounds;
        int32_t endlessStep;
        std::string error;
    };
    // Commas separate entries. "first;last;step" is a run that includes its end only if a step
    // lands on it: 1;10;3 gives 1, 4, 7, 10, but 1;9;3 stops at 7. "first;;step" adds one bound
    // and sets the endless step. A bad entry is dropped and the rest are kept; if nothing is left,
    // the single bound is the int maximum. A zero among good entries goes without an error, while
    // a lone zero logs one.
    const std::vector<Case> cases = {
        {"5,0,10", {5, 10}, 0, ""},
        {"0", {kMax}, 0, "TaskStagesString is invalid!"},
        {"", {kMax}, 0, "TaskStagesString is null!"},
        {"1;10;3", {1, 4, 7, 10}, 0, ""},
        {"1;9;3", {1, 4, 7}, 0, ""},
        {"3;x", {kMax}, 0, "GetForLoopStages format invalid!"},
        {"2,3;x,6", {2, 6}, 0, "GetForLoopStages format invalid!"},
        {"1;2;3;4,8", {8}, 0, "GetForLoopStages format invalid!"},
        {"10;;5", {10}, 5, ""},
        {"10;;5,20", {10, 20}, 5, ""},  // the endless step's place in the list does not matter
        {"9,3,3", {9, 3, 3}, 0, ""},    // not sorted, duplicates kept
        {" 4 ,x", {4}, 0, "TryParseInt failed! string: x"},
        // A step below 1 would loop for ever: refused.
        {"1;10;0", {kMax}, 0, "GetForLoopStages format invalid!"},
        {"1;10;-2,7", {7}, 0, "GetForLoopStages format invalid!"},
        // Near the int maximum the run stops at its end instead of wrapping round.
        {"2147483640;2147483647;5", {2147483640, 2147483645}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        // Without this, an error logged by an earlier row could satisfy a later row's check, or
        // fail a row that expects a clean log.
        log.Clear();
        TaskParams params = Stages(c.text);
        EXPECT_EQ(params.mTaskStages, c.bounds);
        EXPECT_EQ(params.mEndlessStep, c.endlessStep);
        if (c.error.empty()) {
            EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
        } else {
            EXPECT_TRUE(log.Contains(c.error));
        }
    }
}

TEST_F(TasksTest, StageArithmetic) {
    const TaskParams two = Stages("2,5");
    EXPECT_EQ(two.StagesCount(), 2);
    // The lower bound of a stage is the upper bound of the one before it, so stage -1 has to
    // answer 0 for stage 0 to start there.
    EXPECT_EQ(two.GetStageMax(-1), 0);
    EXPECT_EQ(two.GetStageMin(0), 0);
    EXPECT_EQ(two.GetStageMax(1), 5);
    EXPECT_EQ(two.GetStageMin(1), 2);
    EXPECT_EQ(two.GetStageMax(2), kMax);
    // A score that reaches a bound belongs to the next stage: with bounds 2 and 5, score 1 is
    // stage 0 and score 2 is stage 1. Scores past the last bound stay in the last stage, and
    // negative ones fall to stage 0 with a log entry.
    EXPECT_EQ(two.GetStage(1), 0);
    EXPECT_EQ(two.GetStage(2), 1);
    EXPECT_EQ(two.GetStage(9), 1);
    EXPECT_EQ(two.GetStage(-3), 0);
    EXPECT_TRUE(log.Contains("GetStage: score < 0 ? —— -3"));

    const TaskParams endless = Stages("10;;5");
    EXPECT_EQ(endless.StagesCount(), kMax);
    // Past the listed bounds each stage adds the endless step: 10, then 10 + 5, then 10 + 2 * 5.
    EXPECT_EQ((std::vector<int32_t>{endless.GetStageMax(0), endless.GetStageMax(1), endless.GetStageMax(2)}),
              (std::vector<int32_t>{10, 15, 20}));
    // Unlike in the finite list, reaching the first bound does not leave stage 0 here. The results
    // match (score - 10) / 5 rounded down: 14 gives 0 and 20 gives 2.
    EXPECT_EQ(endless.GetStage(10), 0);
    EXPECT_EQ(endless.GetStage(14), 0);
    EXPECT_EQ(endless.GetStage(20), 2);
    // 10 + 5 * (kMax - 1) does not fit in 32 bits, so the sum has to be capped rather than wrap to
    // a negative bound.
    EXPECT_EQ(endless.GetStageMax(kMax - 1), kMax);  // far stages stay at the int maximum
}

TEST_F(TasksTest, ATaskAdvancesOneStagePerEventAndCompletesInItsLastStage) {
    struct Case {
        std::string stages;
        int events;
        std::vector<std::pair<int, int>> scoreAndStage;  // after each event
    };
    // With "5,5" the fifth event passes the first bound but moves one stage only, although the
    // second bound is met as well. In both rows the sixth event changes nothing, because the score
    // stops at the last bound.
    const std::vector<Case> cases = {
        {"2,5", 6, {{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 1}}},
        {"5,5", 6, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stages);
        const int id = Tasks().StartTask(kLetters, "a", c.stages);
        TaskBase* task = Tasks().GetTask(id);
        for (int i = 0; i < c.events; ++i) {
            FindWordWithA();
            const TaskData data = task->GetTaskData(false);
            EXPECT_EQ(std::make_pair(data.score, data.currentStage), c.scoreAndStage[static_cast<size_t>(i)]) << "event " << i + 1;
        }
        EXPECT_TRUE(task->IsTaskCompleted());
        Tasks().RemoveTask(id);
    }
    // Once complete the tasks stopped listening: the shared trigger has stopped.
    EXPECT_FALSE(EventTriggerManager::Instance()->GetTriggerBase(std::make_shared<EventParams>(kLetters, "a"))->Started());
}

TEST_F(TasksTest, ATaskCompleteWhenMadeNeverListensAndKeepsItsScore) {
    // The last two arguments are the starting score and the shown score, as the record below
    // confirms: 10 is already past the only bound, 5.
    const int id = Tasks().StartTask(kLetters, "e", "5", 10, 0);
    TaskBase* task = Tasks().GetTask(id);
    EXPECT_TRUE(task->IsTaskCompleted());
    // The lookup goes by condition and parameter, not by pointer, so freshly made parameters will
    // do. Null means that no trigger was created at all, whereas a task that completes while
    // listening leaves a stopped one behind.
    EXPECT_EQ(EventTriggerManager::Instance()->GetTriggerBase(std::make_shared<EventParams>(kLetters, "e")), nullptr);
    const TaskData data = task->GetTaskData(false);
    // A starting score above the last bound is kept as given, not cut down to 5.
    EXPECT_EQ(data.score, 10);
    EXPECT_EQ(data.currentStageMax, 5);
    EXPECT_EQ(Record(id), "10&0&37-e&5");
    // Its description still names its letters.
    EXPECT_EQ(task->GetDescription(), "Find 5 words containing e in main levels or daily levels");
}

TEST_F(TasksTest, PausedEventsAreLostAndPausingIsNotStored) {
    const int id = Tasks().StartTask(kLetters, "a", "3");
    TaskBase* task = Tasks().GetTask(id);
    task->PauseTask();
    FindWordWithA();
    EXPECT_EQ(task->GetTaskData(false).score, 0);
    EXPECT_TRUE(task->IsPause());
    RestartGame();
    Tasks().Init();
    // The task is fetched again because Init() builds the tasks from their stored records; the
    // pointer taken before the restart must not be used any more.
    TaskBase* loaded = Tasks().GetTask(id);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->IsPause());
    FindWordWithA();
    EXPECT_EQ(loaded->GetTaskData(false).score, 1);
}

TEST_F(TasksTest, ATaskCompletesAcrossARestartWithItsStoredRecord) {
    const int id = Tasks().StartTask(kLetters, "a,e", "1;10;3");
    EXPECT_EQ(id, 1);
    // Each id in the list is followed by its own separator, the last one too.
    EXPECT_EQ(Archive().GetString("AllTasksID", ""), "1&");
    EXPECT_EQ(Record(id), "0&0&37-a,e&1;10;3");
    // One listed letter in the word is enough: "cat" has an a but no e and still counts.
    for (int i = 0; i < 6; ++i) FindWordWithA();
    EXPECT_EQ(Record(id), "6&0&37-a,e&1;10;3");

    RestartGame();
    Tasks().Init();
    TaskBase* task = Tasks().GetTask(id);
    ASSERT_NE(task, nullptr);
    TaskData data = task->GetTaskData(false);
    EXPECT_EQ(data.score, 6);
    EXPECT_EQ(data.currentStage, 2);  // bounds 1, 4, 7, 10
    EXPECT_EQ(data.currentStageMax, 7);
    // Five more would make 11, but the task completes at its last bound, so the score ends at 10.
    for (int i = 0; i < 5; ++i) FindWordWithA();
    EXPECT_TRUE(task->IsTaskCompleted());
    // The shown score is still 0 here: GetTaskData(false) reads without marking anything as shown.
    EXPECT_EQ(Record(id), "10&0&37-a,e&1;10;3");

    // Shown: the shown score follows and is stored.
    data = task->GetTaskData(true);
    // The returned data still holds the old shown score, so the increases are 10 - 0 in score and
    // 3 - 0 in stages. The same call then moves the shown score up, which is why asking again
    // gives 0.
    EXPECT_EQ(data.increasedSocre(), 10);
    EXPECT_EQ(data.increasedStage(), 3);
    EXPECT_EQ(task->GetTaskData(true).increasedSocre(), 0);
    EXPECT_EQ(Record(id), "10&10&37-a,e&1;10;3");

    // Reloaded complete, it does not listen.
    RestartGame();
    Tasks().Init();
    EXPECT_TRUE(Tasks().GetTask(id)->IsTaskCompleted());
    FindWordWithA();
    EXPECT_EQ(Record(id), "10&10&37-a,e&1;10;3");
}

TEST_F(TasksTest, StoredRecordsRoundTripAndIdsContinueAfterARestart) {
    // The records are written straight into the archive before Init(), which reads them. The ids
    // leave a gap on purpose of the last check: a new task gets 6, not the free 3.
    Archive().SetString("AllTasksID", "1&2&5&");
    Archive().SetString("TaskData1", "2&0&37-a,e&5");
    Archive().SetString("TaskData2", "10&0&37-a,e&10;;5");
    Archive().SetString("TaskData5", "0&0&118-&100");
    Tasks().Init();
    EXPECT_EQ(Tasks().TaskCount(), 3u);
    TaskBase* first = Tasks().GetTask(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTaskData(false).score, 2);
    EXPECT_EQ(first->EventType(), EventType::FindWordWithLetter);
    EXPECT_EQ(first->GetTaskParams().eventParams->Serialize(), "37-a,e");
    EXPECT_EQ(Archive().GetString("TaskData1", ""), "2&0&37-a,e&5");  // loading writes nothing
    first->SaveToDisc();
    // Saving an unchanged task must give back the very same text, so that parsing and writing stay
    // inverse to each other.
    EXPECT_EQ(Archive().GetString("TaskData1", ""), "2&0&37-a,e&5");

    // An endless task stored at its first bound is in stage 0 and moves on at the next event.
    TaskBase* endless = Tasks().GetTask(2);
    EXPECT_EQ(endless->GetTaskData(false).currentStage, 0);
    EXPECT_EQ(endless->CurrentStageMax(), 10);
    // The event takes the score from 10 to 11, past the first bound, so the next bound is 10 + 5.
    FindWordWithA();
    EXPECT_EQ(endless->GetTaskData(false).currentStage, 1);
    EXPECT_EQ(endless->CurrentStageMax(), 15);

    EXPECT_EQ(Tasks().StartTask(kGold, "", "5"), 6);
    EXPECT_EQ(Archive().GetString("AllTasksID", ""), "1&2&5&6&");
}

TEST_F(TasksTest, MalformedRecordsAreSkippedWithTheirErrors) {
    // The list itself is malformed too: an empty entry, a repeated 1 and an x. Only record 1 is
    // well formed; 2 lacks its stage field, 3 the dash after the condition, and 4 a numeric
    // condition.
    Archive().SetString("AllTasksID", "1&&2&3&4&1&x&");
    Archive().SetString("TaskData1", "1&0&37-a&5");
    Archive().SetString("TaskData2", "1&0&37-a");
    Archive().SetString("TaskData3", "1&0&37a&5");
    Archive().SetString("TaskData4", "1&0&x-a&5");
    Tasks().Init();
    EXPECT_EQ(Tasks().TaskCount(), 1u);
    EXPECT_TRUE(log.Contains("LoadTask: saved task data invalid : 1&0&37-a"));
    EXPECT_TRUE(log.Contains("EventParams.Deserialize param invalid : 37a"));
    EXPECT_TRUE(log.Contains("EventParams.Deserialize param invalid : x-a"));
    EXPECT_TRUE(log.Contains("Already contains task with id 1"));
    // Id 0 is not in the list: it is what an entry that is not a number turns into.
    EXPECT_TRUE(log.Contains("LoadTask: saved task data IsNullOrEmpty -- ID -- 0"));
    EXPECT_EQ(Tasks().GetTask(9), nullptr);
    EXPECT_TRUE(log.Contains("GetTask: not contains id: 9"));
    Tasks().RemoveTask(9);
    EXPECT_TRUE(log.Contains("RemoveTask: not contains id: 9"));
    // Null parameters create no task, and -1 takes the place of an id.
    EXPECT_EQ(Tasks().StartTask(nullptr), -1);
}

TEST_F(TasksTest, ARemovedTaskIsForgottenAtTheNextStart) {
    const int kept = Tasks().StartTask(kLetters, "a", "5");
    const int removed = Tasks().StartTask(kLetters, "e", "5");
    Tasks().RemoveTask(removed);
    EXPECT_EQ(Archive().GetString("AllTasksID", ""), std::to_string(kept) + "&");
    EXPECT_EQ(Record(removed), "");
    // Ids are not reused within a run.
    const int next = Tasks().StartTask(kLetters, "i", "5");
    EXPECT_EQ(next, removed + 1);
    RestartGame();
    Tasks().Init();
    EXPECT_EQ(Tasks().TaskCount(), 2u);
    EXPECT_NE(Tasks().GetTask(kept), nullptr);
    EXPECT_NE(Tasks().GetTask(next), nullptr);
}

TEST_F(TasksTest, ATaskRemovedWhileItsTriggerFiresIsNotStoredAgain) {
    const int a = Tasks().StartTask(kGold, "", "100");
    const int b = Tasks().StartTask(kGold, "", "100");
    // Another listener of the same condition removes task b at the first coin.
    auto owner = Callback<int32_t>::Make([&](int32_t) {
        // The count check lets the removal happen once; a later firing would find one task and
        // leave it alone.
        if (Tasks().TaskCount() == 2) Tasks().RemoveTask(b);
    });
    // It listens to the same condition as both tasks, so the removal happens while the trigger is
    // still handing out the grant. Task a must still get its 3 coins, and b must not write its
    // record back.
    EventTriggerManager::Instance()->AddListener(kGold, "", owner);
    EventDispatcher::TriggerEvent<EventKey::E_GetGold>(int32_t(3));
    EXPECT_EQ(Record(a), "3&0&118-&100");
    EXPECT_EQ(Record(b), "");
    EXPECT_EQ(Archive().GetString("AllTasksID", ""), std::to_string(a) + "&");
}

TEST_F(TasksTest, ACoinGrantWritesEachTaskOnce) {
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(Tasks().StartTask(kGold, "", "1000,20000"));
    sqlite3* archive = Archive().LocalSQLite3Operate->Handle();
    // SQLite counts the rows inserted, updated or deleted through this connection since it was
    // opened, so the difference across the event is the number of rows written.
    const int before = sqlite3_total_changes(archive);
    EventDispatcher::TriggerEvent<EventKey::E_GetGold>(int32_t(10000));
    // Five tasks give five row changes; saving per coin would give thousands.
    EXPECT_EQ(sqlite3_total_changes(archive) - before, 5);
    for (int id : ids) EXPECT_EQ(Record(id), "10000&0&118-&1000,20000");
    // One stage per coin at most: the first bound passed, the second not yet.
    EXPECT_EQ(Tasks().GetTask(ids[0])->GetTaskData(false).currentStage, 1);
}

// A grant of many coins reaches each task in one call; the task counts it as that many single coins.
TEST_F(TasksTest, ACountedFiringCountsAsManySingleFirings) {
    struct Outcome {
        int32_t score, stage;
        bool complete;
        std::string record;
    };
    // Runs one task from start to removal. The outcome is copied first, since removal erases the
    // record, and the task must be gone before the next run or it would take that run's coins too.
    auto run = [&](const std::string& stages, const std::vector<int32_t>& grants) {
        const int id = Tasks().StartTask(kGold, "", stages);
        for (int32_t coins : grants) EventDispatcher::TriggerEvent<EventKey::E_GetGold>(coins);
        TaskBase* task = Tasks().GetTask(id);
        const TaskData data = task->GetTaskData(false);
        Outcome out{data.score, data.currentStage, task->IsTaskCompleted(), Record(id)};
        Tasks().RemoveTask(id);
        return out;
    };
    for (const std::string stages : {"5", "1;10;3", "9,3,3", "10;;5", "1000,20000"}) {
        // The larger grants run past the last bound of the short lists, where counting must stop,
        // and 2500 is the one that crosses the 1000 of the last list.
        for (int32_t coins : {1, 3, 7, 12, 25, 2500}) {
            SCOPED_TRACE(stages + " x " + std::to_string(coins));
            const Outcome once = run(stages, {coins});
            // The same coins as separate grants: for 7, seven grants of 1 against one grant of 7.
            // The records can be compared although the ids differ, because a record does not
            // contain its id.
            const Outcome single = run(stages, std::vector<int32_t>(static_cast<size_t>(coins), 1));
            EXPECT_EQ(once.score, single.score);
            EXPECT_EQ(once.stage, single.stage);
            EXPECT_EQ(once.complete, single.complete);
            EXPECT_EQ(once.record, single.record);
        }
    }
}

TEST_F(TasksTest, DescriptionsFillTheirPlaceholders) {
    const int id = Tasks().StartTask(kLetters, "a,e,i", "1,3");
    TaskBase* task = Tasks().GetTask(id);
    EXPECT_EQ(task->GetDescription(), "Find 1 word containing a, e or i in main levels or daily levels");
    // An explicit target replaces the bound of the current stage, and the plural follows it.
    EXPECT_EQ(task->GetDescription(3), "Find 3 words containing a, e or i in main levels or daily levels");
    // The id 777 leaves no trace in the text, neither a gap nor a stray "or".
    const int props = Tasks().StartTask(111, "10003,10002,777", "2");
    EXPECT_EQ(Tasks().GetTask(props)->GetDescription(), "Use Shuffle or Spyglass 2 times");
    const int words = Tasks().StartTask(104, "", "4");
    EXPECT_EQ(Tasks().GetTask(words)->GetDescription(), "Find 4 words in main levels or daily levels: answers or bonus words");
    // The bonus-word count of the condition takes its own plural, apart from the target's.
    for (auto [param, target, text] : {std::tuple{"1", "2", "Win 2 levels with 1 bonus word or more"},
                                        {"3", "1", "Win 1 level with 3 bonus words or more"}}) {
        const int bonus = Tasks().StartTask(1008, param, target);
        EXPECT_EQ(Tasks().GetTask(bonus)->GetDescription(), text);
    }
    EXPECT_EQ(TaskDescriptionTool::GetDescription(nullptr, 1), "");
    EXPECT_TRUE(log.Contains("TaskDescriptionTool.GetDescription: TaskParams is null!"));
    EXPECT_EQ(TaskDescriptionTool::GetLevelModeString(4 | 2), "endless levels or daily levels");
    // Bit 4 names the endless levels next to bit 2, but together with bit 1 the text names the
    // main levels alone.
    EXPECT_EQ(TaskDescriptionTool::GetLevelModeString(1 | 4), "main levels");
    EXPECT_EQ(TaskDescriptionTool::GetWordTypeString(2), "bonus words");
    EXPECT_EQ(TaskDescriptionTool::GetWordTypeString(0), "");
    // Commas join all but the last pair, which takes "or"; an empty list and a single entry get no
    // connector.
    EXPECT_EQ(TaskDescriptionTool::ConnectStrings({}), "");
    EXPECT_EQ(TaskDescriptionTool::ConnectStrings({"a"}), "a");
    EXPECT_EQ(TaskDescriptionTool::ConnectStrings({"a", "b", "c", "d"}), "a, b, c or d");
}

}  // namespace
}  // namespace lexora::testing

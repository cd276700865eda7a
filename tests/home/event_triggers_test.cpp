// The trigger kinds over the packaged conditions (one EventConfig row per kind): which event fires them
// how often and what they announce, shared triggers, subscription while listened to, level modes, and
// a level of the word game played to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "meta/daily/DailyApi.h"
#include "support/PackagedDataFixture.h"
#include "app/audio/AudioManager.h"
#include "app/core/AdAddress.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "framework/tasks/EventTriggerManager.h"
#include "framework/tasks/EventTriggers.h"
#include "framework/tasks/TaskManager.h"
#include "main/GameRoot.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/WordAnswer.h"

namespace lexora::testing {
namespace {

// The defaults describe a forward across answer, so a table row names just what differs from it:
// `Word("OWL", WordType::Answer, false, false)` is the same answer read downwards.
FindWordParam Word(const std::string& word, WordType type = WordType::Answer, bool reverse = false, bool horizontal = true) {
    return FindWordParam(word, type, reverse, horizontal);
}

// Sets the two counters the level-end conditions in these tests depend on; the other fields keep
// whatever a default FinishLevelParam holds. `Won(0, 2)` is a win with two wrong swipes.
FinishLevelParam Won(int bonusWords = 0, int wrongSwipes = 0) {
    FinishLevelParam param;
    param.findBounsCount = bonusWords;
    param.swipWrongTimes = wrongSwipes;
    return param;
}

// Overrides the one question the daily kind's cases turn on and inherits the rest from Absent. The
// test keeps its shared pointer after installing it, so flipping `today` changes the answer of the
// installed object.
struct FakeDailyLevels : DailyApi::Absent {
    bool today = true;
    bool IsPlayTodayLevel() override { return today; }
};

// Records the ids announced through E_AfterTaskTrigger next to the firings themselves, because the
// two differ: one announcement can stand for several firings, and some kinds fire without
// announcing.
class TriggersTest : public PackagedDataTest {
protected:
    // The callback writes into this fixture, so it is kept as a member: LevelPlayTest has to
    // register the same one again after its reset.
    TriggersTest() {
        announced = Callback<int32_t>::Make([this](int32_t id) { announcements.push_back(id); });
        EventDispatcher::AddEventListener(EventKey::E_AfterTaskTrigger, announced);
    }

    EventTriggerManager& Triggers() { return *EventTriggerManager::Instance(); }
    // Each call makes a new object. It can still be used to look up a running trigger, because the
    // manager finds triggers by the condition's content and not by the pointer.
    static std::shared_ptr<const EventParams> Condition(int id, const std::string& params) {
        return std::make_shared<const EventParams>(id, params);
    }
    // How often the condition fires while the action runs.
    int Fires(int id, const std::string& params, const std::function<void()>& action) {
        // Adds up the `times` argument rather than counting calls, so a single call with 3 and
        // three calls with 1 both give 3. A negative or zero total would show here as well.
        int fires = 0;
        auto counter = EventTriggerBase::Listener::Make([&](int32_t times) { fires += times; });
        Triggers().AddListener(id, params, counter);
        action();
        // The counter refers to the local `fires`, so it has to be taken out before the function
        // returns. This also leaves the condition without this listener for the next case in a
        // table.
        Triggers().RemoveListener(id, params, counter);
        return fires;
    }
    // The argument types are deduced and passed on to the dispatcher as they are, which is why the
    // tables write `int32_t(3)` and `std::string("2026/1/1")` instead of relying on a conversion.
    template <class... A>
    static std::function<void()> Raise(EventKey key, A... args) {
        // Captures by copy: the action runs long after the table row that built it, when the
        // temporaries passed to Raise are gone.
        return [=] { EventDispatcher::TriggerEventByKey(key, args...); };
    }

    // Holds the ids in the order they arrive, repeats included, so a test can check both which
    // kinds announced and how often.
    std::vector<int32_t> announcements;
    Callback<int32_t> announced;
    LogCapture log;
};

// One row per situation: raise one event, then compare the summed firings and the exact list of
// announcements. Most kinds appear with both a matching and a non-matching event, so a trigger
// that ignored its condition would fail.
TEST_F(TriggersTest, EachKindFiresOnItsEventAsOftenAsItsConditionSays) {
    auto daily = std::make_shared<FakeDailyLevels>();
    struct Case {
        const char* name;
        int condition;
        std::string params;
        std::function<void()> setUp;
        std::function<void()> action;
        int fires;
        std::vector<int32_t> announced;
    };
    // Taken once before the loop, since the daily rows overwrite PlayLevel and each case has to
    // start again from the current main level.
    const int32_t current = Player().CurrentLevel;
    // A daily case needs both parts: a daily level being played and a daily feature that answers.
    // The row that sets only PlayLevel shows that without the installed feature condition 112 does
    // not fire.
    auto playDaily = [this, daily] {
        Player().PlayLevel = 100001;
        DailyApi::Install(daily);
    };
    // The last column need not repeat the condition's id: 103, a win without a fault, announces
    // 101. Nor does it follow from the firings: 104 fires once and announces nothing, while 121
    // with zero cocoons fires 0 times and still announces. Conditions 115 and 118 stay silent when
    // the amount is zero or negative.
    const std::vector<Case> cases = {
        {"endless unlocked", 100, "", nullptr, Raise(EventKey::UnlockEndlessLevel), 1, {}},
        {"won level", 101, "", nullptr, Raise(EventKey::FinishLevel, Won()), 1, {101}},
        {"won with 3 bonus words, 2 found", 1008, "3", nullptr, Raise(EventKey::FinishLevel, Won(2)), 0, {}},
        {"won with 3 bonus words, 3 found", 1008, "3", nullptr, Raise(EventKey::FinishLevel, Won(3)), 1, {1008}},
        {"won with bonus words, no count", 1008, "", nullptr, Raise(EventKey::FinishLevel, Won(99)), 0, {}},
        {"won without a fault", 103, "", nullptr, Raise(EventKey::FinishLevel, Won(0, 0)), 1, {101}},
        {"won with a fault", 103, "", nullptr, Raise(EventKey::FinishLevel, Won(0, 2)), 0, {}},
        {"a bonus word", 104, "", nullptr, Raise(EventKey::FindWord, Word("OWL", WordType::Bonus)), 1, {}},
        {"an across answer", 105, "", nullptr, Raise(EventKey::FindWord, Word("OWL")), 1, {}},
        {"a down answer", 105, "", nullptr, Raise(EventKey::FindWord, Word("OWL", WordType::Answer, false, false)), 0, {}},
        {"an across bonus word", 105, "", nullptr, Raise(EventKey::FindWord, Word("OWL", WordType::Bonus)), 0, {}},
        {"a backward answer", 106, "", nullptr, Raise(EventKey::FindWord, Word("OWL", WordType::Answer, true)), 1, {}},
        {"a forward answer", 106, "", nullptr, Raise(EventKey::FindWord, Word("OWL")), 0, {}},
        {"a word with two letters", 37, "A,E", nullptr, Raise(EventKey::FindWord, Word("BEAR")), 1, {}},
        {"a word without", 37, "A,E", nullptr, Raise(EventKey::FindWord, Word("OWL")), 0, {}},
        {"letters compare by case", 37, "A,E", nullptr, Raise(EventKey::FindWord, Word("bear")), 0, {}},
        {"a longer letter item", 37, "EA", nullptr, Raise(EventKey::FindWord, Word("BEAR")), 1, {}},
        {"no letters", 37, "", nullptr, Raise(EventKey::FindWord, Word("BEAR")), 0, {}},
        {"starting with E", 108, "A,E", nullptr, Raise(EventKey::FindWord, Word("EGG")), 1, {}},
        {"starting with B", 108, "A,E", nullptr, Raise(EventKey::FindWord, Word("BAT")), 0, {}},
        {"ending with T", 109, "T", nullptr, Raise(EventKey::FindWord, Word("CAT")), 1, {}},
        {"not ending with T", 109, "T", nullptr, Raise(EventKey::FindWord, Word("TOP")), 0, {}},
        {"four letters", 110, "4", nullptr, Raise(EventKey::FindWord, Word("BEAR")), 1, {}},
        {"three letters", 110, "4", nullptr, Raise(EventKey::FindWord, Word("CAT")), 0, {}},
        {"no length", 110, "", nullptr, Raise(EventKey::FindWord, Word("CAT")), 0, {}},
        {"a listed prop", 111, "10003,10002", nullptr, Raise(EventKey::E_UseProp, int32_t(10003), int32_t(50)), 1, {}},
        {"another prop", 111, "10003", nullptr, Raise(EventKey::E_UseProp, int32_t(10011), int32_t(0)), 0, {}},
        {"today's daily level", 112, "", playDaily, Raise(EventKey::E_FinishDailyLevel, std::string("2026/1/1")), 1, {112}},
        {"an earlier daily level", 112, "", [playDaily, daily] { playDaily(); daily->today = false; },
         Raise(EventKey::E_FinishDailyLevel, std::string("2025/12/1")), 0, {}},
        {"a daily level without daily levels", 112, "", [this] { Player().PlayLevel = 100001; },
         Raise(EventKey::E_FinishDailyLevel, std::string("2026/1/1")), 0, {}},
        {"a hatch", 113, "", nullptr, Raise(EventKey::E_ButterflyHatchDone), 1, {113}},
        {"a medal", 114, "", nullptr, Raise(EventKey::E_AchievementGetMedal), 1, {114}},
        {"three stars", 115, "", nullptr, Raise(EventKey::E_ChampionGetScore, int32_t(3)), 3, {115}},
        {"no star", 115, "", nullptr, Raise(EventKey::E_ChampionGetScore, int32_t(0)), 0, {}},
        {"a chapter", 116, "", nullptr, Raise(EventKey::E_FinishChapter), 1, {116}},
        {"the festival task's video", 117, "", nullptr, Raise(EventKey::E_ADVideoGetReward, AdAddress::FestivalTaskAd), 1, {117}},
        {"another video", 117, "", nullptr, Raise(EventKey::E_ADVideoGetReward, AdAddress::doublewheel), 0, {}},
        {"ten coins", 118, "", nullptr, Raise(EventKey::E_GetGold, int32_t(10)), 10, {118}},
        {"coins taken", 118, "", nullptr, Raise(EventKey::E_GetGold, int32_t(-5)), 0, {}},
        {"no board at the level's end", 120, "", nullptr, Raise(EventKey::FinishLevel, Won()), 0, {}},
        {"two cocoons", 121, "", nullptr, Raise(EventKey::E_ButterflyGetCocoon, int32_t(2)), 2, {121}},
        {"no cocoon", 121, "", nullptr, Raise(EventKey::E_ButterflyGetCocoon, int32_t(0)), 0, {121}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what an earlier row's set-up may have left: the daily level, the installed daily
        // feature and the `today` answer. This has to come before `setUp`, which may set them
        // again.
        Player().PlayLevel = current;
        DailyApi::Install(nullptr);
        daily->today = true;
        announcements.clear();
        // Rows with nullptr hold an empty std::function, and calling one would throw.
        if (c.setUp) c.setUp();
        // The listener is attached only around the action, so nothing done by the set-up is
        // counted.
        EXPECT_EQ(Fires(c.condition, c.params, c.action), c.fires);
        EXPECT_EQ(announcements, c.announced);
    }
    // These three come from the rows with an empty parameter for 1008, 37 and 110. The log is
    // captured for the whole test, so checking after the loop is enough.
    EXPECT_TRUE(log.Contains("EventTrigger_PassLevelWithBonus: param invalid!"));
    EXPECT_TRUE(log.Contains("EventTrigger_FindWordWithLetter: param invalid!"));
    EXPECT_TRUE(log.Contains("EventTrigger_FindWordWithLength: param invalid!"));
}

// Condition 37 is limited to main and daily levels by its row. A main level counts only when it is
// the player's current one, so replaying an earlier level does not move a task forward.
TEST_F(TriggersTest, MainAndDailyCountInTheCurrentMainAndDailyLevelsOnly) {
    struct Case {
        int current, played;
        int fires;
    };
    const std::vector<Case> cases = {
        {40005, 40005, 1},    // the current main level
        {40005, 40002, 0},    // a replay
        {40005, 9000001, 0},  // endless
        {40005, 100001, 1},   // daily
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        Player().CurrentLevel = c.current;
        Player().PlayLevel = c.played;
        // "CAT" contains the wanted A in each case, which leaves the level as the only thing that
        // can change the result.
        EXPECT_EQ(Fires(37, "A", Raise(EventKey::FindWord, Word("CAT"))), c.fires);
    }
}

// Both tasks name the same id and parameters, so they listen to one trigger object; their targets
// differ and play no part in the sharing.
TEST_F(TriggersTest, TwoTasksOnOneConditionShareItsTriggerAndBothCountOneWord) {
    TaskManager& tasks = *TaskManager::Instance();
    const int first = tasks.StartTask(37, "a,e", "5");
    const int second = tasks.StartTask(37, "a,e", "1;10;3");
    // This finds the trigger the tasks started although the params object here is a new one: the
    // lookup goes by "37-a,e".
    EventTriggerBase* trigger = Triggers().GetTriggerBase(Condition(37, "a,e"));
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->ListenerCount(), 2u);
    // "tea" holds both listed letters but counts once per task: the condition asks whether the
    // word has one of the letters, not how many.
    EventDispatcher::TriggerEvent<EventKey::FindWord>(Word("tea"));
    EXPECT_EQ(tasks.GetTask(first)->GetTaskData(false).score, 1);
    EXPECT_EQ(tasks.GetTask(second)->GetTaskData(false).score, 1);
    // The record begins with the score and ends with the condition's key and the target as given
    // to StartTask, so `1&0&37-a,e&5` belongs to the task with target 5 after one word.
    EXPECT_EQ(Archive().GetString("TaskData1", ""), "1&0&37-a,e&5");
    EXPECT_EQ(Archive().GetString("TaskData2", ""), "1&0&37-a,e&1;10;3");
}

// The quick task reaches its target inside the firing and drops its listener while the trigger is
// still going through its list. The slow task, registered after it, must still be called in that
// same firing.
TEST_F(TriggersTest, ATaskThatCompletesDuringAFiringLeavesTheOthersTheirTurn) {
    TaskManager& tasks = *TaskManager::Instance();
    const int quick = tasks.StartTask(118, "", "1");
    const int slow = tasks.StartTask(118, "", "5");
    EventDispatcher::TriggerEvent<EventKey::E_GetGold>(int32_t(1));
    EXPECT_TRUE(tasks.GetTask(quick)->IsTaskCompleted());
    EXPECT_EQ(tasks.GetTask(slow)->GetTaskData(false).score, 1);
    // Only the slow task is left on the trigger; the completed one has unsubscribed itself.
    EXPECT_EQ(Triggers().GetTriggerBase(Condition(118, ""))->ListenerCount(), 1u);
    // Two more coins take the slow task from 1 to 3, while the completed one stays at its final
    // score of 1.
    EventDispatcher::TriggerEvent<EventKey::E_GetGold>(int32_t(2));
    EXPECT_EQ(tasks.GetTask(quick)->GetTaskData(false).score, 1);
    EXPECT_EQ(tasks.GetTask(slow)->GetTaskData(false).score, 3);
}

TEST_F(TriggersTest, ATriggerListensToItsEventOnlyWhileItHasListeners) {
    // Counts the subscriptions on the event bus itself, not the listeners of the trigger. An event
    // nobody ever subscribed to has no entry in the router, which is read as zero.
    auto busListeners = [] {
        const auto& router = EventDispatcher::TheRouter();
        auto it = router.find(EventKey::FindWord);
        return it == router.end() ? size_t(0) : it->second[0].Count();
    };
    int fires = 0;
    auto a = EventTriggerBase::Listener::Make([&](int32_t times) { fires += times; });
    // Weighted by ten so that the sum would tell which listener ran: one word would give 1 from
    // `a`, 10 from `b` and 11 from both.
    auto b = EventTriggerBase::Listener::Make([&](int32_t times) { fires += 10 * times; });
    Triggers().AddListener(104, "", a);
    Triggers().AddListener(104, "", b);
    // Two listeners, one subscription: the trigger takes the bus event once and passes it on to
    // its own list.
    EXPECT_EQ(busListeners(), 1u);
    Triggers().RemoveListener(104, "", a);
    Triggers().RemoveListener(104, "", b);
    EXPECT_EQ(busListeners(), 0u);
    EventDispatcher::TriggerEvent<EventKey::FindWord>(Word("OWL"));
    EXPECT_EQ(fires, 0);
    // Listened to again, it is subscribed once: each word counts once.
    Triggers().AddListener(104, "", a);
    EXPECT_EQ(busListeners(), 1u);
    EventDispatcher::TriggerEvent<EventKey::FindWord>(Word("OWL"));
    EXPECT_EQ(fires, 1);
    // The same listener twice is called twice; removing takes out one registration.
    Triggers().AddListener(104, "", a);
    EventDispatcher::TriggerEvent<EventKey::FindWord>(Word("OWL"));
    // The total was 1, and one word now reaches `a` through both registrations: 1 + 2 = 3. With
    // one registration removed, the next word adds 1 and gives 4.
    EXPECT_EQ(fires, 3);
    Triggers().RemoveListener(104, "", a);
    EventDispatcher::TriggerEvent<EventKey::FindWord>(Word("OWL"));
    EXPECT_EQ(fires, 4);
}

TEST_F(TriggersTest, ConditionsReadTheirRowAndSerialiseAsTheirKey) {
    const auto letters = Condition(37, "a,e");
    EXPECT_EQ(letters->eventType, EventType::FindWordWithLetter);
    // Level modes and word types are bit sets, so a row that names two of them reads as 1 | 2 = 3.
    EXPECT_EQ(letters->levelMode, 1 | 2);
    EXPECT_EQ(letters->wordType, 1 | 2);
    EXPECT_EQ(letters->descriptionFormatTextID, 96037);
    EXPECT_EQ(letters->Serialize(), "37-a,e");
    // The dash is written even when there are no parameters, which keeps the key in the form that
    // Deserialize can split.
    EXPECT_EQ(Condition(118, "")->Serialize(), "118-");

    // A missing row: the first kind, no parameters, the key "0-".
    const auto missing = Condition(9999, "x");
    EXPECT_TRUE(log.Contains("EventConfig not contains ID 9999"));
    EXPECT_EQ(missing->eventType, EventType::MasterTimes);
    EXPECT_EQ(missing->Serialize(), "0-");
    // The fallback kind is the one that fires when the endless levels unlock, so a condition with
    // an unknown id is not inert: it counts that event.
    EXPECT_EQ(Fires(9999, "x", Raise(EventKey::UnlockEndlessLevel)), 1);

    // The text is split at the dashes and the second piece is the parameter; what follows another
    // dash is lost, so "37-a-b" comes back as "37-a". Text without a dash gives no condition at
    // all.
    EXPECT_EQ(EventParams::Deserialize("37-a-b")->Serialize(), "37-a");
    EXPECT_EQ(EventParams::Deserialize(""), nullptr);
    EXPECT_TRUE(log.Contains("EventParams.Deserialize param IsNullOrEmpty"));
    EXPECT_EQ(EventParams::Deserialize("37"), nullptr);
    EXPECT_TRUE(log.Contains("EventParams.Deserialize param invalid : 37"));

    // Unknown names in a row are logged and count for nothing; an unknown kind never fires.
    ChangeConfig("INSERT INTO EventConfig VALUES (900, 4, 'Main,Mian', 'Answer', 0), (901, 99, '', '', 0)");
    // The row names Main and the unknown Mian: the known name keeps its bit, 1, and the other adds
    // nothing.
    EXPECT_EQ(Condition(900, "")->levelMode, 1);
    EXPECT_TRUE(log.Contains("EventParams: unknown levelMode Mian"));
    EXPECT_EQ(Fires(901, "", [] {
                  EventDispatcher::TriggerEvent<EventKey::FindWord>(Word("OWL"));
                  EventDispatcher::TriggerEvent<EventKey::FinishLevel>(Won());
                  EventDispatcher::TriggerEvent<EventKey::UnlockEndlessLevel>();
              }),
              0);
    EXPECT_TRUE(log.Contains("EventTriggerFactory.CreateEventTrigger: invalid eventType ——99"));
}

// Descriptions are given by the triggers in use, so a condition has to be listened to before it
// can be described. Requests the manager cannot serve end in a log line and an empty or null
// result.
TEST_F(TriggersTest, TheManagerDescribesParametersAndLogsWhatItLacks) {
    auto listener = EventTriggerBase::Listener::Make([](int32_t) {});
    Triggers().AddListener(37, "A,E,I", listener);
    Triggers().AddListener(111, "10002,10011", listener);
    // Items are joined with commas except the last, which gets "or": three letters give "A, E or
    // I", two props give "Spyglass or Hint" with the ids replaced by their names.
    EXPECT_EQ(Triggers().GetEventSpecificParamsDescription(Condition(37, "A,E,I")), "A, E or I");
    EXPECT_EQ(Triggers().GetEventSpecificParamsDescription(Condition(111, "10002,10011")), "Spyglass or Hint");
    EXPECT_EQ(Triggers().GetEventSpecificParamsDescription(Condition(104, "zz")), "");
    EXPECT_TRUE(log.Contains("EventTriggerManager.GetEventSpecificParamsDescription not contains event:  104-zz"));
    EXPECT_EQ(Triggers().GetEventSpecificParamsDescription(nullptr), "");
    EXPECT_TRUE(log.Contains("EventTriggerManager.GetEventSpecificParamsDescription param is null!"));
    Triggers().RemoveListener(104, "zz", listener);
    EXPECT_TRUE(log.Contains("EventTriggerManager.RemoveListener: not contains eventType ——104-zz"));
    Triggers().AddListener(nullptr, listener);
    EXPECT_TRUE(log.Contains("EventTriggerManager.AddListener param is null!"));
    Triggers().RemoveListener(nullptr, listener);
    EXPECT_TRUE(log.Contains("EventTriggerManager.RemoveListener param is null!"));
    // None of the failed calls above left a trigger behind: asking for a condition or removing
    // from it does not create one.
    EXPECT_EQ(Triggers().GetTriggerBase(Condition(104, "zz")), nullptr);
}

// A level of the word game played to its end: the found-word tasks count every answer, the level-end
// kinds count the level's found answers.
class LevelPlayTest : public TriggersTest {
protected:
    LevelPlayTest() {
        // The composition's one reset drops the managers and listeners started before it: the data and
        // the announcement listener start again after it.
        ComposeGame(Eng());
        DataManager::Instance()->Init();
        // Conditions limited to the main mode count only in the level that is both current and
        // played, so the two are made equal before the game starts.
        Player().PlayLevel = Player().CurrentLevel;
        EventDispatcher::AddEventListener(EventKey::E_AfterTaskTrigger, announced);
        ResourcesManager::Instance()->Init(10);
        AudioManager::Instance()->Init();
        // A new player goes straight into the first level.
        GameManager::Instance()->StartGame();
        // Two seconds at 60 frames each for the level to load and its board to appear; Board() is
        // meaningful only after that.
        Frames(120);
    }

    GameController* Board() { return GameSceneController::Instance()->GetGameController(); }

    // Hands the board every answer it can find, one at a time, as a swipe would.
    std::vector<std::string> FindEveryAnswer() {
        // Steps along x and y by orientation: 0 and 2 run along x forwards and backwards, 1 and 3
        // along y in the same way.
        static const int dx[] = {1, 0, -1, 0};
        static const int dy[] = {0, 1, 0, -1};
        std::vector<std::string> found;
        // Bounds the loop in case an answer is not accepted and the board keeps offering it.
        for (int guard = 0; guard < 30; ++guard) {
            // Searched afresh on each pass and only the first result used, because playing a word
            // changes the board and the other positions found may no longer hold.
            std::vector<WordAnswer> answers = Board()->FindAllAnswer();
            if (answers.empty()) break;
            const WordAnswer& a = answers.front();
            const int o = static_cast<int>(a.Orientation);
            GameController::CellList cells;
            // Walks from the word's first letter in its direction: a three-letter word at (4, 1)
            // with orientation 2 gives the cells (4, 1), (3, 1) and (2, 1), in reading order.
            for (int i = 0; i < static_cast<int>(a.Answer.size()); ++i) cells.push_back(Board()->GetCell(a.PosX + dx[o] * i, a.PosY + dy[o] * i));
            found.push_back(a.Answer);
            // The flags come from the orientation's number: even means along x, and 2 or more
            // means towards smaller coordinates. Orientation 3 therefore passes false and true.
            Board()->HandleAnswer(o % 2 == 0, o >= 2, cells, a.Answer);
            // Gives the board a second to finish with the word before it is searched again.
            Frames(60);
        }
        return found;
    }
};

TEST_F(LevelPlayTest, TheWordsAndTheWonLevelCountForTheirTasks) {
    ASSERT_NE(Board(), nullptr);
    TaskManager& tasks = *TaskManager::Instance();
    // The tasks have to start before the first word is played. Targets of 100 are out of reach
    // within the 30 passes of the loop, so the tasks stay open and their scores are plain counts.
    const int words = tasks.StartTask(104, "", "100");
    const int perAnswer = tasks.StartTask(120, "", "100");
    const int withG = tasks.StartTask(119, "G", "100");
    const int levels = tasks.StartTask(101, "", "5");
    const std::vector<std::string> answers = FindEveryAnswer();
    ASSERT_GE(answers.size(), 2u);
    const auto score = [&](int id) { return tasks.GetTask(id)->GetTaskData(false).score; };
    const int n = static_cast<int>(answers.size());
    // Counts answers that contain a G, not the letters: a word with two of them adds one.
    const int g = static_cast<int>(std::count_if(answers.begin(), answers.end(), [](const std::string& a) { return a.find('G') != std::string::npos; }));
    // Without such an answer the comparison for condition 119 would be 0 against 0 and prove
    // nothing.
    EXPECT_GE(g, 1);
    EXPECT_EQ(score(words), n);
    EXPECT_EQ(score(perAnswer), n);
    EXPECT_EQ(score(withG), g);
    EXPECT_EQ(score(levels), 1);
    // The level's end announces each kind once, after its firings.
    EXPECT_EQ(std::count(announcements.begin(), announcements.end(), 120), 1);
    EXPECT_EQ(std::count(announcements.begin(), announcements.end(), 119), 1);
    EXPECT_EQ(std::count(announcements.begin(), announcements.end(), 101), 1);
}

}  // namespace
}  // namespace lexora::testing

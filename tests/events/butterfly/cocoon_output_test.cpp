// The cocoons of word levels: how many a level carries, what a found answer adds to the level's
// record, and what the win grants, reports and mirrors; the counter's count-down step.
#include <gtest/gtest.h>

#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "events/butterfly/ButterflyFixture.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/TopCocoonCount.h"

namespace lexora::testing {
namespace {

// Follows a level's cocoons from found answers to the win by calling the scene manager directly,
// with no board played. Found answers add to LevelProgressData; a main level's win turns that
// record into eggs of the stored scene, a report row and a cloud write, then empties it. State
// carries over from call to call within a test, so the order of the calls matters. Two further
// tests cover the top counter: a hand-over of 0, and the length of its count-down step.
class CocoonOutputTest : public ButterflyTest {
protected:
    CocoonOutputTest() {
        // Each entry is the number of cells an event carried, not its cocoons: an answer with 2
        // cocoons on 3 cells records 3.
        EventDispatcher::AddEventListener(EventKey::E_ButterflyWordRewardCocoon,
                                          Callback<std::vector<Cell*>>::Make([this](const std::vector<Cell*>& cells) { flights.push_back(cells.size()); }));
        // Until this is called OnFoundWord collects nothing, so the tests that expect a record
        // depend on it.
        Scenes().CompleteFirstGenerateCocoon();
    }
    static FindWordParam Answer(int cocoons, size_t cells = 3) {
        FindWordParam p("WORD", WordType::Answer, false, true);
        p.hitCocoon = cocoons;
        // Null cells are enough here because the listener above takes only their number; a
        // listener that reads a cell could not be used with these answers.
        p.flyCocoonFromCells.assign(cells, nullptr);
        return p;
    }
    static FinishLevelParam Won(LevelMode mode = LevelMode::Main) {
        FinishLevelParam p;
        p.levelMode = mode;
        return p;
    }
    std::vector<size_t> flights;
};

TEST_F(CocoonOutputTest, TheOutputRowIsTheFirstThatHoldsTheLevelElseTheLast) {
    ChangeConfig("DELETE FROM ButterflyOutputConfig;"
                 "INSERT INTO ButterflyOutputConfig (Id, LevelNumStart, LevelNumEnd, answerNum4, answerNum20) VALUES"
                 " (1, 10, 20, 1, 0), (2, 15, 30, 2, 0), (3, 100, 200, 3, 9);");
    Rebuild();
    struct Case {
        int level, answers, cocoons;
    };
    // The rows' ranges meet the level less 40000. 40016 lies in both 10-20 and 15-30, and the
    // first gives 1; 40025 lies only in the second, which gives 2. 40005 and 40500 lie in none and
    // fall to the last row's 3. No answers give 0, and 25 answers use the column for 20.
    for (const Case& c : {Case{40005, 4, 3}, Case{40500, 4, 3}, Case{40016, 4, 1}, Case{40025, 4, 2}, Case{40016, 0, 0},
                          Case{40150, 20, 9}, Case{40150, 25, 9}}) {
        Player().CurrentLevel = c.level;
        EXPECT_EQ(Scenes().GetButterflyOutputCount(c.answers), c.cocoons) << c.level << " " << c.answers;
    }
}

TEST_F(CocoonOutputTest, FoundAnswersFillTheLevelsRecordAndTheWinGrantsIt) {
    Scenes().OnFoundWord(Answer(2));
    Scenes().OnFoundWord(Answer(0));
    Scenes().OnFoundWord(Answer(1, 4));
    EXPECT_EQ(flights, (std::vector<size_t>{3, 4})) << "one flight per answer that hit cocoons, with all its cells";
    EXPECT_EQ(Scenes().LevelProgressData.totalCocoonNum, 3);
    EXPECT_EQ(Scenes().LevelProgressData.activityId, 1);
    EXPECT_GT(Scenes().LevelProgressData.level, 0);
    // Another season's record is replaced, not added to.
    Scenes().LevelProgressData.activityId = 9;
    // The total becomes 2, not 3 + 2, because the record's activityId no longer matches the
    // running season; the next answer brings it to 3 for the win.
    Scenes().OnFoundWord(Answer(2));
    EXPECT_EQ(Scenes().LevelProgressData.totalCocoonNum, 2);
    Scenes().OnFoundWord(Answer(1));

    SetRecord(5, 0);
    cloud.clear();
    // The daily win must also leave the level's record in place, since the main win right after it
    // still grants the 3 cocoons: 5 + 3 = 8.
    Scenes().OnLevelSuccess(Won(LevelMode::Daily));
    EXPECT_EQ(Stored()->Egg, 5) << "a daily level grants nothing";
    Scenes().OnLevelSuccess(Won());
    EXPECT_EQ(Stored()->Egg, 8);
    EXPECT_TRUE(ButterFlyManager::Instance()->GetCocoon);
    // The finished level's figures stay readable in this second record after the live one is
    // emptied; level 0 marks the empty one.
    EXPECT_EQ(Scenes().LevelProgressDataOnLevelFinish.totalCocoonNum, 3);
    EXPECT_EQ(Scenes().LevelProgressData.level, 0);
    const int basic = Scenes().GetButterflyOutputCount(0);
    EXPECT_EQ(rows->rows, (std::vector<std::string>{"Cocoon 3 " + std::to_string(basic) + " 1 8"})) << "isGuide before any hatch";
    ASSERT_EQ(cloud.size(), 1u);
    EXPECT_EQ(cloud[0].path, "Butterflies/101/Egg");
    EXPECT_EQ(cloud[0].value, 8);

    // A win without hits grants, reports and marks nothing.
    rows->rows.clear();
    // The earlier win set this flag, so it is lowered first to show that a win without hits leaves
    // it alone.
    ButterFlyManager::Instance()->GetCocoon = false;
    Scenes().OnLevelSuccess(Won());
    EXPECT_TRUE(rows->rows.empty());
    EXPECT_FALSE(ButterFlyManager::Instance()->GetCocoon);
    // The season closed before the win: the level's cocoons are dropped.
    Scenes().OnFoundWord(Answer(2));
    // The answer is found while the season still runs and the win comes after it closes, so Egg
    // stays at 8 instead of reaching 10, yet the record is emptied all the same.
    Scenes().OnInActiveScene(kScene);
    Scenes().OnLevelSuccess(Won(LevelMode::Master));
    EXPECT_EQ(Stored()->Egg, 8);
    EXPECT_EQ(Scenes().LevelProgressData.level, 0);
}

TEST_F(CocoonOutputTest, NothingIsCollectedBeforeTheSeasonsFirstCocoonsOrOutsideNewLevels) {
    // Takes back what the constructor completed, so the same answer is first refused and would be
    // collected later.
    Scenes().ResetFirstGenerateCocoonStateOnStartNewActivity();
    Scenes().OnFoundWord(Answer(2));
    EXPECT_TRUE(flights.empty());
    Scenes().CompleteFirstGenerateCocoon();
    Player().PlayLevel = 40010;  // a replayed main level
    Scenes().OnFoundWord(Answer(2));
    EXPECT_TRUE(flights.empty());
    EXPECT_EQ(Scenes().LevelProgressData.totalCocoonNum, 0);
    // A level started afresh drops an abandoned level's record.
    Player().PlayLevel = 40030;
    // The answer comes before OnEnterLevel so that there is a record to drop.
    Scenes().OnFoundWord(Answer(2));
    Scenes().OnEnterLevel();
    EXPECT_EQ(Scenes().LevelProgressData.level, 0);
}

TEST_F(CocoonOutputTest, AHandOverOfNothingLetsTheLevelCompleteViewGoOn) {
    engine::GameObject* go = engine::GameObject::Create("Butterfly_TopCocoonCount");
    go->AddComponent<TopCocoonCount>();
    go->SetActive(true);
    UPlayerPrefs::SetInt(TopCocoonCount::kKey, 0);
    // Lowered first, so that a true value afterwards can only come from the event.
    ButterFlyManager::Instance()->CocoonAniDone = false;
    std::vector<int> handed;
    EventDispatcher::AddEventListener(EventKey::E_ButterflyGetCocoon, Callback<int32_t>::Make([&handed](int32_t n) { handed.push_back(n); }));
    EventDispatcher::TriggerEvent<EventKey::E_ButterflyGetRewardCocoon>(static_cast<int32_t>(0));
    EXPECT_TRUE(ButterFlyManager::Instance()->CocoonAniDone) << "the view does not wait for a hand-over that never starts";
    EXPECT_TRUE(handed.empty());
    engine::Destroy(go);
}

TEST(TopCocoonCountTest, TheCountDownRunsDownInAtMostTwoPointFourSeconds) {
    EXPECT_FLOAT_EQ(TopCocoonCount::CountDownStep(3), 0.1f);
    EXPECT_FLOAT_EQ(TopCocoonCount::CountDownStep(8), 0.1f);
    // 20 steps of 0.12 s make 2.4 s, while 8 steps of 0.1 s take only 0.8 s.
    EXPECT_FLOAT_EQ(TopCocoonCount::CountDownStep(20), 0.12f);
}

}  // namespace
}  // namespace lexora::testing

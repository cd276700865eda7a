// A word level from its start to its win: the success task for each kind of level (new main, daily,
// replay, endless), its waits, the input lock, the saves it clears; resuming a level after a restart;
// the collectibles an event lays on the answer letters; the validity of a save.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "analytics/BQAnalyReport.h"
#include "analytics/StatisticsUtils.h"
#include "app/startup/GameManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefsObject.h"
#include "engine/Random.h"
#include "word/EndlessLevelManager.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/LevelManager.h"
#include "word/LevelOutputData.h"
#include "word/MapData.h"
#include "word/WordGameData.h"
#include "word/ScriptedFeatures.h"
#include "word/ui/UiGameMenu.h"

namespace lexora::testing {
namespace {

class FlowTest : public BoardTest {
protected:
    FlowTest() { ListenForClears(); }
    void ListenForClears() {
        onClear_ = Callback<bool>::Make([this](bool v) { clears.push_back(v); });
        EventDispatcher::AddEventListener(EventKey::E_GameSuccessAndClearArchive, onClear_);
    }
    // Swipes readable answers until one answer is left (or none, when asked).
    void FindAnswers(bool all) {
        for (int guard = 0; guard < 40; ++guard) {
            std::vector<WordAnswer> readable = Board()->FindAllAnswer();
            ASSERT_FALSE(readable.empty());
            SwipeAnswer(readable.front());
            const size_t left = Scene()->CurrentLevelData->MapData->remainAnswers.size();
            if (left == 0 || (!all && left == 1)) return;
            Frames(50);  // an automatic shuffle ends
        }
        FAIL() << "the level did not end";
    }
    // Runs frames until the success task has ended.
    void UntilSucceeded() {
        for (int i = 0; i < 900 && Board()->isOnSucceed; ++i) Frames(1);
        ASSERT_FALSE(Board()->isOnSucceed);
    }
    // The player's current level, stored as a won level would store it.
    void MakeCurrent(int id) {
        DataManager::Player->CurrentLevel = id;
        DataManager::Instance()->UpdatePlayerData();
    }
    size_t Rows(const std::string& table) const {
        size_t n = 0;
        for (const auto& row : BQAnalyReport::Rows()) n += row.table == table;
        return n;
    }

    std::vector<bool> clears;

private:
    Callback<bool> onClear_;
};

TEST_F(FlowTest, EachKindOfLevelFinishesAsItsKindAsksAndGivesTheLockBack) {
    struct Kind {
        const char* name;
        int level;
        int current;           // the player's current main level
        bool endless;
        bool passRow;          // a "LevelPass" row is written
        std::vector<bool> clearEvent;
        bool normalSaveKept;   // the main save of another level survives
        int currentAfter;
    };
    const std::vector<Kind> kinds = {
        {"new_main", 40001, 40001, false, true, {true}, false, 40002},
        {"daily", 100001, 40001, false, true, {}, true, 40001},
        {"replay", 40001, 40005, false, false, {false}, false, 40005},
        {"endless", 9000001, 40499, true, true, {true}, false, 40499},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        MakeCurrent(k.current);
        DataManager::Player->AllCommonLevelFinish = k.endless;
        if (k.endless) EndlessLevelManager::Instance()->SetCurrentPlayLevel(k.level);
        const int endlessIndex = DataManager::Player->EndlessLevelIndex;
        GameController::continuousLevelNum = 3;
        UPlayerPrefs::SetString(ArchiveUtility::kNormalKey, "{\"levelNumber\":1}");
        StartLevel(k.level, false);
        SettleStart();
        EXPECT_EQ(GameController::continuousLevelNum, std::string(k.name) == "replay" ? 0 : 3);
        if (!k.normalSaveKept) UPlayerPrefs::SetString(ArchiveUtility::kNormalKey, "{\"levelNumber\":1}");
        FindAnswers(false);
        BQAnalyReport::Clear();
        clears.clear();
        Frames(90);  // the displays of the answers found so far end
        const int lock = LockCount();
        FindAnswers(true);
        EXPECT_EQ(LockCount(), lock + 1);  // the success task waits for the last answer's display
        UntilSucceeded();
        // A won daily level ends on the calendar, which holds the input through its finish animation.
        if (k.level == 100001) Frames(60 * 6);
        EXPECT_EQ(LockCount(), lock);
        EXPECT_EQ(Rows("LevelPass"), k.passRow ? 1u : 0u);
        EXPECT_EQ(clears, k.clearEvent);
        EXPECT_FALSE(UPlayerPrefs::HasKey(ArchiveUtility::kDailyKey) && k.level == 100001);
        EXPECT_EQ(UPlayerPrefs::HasKey(ArchiveUtility::kNormalKey), k.normalSaveKept);
        EXPECT_FALSE(UPlayerPrefs::HasKey(ArchiveUtility::kLevelOutputKey) && !k.normalSaveKept);
        EXPECT_EQ(DataManager::Player->CurrentLevel, k.currentAfter);
        if (k.endless) {
            EXPECT_EQ(EndlessLevelManager::Instance()->CurrentPlayLevel(), 0);
            EXPECT_EQ(DataManager::Player->EndlessLevelIndex, endlessIndex + 1);
        }
        Frames(120);  // the level-complete view stays until the next level starts
    }
}

TEST_F(FlowTest, AReplayIsLaidOutAfreshOnce) {
    // A small level's fresh board can come out as its packaged one by chance; a fixed draw keeps the
    // comparison meaningful.
    engine::Random::InitState(7);
    MakeCurrent(40005);
    StartLevel(40001, false);
    const MapData& played = *Scene()->CurrentLevelData->MapData;
    DataManager::Player->PlayLevel = 40001;
    MakeCurrent(40001);
    const std::unique_ptr<MapData> layout = WordGameData::LoadLevelMapData(Row(40001));
    EXPECT_EQ(played.OriMapString(), layout->OriMapString());
    EXPECT_NE(played.cellsData, layout->cellsData);
}

TEST_F(FlowTest, TheSuccessTaskWaitsForTheLastAnswersDisplayOnly) {
    MakeCurrent(40001);
    StartLevel(40001);
    SettleStart();
    Scene()->Succeed();
    EXPECT_EQ(LockCount(), 1);
    EventDispatcher::TriggerEvent<EventKey::E_AnswerFlyAndShowFinish>(std::string("CAT"), false);
    Frames(5);
    EXPECT_EQ(LockCount(), 1);
    EXPECT_EQ(DataManager::Player->CurrentLevel, 40001);
    EventDispatcher::TriggerEvent<EventKey::E_AnswerFlyAndShowFinish>(std::string("CAT"), true);
    Frames(2);
    EXPECT_EQ(DataManager::Player->CurrentLevel, 40002);
    // The level-complete view's sequence runs on the success task's hold, which it gives back at its end.
    EXPECT_EQ(LockCount(), 1);
    FinishWin();
    EXPECT_EQ(LockCount(), 0);

    // The next level's instant win ends the wait at once, and the butterfly's rewards are waited for
    // while it collects.
    PressNextLevel();
    ASSERT_EQ(Scene()->CurrentLevelData->LevelID(), 40002);
    bool flying = true;
    scripted::Butterfly& b = Scripted<scripted::Butterfly>();
    b.Collecting();
    b.rewardAnimFinished = [&] { return !flying; };
    SettleStart();
    Board()->Button_Success();
    Frames(5);
    EXPECT_EQ(LockCount(), 1);
    flying = false;
    Frames(2);
    EXPECT_EQ(DataManager::Player->CurrentLevel, 40003);
    FinishWin();
    EXPECT_EQ(LockCount(), 0);
}

TEST_F(FlowTest, ADisplayThatNeverReportsHoldsTheFinishTenSecondsAtMost) {
    MakeCurrent(40001);
    StartLevel(40001);
    SettleStart();
    Scene()->Succeed();
    Frames(9 * 60);
    EXPECT_EQ(LockCount(), 1);
    Frames(90);
    EXPECT_TRUE(log.Contains("the last answer's display did not end within 10 s"));
    EXPECT_EQ(DataManager::Player->CurrentLevel, 40002);
    FinishWin();
    EXPECT_EQ(LockCount(), 0);
}

TEST_F(FlowTest, TheWonLevelIsFollowedByTheNextOneOnThePageKeptOpen) {
    MakeCurrent(40001);
    StartLevel(40001);
    SettleStart();
    UiGameMenu* page = Page();
    FindAnswers(true);
    FinishWin();
    EXPECT_EQ(Scene()->CurrentLevelData->LevelID(), 40001);
    PressNextLevel();
    EXPECT_EQ(Scene()->CurrentLevelData->LevelID(), 40002);
    EXPECT_EQ(DataManager::Player->PlayLevel, 40002);
    EXPECT_EQ(Page(), page);
    EXPECT_EQ(LockCount(), 0);
    auto saved = ArchiveUtility::ParseArchive(UPlayerPrefs::GetString(ArchiveUtility::kNormalKey, ""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->levelNumber, 40002);
}

TEST_F(FlowTest, StartingTheLastTutorialLevelIsLoggedOncePerStart) {
    auto count = [] {
        const auto& e = StatisticsUtils::Instance()->customEvents;
        return std::count(e.begin(), e.end(), "fb_mobile_tutorial_completion");
    };
    const auto before = count();
    StartLevel(40019);
    StartLevel(40019);
    StartLevel(40018);
    EXPECT_EQ(count(), before + 2);
}

// A clock at the calendar's last moment (the server clock is kept inside its sane window, but a clock
// read from elsewhere may sit at the edge): the level still starts, its reminders are timed without
// leaving the calendar, and the board takes answers.
TEST_F(FlowTest, ALevelStartsOnAClockAtTheCalendarsEnd) {
    struct RestoreOffset {
        ~RestoreOffset() { TimeUtils::GM_Added_Seconds = 0; }
    } restore;
    TimeUtils::GM_Added_Seconds = int64_t{400'000} * 365 * 86400;
    ASSERT_EQ(GameManager::ServerTime().Ticks(), engine::DateTime::MaxValue().Ticks());
    LogCapture log;
    StartBoard({"CAT", "DOG"}, {"CAT", "DOG"});
    SettleStart();
    Frames(120);  // past both reminders' waits
    EXPECT_FALSE(log.Contains("out of range"));
    std::vector<WordAnswer> readable = Board()->FindAllAnswer();
    ASSERT_FALSE(readable.empty());
    SwipeAnswer(readable.front());
    EXPECT_EQ(Scene()->CurrentLevelData->MapData->remainAnswers.size(), 1u);
}

TEST_F(FlowTest, ARestartResumesTheFoundAnswersBeesAndHintLettersAndDiscardsAnotherLayout) {
    MakeCurrent(40003);
    StartLevel(40003);
    SettleStart();
    for (int i = 0; i < 2; ++i) {
        SwipeAnswer(Board()->FindAllAnswer().front());
        Frames(50);
    }
    const std::vector<std::string> found = Board()->FoundAnswerList();
    const std::vector<WordAnswer> bees = Board()->GetBeeAnswers(1);
    ASSERT_EQ(bees.size(), 1u);
    const WordAnswer hinted = Board()->FindAllAnswer().back();
    Board()->SetPromptActive(hinted.PosX, hinted.PosY, true);
    Board()->_hint2FindWordsList.push_back({hinted.Answer, 0});
    Board()->SaveCurrentMapData();
    const std::vector<std::string> grid = Grid();

    RestartGame();
    std::vector<std::string> placedBees;
    auto onBee = GameController::PlaceBee::Make([&](const std::string& a) { placedBees.push_back(a); });
    Board()->RegisterPlaceBeeAnswer(onBee);
    LevelManager::Instance()->PlayCurrentLevel(true, false);
    SettleStart();
    EXPECT_EQ(Scene()->CurrentLevelData->LevelID(), 40003);
    EXPECT_EQ(Board()->FoundAnswerList(), found);
    EXPECT_EQ(Board()->BeeAnswerList(), std::vector<std::string>{bees[0].Answer});
    EXPECT_EQ(placedBees, std::vector<std::string>{bees[0].Answer});
    EXPECT_EQ(Grid(), grid);
    EXPECT_TRUE(Board()->HasCellHintActive(hinted.PosX, hinted.PosY));
    ASSERT_EQ(Board()->_hint2FindWordsList.size(), 1u);
    EXPECT_TRUE(Board()->topWordHintInfoDic.count(hinted.Answer));
    EXPECT_EQ(UPlayerPrefs::GetInt("answerCount"), 2);

    // A save of another layout of the level starts it afresh and is replaced.
    auto saved = ArchiveUtility::ParseArchive(UPlayerPrefs::GetString(ArchiveUtility::kNormalKey, ""));
    ASSERT_TRUE(saved);
    saved->oriMapString += "-0,0,0,0";
    UPlayerPrefs::SetObject(ArchiveUtility::kNormalKey, &*saved);
    LevelManager::Instance()->PlayCurrentLevel(true, false);
    SettleStart();
    EXPECT_TRUE(Board()->FoundAnswerList().empty());
    EXPECT_EQ(UPlayerPrefs::GetInt("answerCount"), 0);
    auto fresh = ArchiveUtility::ParseArchive(UPlayerPrefs::GetString(ArchiveUtility::kNormalKey, ""));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->oriMapString, Scene()->CurrentLevelData->MapData->OriMapString());
}

TEST_F(FlowTest, EventCollectiblesSitOnAnswerLettersAreCollectedWithTheirAnswersAndSurviveARestart) {
    bool collecting = true;
    auto acorns = [&] {
        scripted::Portrait& a = Scripted<scripted::Portrait>();
        a.collecting = [&] { return collecting; };
        a.activityId = [] { return 7; };
        a.outputCount = [](int, int) { return 4; };
        a.shownInPlay = [&] { return collecting; };
    };
    acorns();
    MakeCurrent(40004);
    StartLevel(40004);
    SettleStart();
    const auto& output = Scene()->CurrentLevelData->MapData->LevelOutputData;
    ASSERT_TRUE(output);
    EXPECT_EQ(output->activityIndex(), 7 + 2 * 10000);
    EXPECT_EQ(output->OutputTotalCount(), 4);
    EXPECT_EQ(output->OutputCells().size(), 4u);
    int marked = 0;
    for (int c = 0; c < GameController::kColumns; ++c) {
        for (int r = 0; r < GameController::kRows; ++r) {
            Cell* cell = Board()->GetCell(c, r);
            marked += cell && cell->CollectType == CellCollectType::Acron;
        }
    }
    EXPECT_EQ(marked, 4);

    for (int i = 0; i < 2; ++i) {
        SwipeAnswer(Board()->FindAllAnswer().front());
        Frames(50);
    }
    const int collected = output->OutputCollectedCount();
    EXPECT_EQ(collected + output->OutputRemainCount(), 4);
    auto cache = ArchiveUtility::ParseLevelOutputArchive(UPlayerPrefs::GetString(ArchiveUtility::kLevelOutputKey, ""));
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->OutputCollectedCount, collected);

    RestartGame();
    acorns();
    StartLevel(40004);
    SettleStart();
    const auto& restored = Scene()->CurrentLevelData->MapData->LevelOutputData;
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->OutputCollectedCount(), collected);
    EXPECT_EQ(restored->OutputRemainCount(), 4 - collected);

    // While the event is closed nothing is collected.
    collecting = false;
    const std::vector<WordAnswer> readable = Board()->FindAllAnswer();
    SwipeAnswer(readable.front());
    EXPECT_EQ(restored->OutputCollectedCount(), collected);
}

TEST_F(FlowTest, AnEventNeverCountsMoreCollectiblesThanTheBoardHasLetters) {
    scripted::Passes& a = Scripted<scripted::Passes>();
    a.collecting = [] { return true; };
    a.outputCount = [](int, int) { return 1000; };
    MakeCurrent(40004);
    DataManager::Player->PlayLevel = 40004;
    const std::unique_ptr<MapData> map = WordGameData::LoadLevelMapData(Row(40004));
    ASSERT_TRUE(map->LevelOutputData);
    const int letters = static_cast<int>(map->cellsData.size());
    EXPECT_EQ(map->LevelOutputData->GetCellCollectType(), CellCollectType::Shell);
    EXPECT_EQ(map->LevelOutputData->OutputTotalCount(), letters);
    EXPECT_EQ(map->LevelOutputData->OutputRemainCount(), letters);
    EXPECT_EQ(static_cast<int>(map->LevelOutputData->OutputCells().size()), letters);
    // No collectibles in a replay.
    MakeCurrent(40010);
    EXPECT_FALSE(WordGameData::LoadLevelMapData(Row(40004))->LevelOutputData);
}

TEST(SaveValidity, CountsTheLettersOfTheRemainingAnswersInUtf16Units) {
    ArchiveLevelState level;
    level.levelNumber = 40002;
    level.mapRowCount = 3;
    level.mapColumnCount = 3;
    level.allAnswers = {"ÉTÉ", "CAT"};
    level.remainAnswers = level.allAnswers;
    level.oriMapString = "0,0,1,0,0,0&";
    NormalArchiveCache saved;
    static_cast<ArchiveLevelState&>(saved) = level;
    saved.remainAnswers = {"ÉTÉ"};
    saved.foundAnswer = std::vector<std::string>{"CAT"};
    saved.cellsData = {{0, 0, "É"}, {1, 0, "T"}, {2, 0, "É"}};
    EXPECT_TRUE(ArchiveUtility::IsArchiveValid(saved, level));
    saved.cellsData[2].letter = "E";
    EXPECT_FALSE(ArchiveUtility::IsArchiveValid(saved, level));
    saved.cellsData[2].letter = "ÉT";
    EXPECT_FALSE(ArchiveUtility::IsArchiveValid(saved, level));
    saved.cellsData.pop_back();
    EXPECT_FALSE(ArchiveUtility::IsArchiveValid(saved, level));
}

}  // namespace
}  // namespace lexora::testing

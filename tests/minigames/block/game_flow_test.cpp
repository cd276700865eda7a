// The game manager's turn: the order in which one drop reaches the board, the mode, the scoring, the
// pieces, the finish test, the next round, the hold slot and the end of the drag; rounds, the finish
// tests and the rotate mode; the block level of the tile activity that starts a game.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "minigames/block/BlockRegistration.h"
#include "tile/TileEnginesApi.h"

namespace lexora::block::testing {
namespace {

constexpr const char* kFullBoard = "1-0-0-0-0-2_0-63";

class GameFlowTest : public BlockGameTest {
protected:
    // The first position where the shape fits, or (-1, -1).
    Vector2Int FitOf(const PuzzlePtr& shape) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (Game().Board().CanPlaceAt(x, y, shape.get())) return {x, y};
            }
        }
        return {-1, -1};
    }
};

TEST_F(GameFlowTest, OneDropRunsBoardModeScoringPiecesFinishTestNewRoundThenTheEndOfTheDrag) {
    std::vector<std::string> journal;
    GameMode_Journey_EraseCellsCount* mode = nullptr;
    // Registered before the game: the first priority listener of the placement sees the board's work
    // alone.
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemPlaced,
                                      Callback<int32_t, PuzzleData, EraseInfo, bool>::Make([&](int32_t, const PuzzleData&, const EraseInfo& e, bool) {
                                          journal.push_back("placed: " + std::to_string(e.eraseLinesCount()) + " line, counted " +
                                                            std::to_string(mode->Current) + ", score " + std::to_string(Game().CurrentScore()));
                                      }),
                                      true);
    GameManager& game = NewGame();
    game.StartGame(3);  // erase 16 cells: rows 6 and 7 lack (0..3)
    mode = dynamic_cast<GameMode_Journey_EraseCellsCount*>(game.CurrentGameMode());
    ASSERT_NE(mode, nullptr);
    PuzzleItemData* placed = game.PuzzlesRoot().GetPuzzleItemData(0);
    EventDispatcher::AddEventListener(EventKey::E_ChangeCurrentScore, Callback<>::Make([&] {
        journal.push_back("scored: counted " + std::to_string(mode->Current) + (placed->IsEmpty() ? ", piece gone" : ", piece still offered"));
    }));
    EventDispatcher::AddEventListener(EventKey::E_StartNewRound, Callback<>::Make([&] {
        journal.push_back("new round " + std::to_string(game.Round()));
    }));
    Record(journal);
    // Registered after the manager: it sees the finish test and the new round done.
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemPlaced,
                                      Callback<int32_t, PuzzleData, EraseInfo, bool>::Make([&](int32_t, const PuzzleData&, const EraseInfo&, bool) {
                                          journal.push_back("after the manager");
                                      }));
    Deal({Shape(30), nullptr, nullptr});
    ASSERT_TRUE(Drop(0, {0, 6}));
    EXPECT_EQ(journal, (std::vector<std::string>{"placed: 1 line, counted 0, score 0", "scored: counted 8, piece still offered",
                                                 "new round 2", "E_StartNewRound", "after the manager", "E_PlayGame"}));
    // The drop that reaches the target ends the game in its finish test: no round, no second E_PlayGame.
    journal.clear();
    Deal({Shape(30), nullptr, nullptr});
    ASSERT_TRUE(Drop(0, {0, 7}));
    EXPECT_EQ(journal, (std::vector<std::string>{"placed: 1 line, counted 8, score 14", "scored: counted 16, piece still offered",
                                                 "E_GameOver won", "after the manager"}));
    EXPECT_FALSE(game.GameStart());
}

TEST_F(GameFlowTest, AHoldIsTakenByTheHoldSlotBeforeTheManagerDealsAndEndsTheDrag) {
    std::vector<std::string> journal;
    GameManager& game = NewGame();
    game.StartGame(1);
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemHolded,
                                      Callback<int32_t>::Make([&](int32_t n) { journal.push_back("held " + std::to_string(n)); }), true);
    Record(journal);
    Deal({Shape(18), nullptr, nullptr});
    Hold(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"held 0", "E_StartNewRound", "E_PlayGame"}));
    EXPECT_EQ(game.GetCurrentPuzzles().front(), Shape(18));  // the held piece comes first
    EXPECT_EQ(game.GetCurrentPuzzles().size(), 4u);
}

TEST_F(GameFlowTest, ARoundIsDealtOnlyWhenTheThreeSlotsAreEmpty) {
    GameManager& game = NewGame();
    game.StartNewGame(GameModeType::Normal, 0);
    EXPECT_TRUE(game.PuzzleHolder().Locked());
    const std::vector<int64_t> first = Offered();
    EXPECT_EQ(std::count(first.begin(), first.end(), 0), 0) << "the generator dealt three pieces";
    EXPECT_EQ(game.Round(), 1);
    // Pieces that fit one after the other wherever the first lands (the generator's large pieces may not).
    Deal({Shape(20), Shape(5), Shape(1)});
    for (int slot = 0; slot < 3; ++slot) {
        const PuzzlePtr shape = game.PuzzlesRoot().GetPuzzleItemData(slot)->GetPuzzleData();
        ASSERT_TRUE(Drop(slot, FitOf(shape)));
        if (slot < 2) {
            EXPECT_EQ(game.Round(), 1) << "after piece " << slot;
            EXPECT_EQ(Offered()[static_cast<size_t>(slot)], 0);
        }
    }
    EXPECT_EQ(game.Round(), 2);
    const std::vector<int64_t> next = Offered();
    EXPECT_EQ(std::count(next.begin(), next.end(), 0), 0);
    EXPECT_TRUE(game.GameStart());
}

TEST_F(GameFlowTest, ARoundThatFitsNowhereLosesAtOnceExceptAfterAForcedRound) {
    std::vector<std::string> journal;
    GameManager& game = NewGame();
    game.StartNewGame(GameModeType::Normal, 0);
    Record(journal);
    game.Board().Deserialize(kFullBoard);
    game.ForceStartNewRound();
    EXPECT_TRUE(game.GameStart());
    EXPECT_EQ(journal, (std::vector<std::string>{"E_StartNewRound"}));
    game.PuzzlesRoot().Reset();
    game.TryStartNewRound();
    EXPECT_EQ(journal, (std::vector<std::string>{"E_StartNewRound", "E_StartNewRound", "E_GameOver lost"}));
    EXPECT_FALSE(game.GameStart());
    // A game is finished once.
    EXPECT_FALSE(game.TryFinishGame());
}

TEST_F(GameFlowTest, TheGameGoesOnByTheHoldSlotsLockAndThePiecesThatFit) {
    struct Case {
        bool locked;
        bool boardFull;
        std::vector<int> pieces;  // shape ids in slots 0 ...
        bool goesOn;
    };
    const Case cases[] = {
        {true, true, {}, true},        {false, true, {30}, true},   {false, true, {30, 5}, false},
        {true, true, {30}, false},     {true, false, {30}, true},   {false, false, {30, 5}, true},
    };
    GameManager& game = NewGame();
    game.StartNewGame(GameModeType::Normal, 0);
    for (const Case& c : cases) {
        game.PuzzleHolder().SetLocked(c.locked);
        game.Board().Deserialize(c.boardFull ? kFullBoard : "");
        std::vector<PuzzlePtr> shapes{nullptr, nullptr, nullptr};
        for (size_t i = 0; i < c.pieces.size(); ++i) shapes[i] = Shape(c.pieces[i]);
        Deal(shapes);
        EXPECT_EQ(game.CheckCanPlace(), c.goesOn) << "locked " << c.locked << ", full " << c.boardFull << ", pieces " << c.pieces.size();
    }
}

TEST_F(GameFlowTest, TurningRotateModeOffEndsAGameThatOnlyATurnedPieceCouldGoOn) {
    std::vector<std::string> journal;
    GameManager& game = NewGame();
    game.StartNewGame(GameModeType::Normal, 0);
    Record(journal);
    game.Board().Deserialize("1-0-0-0-0-2_1-7,9-15,17-63");  // column 0 open in rows 0 to 2 only
    Deal({Shape(5), nullptr, nullptr});                      // the bar of three fits upright only
    game.SetRotateMode(true);
    EXPECT_TRUE(game.CheckCanPlace());
    EXPECT_TRUE(game.GameStart());
    game.SetRotateMode(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"E_GameOver lost"}));
    // Turning it on and off again after the end finds no running game.
    game.SetRotateMode(true);
    game.SetRotateMode(false);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(GameFlowTest, APlacementThatReachesTheTargetAndLeavesNoFitWins) {
    std::vector<std::string> journal;
    GameManager& game = NewGame();
    game.StartGame(1);  // reach 100
    Record(journal);
    game.PuzzleHolder().SetLocked(true);
    game.Board().Deserialize("1-0-0-0-0-2_0-55,60-63");
    Deal({Shape(30), Shape(55), nullptr});
    ASSERT_TRUE(Drop(0, {0, 7}));  // row 7 and columns 0 to 3: 5 lines
    EXPECT_GE(game.CurrentScore(), 100);
    EXPECT_FALSE(game.CheckCanPlace());  // the large L fits nowhere after the erase
    EXPECT_EQ(journal, (std::vector<std::string>{"E_GameOver won"}));
}

TEST_F(GameFlowTest, StartsThatCannotBeMadeStartNothing) {
    std::vector<std::string> journal;
    GameManager& game = NewGame();
    Record(journal);
    int starts = 0;
    EventDispatcher::AddEventListener(EventKey::E_StartGame,
                                      Callback<GameModeType, bool, int32_t>::Make([&](GameModeType, bool, int32_t) { ++starts; }));
    game.StartGame(77);
    EXPECT_TRUE(log.Contains("GameManager.StartGame: no BlockJourneyLevel row 77"));
    game.StartNewGame(GameModeType::Journey_AchieveScore, 77);  // a journey level without its row
    EXPECT_FALSE(game.GameStart());
    EXPECT_EQ(starts, 0);
    // Losing focus without a running game saves nothing.
    EventDispatcher::TriggerEvent<EventKey::E_ApplicationFocus>(false);
    EXPECT_EQ(Saved("ArchiveKey_Journey"), "");
    // A mode type outside 0 to 3 plays the normal mode.
    game.StartNewGame(static_cast<GameModeType>(9), 0);
    EXPECT_TRUE(log.Contains("GameModeFactory.GetGameMode: Invalid GameModeType 9"));
    EXPECT_EQ(game.CurrentGameModeType(), GameModeType::Normal);
    EXPECT_TRUE(game.GameStart());
    EXPECT_TRUE(log.Contains("Game mode: 9, level: 0"));
}

TEST_F(GameFlowTest, ABlockLevelOfTheTileActivityBuildsTheGameOnceAndStartsANewGameOfItsRow) {
    RegisterBlock();
    const TileEngine* engine = TileEngines::Find(4);
    ASSERT_NE(engine, nullptr) << "the block game plays the tile activity's mode 4";
    EXPECT_EQ(engine->LevelTableSuffix(), "_Block");
    EXPECT_EQ(engine->JourneyFinishedText(), 95106);
    EXPECT_EQ(engine->StartPage(), "UIBlockGameStart");
    engine->Init();
    TileLevelStart start;
    start.levelIndex = 4;
    Tile_LevelConfig row;
    row.Id = 4;
    row.Time1 = 80;
    start.level = TileLevelConfig(row);
    start.boards = {3};
    engine->StartLevel(start);
    GameManager* game = GameManager::CurrentInstance();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->GameStart());
    EXPECT_EQ(game->CurrentGameModeType(), GameModeType::Journey_EraseCellsCount);
    EXPECT_EQ(game->CacheLevel(), 3);
    // The generator's hardness trigger reads the tile level's row, cached for the game at its start.
    const auto& hardness = game->Generator().Generator().GameLevel();
    ASSERT_TRUE(hardness.has_value());
    ASSERT_FALSE(hardness->RewardTime.empty());
    EXPECT_EQ(hardness->RewardTime.front(), 80.f);

    // A level without a row names it in the log and leaves the running game alone.
    start.boards.clear();
    engine->StartLevel(start);
    EXPECT_TRUE(log.Contains("Block: tile level 4 names no journey row"));
    EXPECT_EQ(game->CacheLevel(), 3);
}

}  // namespace
}  // namespace lexora::block::testing

// The four modes: their targets, the collect mode's gems, the erase-count mode's piece list and free
// rotations, the target parameters, and continuing or restarting the running mode.
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace lexora::block::testing {
namespace {

using ModesTest = BlockGameTest;

// Rows 1, 2 and 3 are the score, collect and erase-count levels. Each drop is a bar of four at x
// 0, so it closes its row only because the level's board already fills x 4 to 7 there.
TEST_F(ModesTest, EachJourneyModeIsWonByItsTarget) {
    struct Case {
        int row;
        int startScore;
        std::vector<Vector2Int> drops;  // bars of four, each completing a row
        bool wonBefore;                 // won before the last drop
    };
    const Case cases[] = {
        {1, 90, {{0, 7}}, false},          // reach 100: 90 + 14
        {2, 0, {{0, 6}}, false},           // collect 2 of gem 1 and 1 of gem 3, all in row 6
        {3, 0, {{0, 6}, {0, 7}}, false},   // erase 16 cells: two rows
    };
    for (const Case& c : cases) {
        std::vector<std::string> journal;
        GameManager& game = NewGame();
        game.StartGame(c.row);
        // Recording starts after StartGame, so the journal holds just what the drops raise.
        Record(journal);
        // 90 is short of the 100 wanted, so the placement's 14 points must carry the score over
        // it, to 104. The other rows start at 0 and are won by gems or cells.
        game.BaseData().SetCurrentScore(c.startScore);
        for (Vector2Int at : c.drops) {
            // Checked before each drop, so a win that comes too early fails here: row 3 has erased
            // 8 of its 16 cells when the second drop begins.
            EXPECT_TRUE(game.GameStart()) << "row " << c.row;
            // Dealt anew for each drop, because a drop uses up slot 0.
            Deal({Shape(30), Shape(1), nullptr});
            ASSERT_TRUE(Drop(0, at)) << "row " << c.row;
        }
        EXPECT_EQ(journal.back(), "E_GameOver won") << "row " << c.row;
        EXPECT_FALSE(game.GameStart());
        EXPECT_EQ(Saved("ArchiveKey_Journey"), "");  // the end clears the record
    }
}

TEST_F(ModesTest, ACollectLevelWithoutTargetsIsWonAtTheFirstTest) {
    std::vector<std::string> journal;
    // The journal must be attached before the game starts: both expected events are raised inside
    // StartGame, and no piece is ever dropped.
    Record(journal);
    NewGame().StartGame(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"E_StartNewRound", "E_GameOver won"}));
}

TEST_F(ModesTest, NewPiecesCarryOnlyGemsTheBoardDoesNotAlreadyHold) {
    GameManager& game = NewGame();
    game.StartGame(2);  // the board holds the two gems 1 and the gem 3 still wanted
    // The cast gives null if row 2 started some other mode, and the ASSERT then ends the test
    // before the pointer is used.
    auto* mode = dynamic_cast<GameMode_Journey_CollectProp*>(game.CurrentGameMode());
    ASSERT_NE(mode, nullptr);
    // Both targets are already covered by gems on the board, so there is no kind left to hand out.
    EXPECT_EQ(mode->GetRandomAnnexe(), CellAnnexe::Empty);
    for (PuzzleItemData* item : game.PuzzlesRoot().GetCurrentPuzzleItems()) EXPECT_TRUE(item->AnnexeDatas.empty());
    // With one gem 1 and the gem 3 on the board, the next deals put gem 1, and only gem 1, on one or two
    // pieces.
    game.Board().Deserialize("1025-1-1-0-0-1_0&1025-3-1-0-0-3_1");
    // The deal is random, so one round could pass by luck. Each of the twenty is dealt against the
    // same board, still one gem 1 short of the two wanted, while gem 3 is covered.
    for (int round = 0; round < 20; ++round) {
        game.ForceStartNewRound();
        int gems = 0;
        for (PuzzleItemData* item : game.PuzzlesRoot().GetCurrentPuzzleItems()) {
            for (const AnnexeData& gem : item->AnnexeDatas) {
                EXPECT_EQ(gem.AnnexeID(), CellAnnexe::Gem1);
                // A gem's position must also lie on a cell that shows it, not just stand in the
                // item's list.
                EXPECT_TRUE(item->GetCellData(gem.PositionX, gem.PositionY)->HasAnnexe());
                ++gems;
            }
        }
        EXPECT_GE(gems, 1);
        EXPECT_LE(gems, 2);
    }
}

// The level deals from a fixed list of four pieces. Three fill the first round and the fourth
// comes alone, so the game is lost when that one is placed and the target is still not met.
TEST_F(ModesTest, AnEraseLevelLosesWhenItsPiecesAreSpentShortOfTheTarget) {
    std::vector<std::string> journal;
    GameManager& game = NewGame();
    game.StartGame(3);
    Record(journal);
    // Each number is a shape id followed by one digit for its turns: 300 is shape 30 as dealt, 50
    // is shape 5.
    EXPECT_EQ(Offered(), (std::vector<int64_t>{300, 300, 50}));
    ASSERT_TRUE(Drop(0, {0, 0}));
    ASSERT_TRUE(Drop(1, {0, 1}));
    ASSERT_TRUE(Drop(2, {0, 2}));
    EXPECT_EQ(Offered(), (std::vector<int64_t>{70, 0, 0}));  // the last deal fills one slot
    // Emptying the slots is no loss while the list still has a piece.
    EXPECT_TRUE(game.GameStart());
    ASSERT_TRUE(Drop(0, {4, 2}));
    // Four drops raise E_PlayGame once. The new round comes when the third drop empties the slots.
    // The first round is missing because recording began after the start.
    EXPECT_EQ(journal, (std::vector<std::string>{"E_PlayGame", "E_StartNewRound", "E_GameOver lost"}));
}

TEST_F(ModesTest, PlacingATurnedPieceSpendsAFreeRotationAndTheLastTurnsRotateModeOff) {
    int rotateEvents = 0;
    // Counts changes of the rotate mode from any source, by the test's own call or by the game.
    EventDispatcher::AddEventListener(EventKey::E_ChangeRotateMode, Callback<>::Make([&] { ++rotateEvents; }));
    GameManager& game = NewGame();
    game.StartGame(6);  // one free rotation
    auto* mode = dynamic_cast<GameMode_Journey_EraseCellsCount*>(game.CurrentGameMode());
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(game.RotateMode());
    EXPECT_EQ(mode->ResidueRewardCount, 1);
    // Rotate does nothing while the mode is off, so it is switched on first. This is the first of
    // the two events counted below.
    game.SetRotateMode(true);
    PuzzleItemData* item = game.PuzzlesRoot().GetPuzzleItemData(0);
    item->Rotate();
    ASSERT_TRUE(item->IsRotate());
    ASSERT_TRUE(Drop(0, {3, 0}));
    // The rotation is paid for by the placement. With none left, the game switches rotate mode off
    // by itself, which raises the second event.
    EXPECT_EQ(mode->ResidueRewardCount, 0);
    EXPECT_FALSE(game.RotateMode());
    EXPECT_EQ(rotateEvents, 2);
    EXPECT_EQ(mode->ResiduePuzzles, 1);
}

TEST_F(ModesTest, ContinuingTheRunningModeKeepsItsPositionAndANewGameClearsItsRecord) {
    GameManager& game = NewGame();
    game.StartNewGame(GameModeType::Normal, 0);
    // Read before the drop, which empties the slot. Its area is needed later as the expected
    // score: a placement that erases nothing scores one point per cell.
    const PuzzlePtr first = game.PuzzlesRoot().GetPuzzleItemData(0)->GetPuzzleData();
    // Losing the focus is a moment at which the game saves, but a game without a placement leaves
    // no record.
    EventDispatcher::TriggerEvent<EventKey::E_ApplicationFocus>(false);
    EXPECT_EQ(Saved("ArchiveKey_Normal"), "");  // nothing placed: nothing saved
    ASSERT_TRUE(Drop(0, {0, 0}));
    const std::string board = game.Board().Serialize();
    const std::string pieces = game.PuzzlesRoot().Serialize();
    // StartGame on the mode that is already running must not deal or clear anything, so board,
    // pieces and score are compared with the state after the drop.
    game.StartGame(GameModeType::Normal, 0);  // continue
    EXPECT_EQ(game.Board().Serialize(), board);
    EXPECT_EQ(game.PuzzlesRoot().Serialize(), pieces);
    EXPECT_EQ(game.CurrentScore(), first->Area);
    // Another mode saves the game it leaves; continuing the normal mode brings it back.
    game.StartGame(1);
    EXPECT_NE(Saved("ArchiveKey_Normal"), "");
    // Here the normal mode is no longer running, so its board and pieces have to come back from
    // the saved text.
    game.StartGame(GameModeType::Normal, 0);
    EXPECT_EQ(game.Board().Serialize(), board);
    EXPECT_EQ(game.PuzzlesRoot().Serialize(), pieces);
    // A new game of the running mode clears the record and loads nothing.
    game.StartNewGame(GameModeType::Normal, 0);
    EXPECT_EQ(Saved("ArchiveKey_Normal"), "");
    // An empty board is written as an empty text.
    EXPECT_EQ(game.Board().Serialize(), "");
    EXPECT_EQ(game.Round(), 1);
    EXPECT_EQ(game.CurrentScore(), 0);
}

TEST_F(ModesTest, ALevelWithoutItsBoardStartsOnAnEmptyBoard) {
    GameManager& game = NewGame();
    // Row 5 names a board that cannot be loaded. The failure is logged, and the game still runs.
    game.StartGame(5);
    EXPECT_TRUE(game.GameStart());
    EXPECT_TRUE(game.Board().IsAllCellsEmpty());
    EXPECT_TRUE(log.Contains("Load: pPath = Block/Levels/99 Not Found!"));
    // The values print in the order of their names, not of the constructor's arguments, and
    // booleans are spelled True and False.
    EXPECT_EQ(BlockJourneyLevel(3, 4, 3, 0, true, 2, "40_12-0").ToString(),
              "BlockJourneyLevel : ID = 3, levelID = 4, target = 3, rewardCount = 0, offHolder = True, rotateCount = 2, targetParams = 40_12-0");
    EXPECT_NE(TestJourneyRows()[0].ToString().find("offHolder = False"), std::string::npos);
}

TEST_F(ModesTest, TargetParametersThatDoNotReadAreLoggedAndKeepWhatWasRead) {
    GameManager& game = NewGame();
    // Built directly on the game rather than by StartGame, so the parsing runs alone and no level
    // row stands behind the mode.
    GameMode_Journey_CollectProp collect(game);
    // Pairs of gem and amount come before the underscore, the range of gems per deal after it. Gem
    // n goes to index n - 1: gem 1 wants 10 at index 0, gem 3 wants 5 at index 2.
    collect.ParseTargetParams("1-10,3-5_1,2");
    EXPECT_EQ(collect.Target, (std::array<int32_t, 5>{10, 0, 5, 0, 0}));
    EXPECT_EQ(collect.mGenerateGEMCountMax, 2);
    collect.ParseTargetParams("2-4,9-5_3,4");  // gem 9: the reading stops, the range stays
    EXPECT_TRUE(log.Contains("GameMode_Journey_CollectProp.ParseTargetParams: invalid TargetParams"));
    // The targets are cleared before reading, so the 10 and 5 of the previous text are gone, while
    // the 4 read before the bad gem stays.
    EXPECT_EQ(collect.Target, (std::array<int32_t, 5>{0, 4, 0, 0, 0}));
    EXPECT_EQ(collect.mGenerateGEMCountMin, 1);
    // Progress needs one number for each of the five gems. Three are refused.
    collect.DeserializeProgress("1,2,3");
    EXPECT_TRUE(log.Contains("GameMode_Journey_CollectProp.DeserializeProgress: invalid SerializedString"));
    collect.DeserializeProgress("1,2,3,4,5");
    EXPECT_EQ(collect.Current, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));

    GameMode_Journey_EraseCellsCount erase(game);
    // Unlike the collect targets, a bad entry here is skipped and the reading goes on: the empty
    // entry, shape 99 and turn 9 are dropped, and 5-1 behind them still counts.
    erase.ParseTargetParams("40_30-0,,99-0,5-9,5-1");
    EXPECT_EQ(erase.Target, 40);
    EXPECT_EQ(erase.PuzzlesToGenerate.size(), 2u);  // 30-0 and 5-1
    EXPECT_TRUE(log.Contains("CommonMethod.ParsePuzzle: param is null"));
    EXPECT_TRUE(log.Contains("GetRotatedPuzzle with ID 99 and RotateTimes 0 return null!"));
    // Without the underscore there is no piece list, and the text is refused.
    erase.ParseTargetParams("40");
    EXPECT_TRUE(log.Contains("GameMode_Journey_EraseCellsCount.ParseTargetParams: invalid TargetParams"));
    // This progress text takes three numbers, so two are refused.
    erase.DeserializeProgress("8,1");
    EXPECT_TRUE(log.Contains("GameMode_Journey_EraseCellsCount.DeserializeProgress: invalid pSerializedString -- 8,1"));
    erase.DeserializeProgress("8,1,0");  // no level row: its parameters are missing
    EXPECT_TRUE(log.Contains("GameMode_Journey_EraseCellsCount.DeserializeProgress: invalid tTargetParams -- "));

    GameMode_Journey_AchieveScore score(game);
    // Fractions are cut towards zero (299.9 gives 299, -2.5 gives -2), text that is no number
    // gives 0, and a value too large for an int is held at the largest one.
    for (auto [text, target] : {std::pair{"300", 300}, {"299.9", 299}, {"-2.5", -2}, {"x", 0}, {"3000000000", 2147483647}}) {
        score.ParseTargetParams(text);
        EXPECT_EQ(score.Target, target) << text;
    }
    // A piece text has exactly two parts, shape and turns. A third makes it invalid, and the
    // result is null.
    EXPECT_EQ(ParsePuzzle("5-1-0"), nullptr);
    EXPECT_TRUE(log.Contains("CommonMethod.ParsePuzzle: invalid param - 5-1-0"));
}

}  // namespace
}  // namespace lexora::block::testing

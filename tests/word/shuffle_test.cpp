// The shuffle: the board re-laid with its own cells, the input lock held for the carry, the automatic
// shuffle of a board on which no answer can be read, and the restart of a level whose board changed size.
#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/MapData.h"

namespace lexora::testing {
namespace {

// Starts small boards of known letters and checks what a shuffle leaves in the board, the level's
// MapData, the input lock and the saved archive. One test runs the Shuffle routine itself; the
// others leave it to StartBoard to meet answers that cannot be read, or none at all. Where the
// lock matters, LockCount is read before the step that may take it and must come back to that
// number. Board strings list the top row first, so the last string is row 0.
class ShuffleTest : public BoardTest {
protected:
    // The place is left out of the pair, so cells that only moved compare equal, while a replaced
    // object or a changed letter does not. Being a multiset, it also shows one cell standing in
    // two places.
    std::multiset<std::pair<Cell*, char16_t>> CellsAndLetters() const {
        std::multiset<std::pair<Cell*, char16_t>> cells;
        for (int c = 0; c < GameController::kColumns; ++c) {
            for (int r = 0; r < GameController::kRows; ++r) {
                if (Cell* cell = Board()->GetCell(c, r)) cells.insert({cell, cell->Character});
            }
        }
        return cells;
    }
};

TEST_F(ShuffleTest, KeepsItsCellObjectsAndLettersAndHoldsTheInputLockForSevenTenths) {
    StartBoard({"...", "...", "CAT"}, {"CAT"});
    SettleStart();
    const auto before = CellsAndLetters();
    // Lit beforehand so that the HasPromptEffect check below proves the shuffle puts the hint out.
    Board()->SetPromptActive(1, 0, true);
    ASSERT_TRUE(Board()->HasCellHintActive(1, 0));
    const int locks = LockCount();

    Board()->StartRoutine(Board()->Shuffle(false));
    EXPECT_EQ(LockCount(), locks + 1);
    // At 60 frames a second, 0.7 s is 42 frames: the lock is still held after 41 and gone after
    // one more.
    Frames(41);
    EXPECT_EQ(LockCount(), locks + 1);
    Frames(1);
    EXPECT_EQ(LockCount(), locks);

    EXPECT_EQ(CellsAndLetters(), before);
    const MapData& map = *Scene()->CurrentLevelData->MapData;
    ASSERT_EQ(map.cellsData.size(), 3u);
    const MapSizeConfig& size = *Board()->GetMapSizeConfig();
    for (const MapCellData& d : map.cellsData) {
        Cell* cell = Board()->GetCell(d.column, d.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->Character, d.letter);
        EXPECT_FALSE(cell->HintFind);
        EXPECT_FALSE(cell->HasPromptEffect());
        const engine::Vec3 p = cell->gameObject()->LocalPosition();
        EXPECT_NEAR(p.x, size.ColumnPosArray[static_cast<size_t>(d.column)], 1e-3);
        EXPECT_NEAR(p.y, size.RowPosArray[static_cast<size_t>(d.row)], 1e-3);
    }
    EXPECT_TRUE(Board()->NextAnswer);
    EXPECT_EQ(Board()->AutoShuffleTimes, 0);
}

TEST_F(ShuffleTest, AStuckBoardShufflesItselfOnceAndGivesTheLockBack) {
    const int locks = LockCount();
    // CAT cannot be read on the column C, T, A.
    StartBoard({"A..", "T..", "C.."}, {"CAT"});
    // The failed search is logged and the shuffle counted within StartBoard, but NextAnswer stays
    // null until frames have run. The count still being 1 at the end means no second search
    // failed.
    EXPECT_EQ(log.Count("Can not find next answer!"), 1u);
    EXPECT_EQ(Board()->AutoShuffleTimes, 1);
    EXPECT_FALSE(Board()->NextAnswer);
    Frames(120);
    EXPECT_EQ(LockCount(), locks);
    EXPECT_EQ(log.Count("Can not find next answer!"), 1u);
    ASSERT_TRUE(Board()->NextAnswer);
    EXPECT_EQ(Board()->NextAnswer->Answer, "CAT");
}

TEST_F(ShuffleTest, ARestoredStuckBoardSavesItsShuffleWithTheAnswersFoundBefore) {
    const std::vector<std::string> board = {"A..", "T..", "C.."};
    StartBoard(board, {"DOG", "CAT"}, 40001, true, Progress(board, {"CAT"}, {"DOG"}));
    EXPECT_EQ(Board()->AutoShuffleTimes, 1);
    // No frame is run between StartBoard and this read, so the save must happen during the start,
    // not when the carry ends.
    auto stored = ArchiveUtility::ParseArchive(UPlayerPrefs::GetString(ArchiveUtility::kNormalKey, ""));
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->foundAnswer);
    EXPECT_EQ(*stored->foundAnswer, std::vector<std::string>{"DOG"});
    EXPECT_EQ(UPlayerPrefs::GetInt("answerCount"), 1);
    Frames(60);
}

TEST_F(ShuffleTest, ABoardThatChangesSizeRestartsTheLevelFromItsRow) {
    // The remaining answer cannot be laid on the 3 x 3 grid: the level's board is made again with every
    // answer, and the level starts over.
    const std::vector<std::string> board = {"A..", "B..", "CDE"};
    UPlayerPrefs::SetString("lastComboInfo", "2");
    const int locks = LockCount();
    StartBoard(board, {"XY", "ABCDE"}, 40001, true, Progress(board, {"ABCDE"}, {"XY"}));
    EXPECT_EQ(log.Count("Clearing the saved progress of the level"), 1u);
    EXPECT_TRUE(Board()->FoundAnswerList().empty());
    EXPECT_EQ(Scene()->CurrentLevelData->MapData->remainAnswers, (std::vector<std::string>{"XY", "ABCDE"}));
    // Seven cells are the letters of both answers, 2 for XY and 5 for ABCDE; the restored board
    // had five.
    EXPECT_EQ(Scene()->CurrentLevelData->MapData->cellsData.size(), 7u);
    EXPECT_FALSE(UPlayerPrefs::HasKey("lastComboInfo") && !UPlayerPrefs::GetString("lastComboInfo", "").empty());
    auto stored = ArchiveUtility::ParseArchive(UPlayerPrefs::GetString(ArchiveUtility::kNormalKey, ""));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->remainAnswers.size(), 2u);
    Frames(120);
    EXPECT_EQ(LockCount(), locks);
}

TEST_F(ShuffleTest, ABoardWithNoAnswerLeftDoesNotShuffle) {
    const int locks = LockCount();
    // QZ spells nothing, yet with an empty answer list that must not count as a stuck board.
    StartBoard({"QZ."}, {});
    EXPECT_EQ(Board()->AutoShuffleTimes, 0);
    EXPECT_EQ(LockCount(), locks);
    EXPECT_FALSE(log.Contains("Can not find next answer!"));
}

}  // namespace
}  // namespace lexora::testing

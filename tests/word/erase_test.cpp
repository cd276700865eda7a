// Found answers on the board: erasing with gravity, closing empty columns towards the middle, the
// column shadows, the in-level save after each answer and the level's finish.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/framework/pages/PageManager.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/MapData.h"

namespace lexora::testing {
namespace {

class EraseTest : public BoardTest {
protected:
    // Every cell stands on its grid place and every visible shadow under a bottom cell.
    void ExpectCellsInPlace() {
        const MapSizeConfig& size = *Board()->GetMapSizeConfig();
        for (int c = 0; c < GameController::kColumns; ++c) {
            for (int r = 0; r < GameController::kRows; ++r) {
                Cell* cell = Board()->GetCell(c, r);
                if (!cell) continue;
                EXPECT_EQ(cell->PosX, c);
                EXPECT_EQ(cell->PosY, r);
                const engine::Vec3 p = cell->gameObject()->LocalPosition();
                EXPECT_NEAR(p.x, size.ColumnPosArray[static_cast<size_t>(c)], 1e-3) << c << "," << r;
                EXPECT_NEAR(p.y, size.RowPosArray[static_cast<size_t>(r)], 1e-3) << c << "," << r;
            }
        }
        std::vector<float> shown;
        for (auto& shadow : Board()->CellShadows) {
            if (shadow->color().a > 0.5f) shown.push_back(shadow->gameObject()->LocalPosition().x);
        }
        std::vector<float> bottoms;
        for (int c = 0; c < GameController::kColumns; ++c) {
            if (Board()->GetCell(c, 0)) bottoms.push_back(size.ColumnPosArray[static_cast<size_t>(c)]);
        }
        std::sort(shown.begin(), shown.end());
        ASSERT_EQ(shown.size(), bottoms.size());
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], bottoms[i], 1e-3);
    }
};

TEST_F(EraseTest, HorizontalAnswerOnTheBottomRowSinksItsColumnsAndClosesTheEmptyOne) {
    StartBoard({"..W.Y...", "..XQZ...", "ABCDEFGH"}, {"CDEF", "GH"});
    SettleStart();
    Swipe(2, 0, 5, 0);
    ASSERT_EQ(events, std::vector<std::string>{"FindWord CDEF"});
    Frames(20);
    EXPECT_EQ(Grid(), (std::vector<std::string>{"..W.Y...", "ABXQZGH."}));
    ExpectCellsInPlace();
}

TEST_F(EraseTest, VerticalAnswerInTheMiddleOfAColumnLetsTheRestFallByTheCellsErasedBelow) {
    StartBoard({"J.", "I.", "H.", "G.", "F.", "E.", "D.", "CX", "BY", "AZ"}, {"DEFG", "XYZ"});
    SettleStart();
    Swipe(0, 3, 0, 6);
    ASSERT_EQ(foundWords.size(), 1u);
    EXPECT_FALSE(foundWords[0].isHorizontal);
    EXPECT_TRUE(foundWords[0].isReverse);
    Frames(20);
    EXPECT_EQ(Grid(), (std::vector<std::string>{"J.", "I.", "H.", "CX", "BY", "AZ"}));
    ExpectCellsInPlace();
}

TEST_F(EraseTest, EmptiedColumnsCloseTowardsTheMiddleColumn) {
    // Seven columns (middle column 3), each one answer read downwards.
    StartBoard({"ADGJMPS", "BEHKNQT", "CFILORU"}, {"DEF", "PQR", "JKL", "ABC", "GHI"});
    SettleStart();
    struct Step {
        int column;
        std::vector<std::string> grid;
    };
    const std::vector<Step> steps = {
        {1, {".AGJMPS", ".BHKNQT", ".CILORU"}},  // column 0 moves one right
        {5, {".AGJMS.", ".BHKNT.", ".CILOU."}},  // column 6 moves one left
        {3, {"..AGMS.", "..BHNT.", "..CIOU."}},  // columns 0 to 2 move one right
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.column);
        Swipe(s.column, 2, s.column, 0);
        Frames(20);
        EXPECT_EQ(Grid(), s.grid);
        ExpectCellsInPlace();
    }
}

// A restored board whose answer on the bottom row empties a column beside a column that falls: the
// falling column also closes in sideways, and both slides of one cell must end on its new place (the
// last slide to end once set the cell back to the row it fell from).
TEST_F(EraseTest, ACellThatFallsAndClosesInOnARestoredBoardEndsOnItsPlace) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::vector<std::string> answers;  // the first is swiped
        int fromColumn, toColumn;
        std::vector<std::string> grid;
    };
    const std::vector<Case> cases = {
        // Middle column 1: column 0 falls and moves one right.
        {"left", {"Y.Z.", "X.W.", "ABCD"}, {"ABC", "XWD"}, 0, 2, {".YZ.", ".XWD"}},
        // Column 3 falls and moves one left.
        {"right", {".Z.Y", ".W.X", "DCBA"}, {"CBA", "DWX"}, 1, 3, {".ZY.", "DWX."}},
        // Both sides at once, two cells high.
        {"both", {"Q.R.S.T", "K.L.M.N", "ABCDEFG"}, {"ABCDEFG", "KLMN"}, 0, 6, {"..QRST.", "..KLMN."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBoard(c.board, c.answers, 40001, true, Progress(c.board, c.answers, {}));
        SettleStart();
        ExpectCellsInPlace();
        Swipe(c.fromColumn, 0, c.toColumn, 0);
        ASSERT_EQ(events.back(), "FindWord " + c.answers[0]);
        Frames(30);
        EXPECT_EQ(Grid(), c.grid);
        ExpectCellsInPlace();
        events.clear();
    }
}

// A restored board is drawn with every cell on its place once the start has run: also with an empty
// place under a cell (an empty row across the board), and when no answer reads on it, so that it
// shuffles itself while its rows are still to drop in.
TEST_F(EraseTest, ARestoredBoardStandsOnItsPlacesAfterTheStart) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::vector<std::string> answers;
    };
    const std::vector<Case> cases = {
        {"gap under a cell", {"Z..", "...", "Y..", "ABC"}, {"ABC", "AY"}},
        {"gap in one column", {"ZQ.", "Y..", "ABC"}, {"ABC", "AYZ"}},
        {"nothing reads", {"A..", "BC."}, {"ABC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBoard(c.board, c.answers, 40001, true, Progress(c.board, c.answers, {}));
        SettleStart();
        Frames(60);
        ExpectCellsInPlace();
    }
}

TEST_F(EraseTest, EachAnswerSavesABoardThatARestartRestoresAndTheLastOneFinishesTheLevel) {
    StartLevel(40001);
    SettleStart();
    const std::vector<std::string> answers = Scene()->CurrentLevelData->MapData->allAnswers();
    for (size_t found = 1; found < answers.size(); ++found) {
        std::vector<WordAnswer> readable = Board()->FindAllAnswer();
        ASSERT_FALSE(readable.empty());
        SwipeAnswer(readable.front());
        Frames(90);
        const std::vector<std::string> grid = Grid();
        ASSERT_EQ(Board()->FoundAnswerList().size(), found);
        EXPECT_EQ(UPlayerPrefs::GetInt("answerCount"), static_cast<int>(found));

        RestartGame();
        StartLevel(40001);
        SettleStart();
        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(Board()->FoundAnswerList().size(), found);
        EXPECT_EQ(Scene()->CurrentLevelData->MapData->remainAnswers.size(), answers.size() - found);
        ExpectCellsInPlace();
    }
    const std::string before = UPlayerPrefs::GetString("NormalArchiveProgress", "");
    events.clear();
    log.Clear();
    std::vector<WordAnswer> last = Board()->FindAllAnswer();
    ASSERT_EQ(last.size(), 1u);
    SwipeAnswer(last.front());
    EXPECT_EQ(events, (std::vector<std::string>{"FindWord " + last.front().Answer, "FinishLevel"}));
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].levelMode, LevelMode::Main);
    EXPECT_EQ(Sounds("game_succeed"), 1u);
    EXPECT_TRUE(Scene()->CurrentLevelData->MapData->remainAnswers.empty());
    EXPECT_TRUE(Board()->isCLear());
    EXPECT_EQ(UPlayerPrefs::GetString("NormalArchiveProgress", ""), before);
    EXPECT_EQ(UPlayerPrefs::GetString("NormalArchiveProgressBackUp", "x"), "");
    EXPECT_EQ(UPlayerPrefs::GetString("lastComboInfo", "x"), "");
}

TEST_F(EraseTest, CellsFallInAFifthOfASecondAndErasedOnesReturnToThePoolAfterOnePointTwo) {
    StartBoard({"DOG", "CAT"}, {"CAT", "DOG"});
    SettleStart();
    Cell* erased = Board()->GetCell(1, 0);
    Cell* above = Board()->GetCell(1, 1);
    const MapSizeConfig& size = *Board()->GetMapSizeConfig();
    auto imagesOn = [](Cell* c) { return c->cellImg->Enabled(); };
    Drag(0, 0, 2, 0);
    Release();  // one frame
    EXPECT_GT(above->gameObject()->LocalPosition().y, size.RowPosArray[0] + 1);
    Frames(11);  // 0.2 s after the erase
    EXPECT_NEAR(above->gameObject()->LocalPosition().y, size.RowPosArray[0], 1e-3);
    Frames(53);  // 1.1 s
    EXPECT_TRUE(imagesOn(erased));
    Frames(12);  // 1.3 s
    EXPECT_FALSE(imagesOn(erased));
    EXPECT_EQ(erased->gameObject()->LocalPosition().x, 2000);
}

TEST_F(EraseTest, AnAnswerListedTwiceIsTakenOnceAtATime) {
    StartBoard({"CAT", "CAT"}, {"CAT", "CAT"});
    SettleStart();
    // The answer list refuses the repeated answer with a tip, which is closed first.
    ASSERT_EQ(PageManager::Instance()->GetCurrentUIName(), "UIWindowTips");
    PageManager::Instance()->CloseCurrentPage();
    Frames(30);
    Swipe(0, 1, 2, 1);
    EXPECT_EQ(Scene()->CurrentLevelData->MapData->remainAnswers, std::vector<std::string>{"CAT"});
    EXPECT_TRUE(finished.empty());
    Swipe(0, 0, 2, 0);
    EXPECT_EQ(finished.size(), 1u);
}

// "All answers found" holds from the last answer of a main level until the next level is set up.
TEST_F(EraseTest, TheAllAnswersFoundFlagEndsWithTheNextLevelsSetUp) {
    StartBoard({"CAT"}, {"CAT"});
    SettleStart();
    EXPECT_FALSE(Board()->isCLear());
    Swipe(0, 0, 2, 0);
    EXPECT_TRUE(Board()->isCLear());
    StartBoard({"DOG"}, {"DOG"}, 40002);
    EXPECT_FALSE(Board()->isCLear());
}

TEST(AnswerTime, IsBookedInWholeSecondsFromOneToTenThousandAndASlowerOneAsThree) {
    const std::vector<std::pair<double, int>> cases = {
        {0, 1}, {0.4, 1}, {1, 1}, {42.9, 42}, {10000.7, 10000}, {10001, 3}, {3 * 3600, 3}, {1e9, 3}, {-5, 1}};
    for (auto [seconds, booked] : cases) EXPECT_EQ(GameController::BookedAnswerSeconds(seconds), booked) << seconds;
}

}  // namespace
}  // namespace lexora::testing

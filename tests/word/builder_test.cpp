/*
 * Lays answers on a LevelMapBuilder and compares the resulting grid, letter by letter, with one
 * worked out by hand. The replay tests start from a layout string, which Replay splits into build
 * steps and manual moves and hands to GenerateByBuildSteps; they read the trimmed board, top row
 * first. The placing tests skip the string and call one placing operation at a time on an
 * untrimmed board of 13 rows, which Column reads from the bottom up. Broken layouts also go to
 * MapData, which must refuse them and generate a board instead.
 */
#include <gtest/gtest.h>

#include "WordFixtures.h"
#include "support/EngineFixture.h"
#include "word/LevelMapBuilder.h"
#include "word/MapData.h"

namespace lexora {
namespace {

using testing::BoardRows;
using testing::LogCapture;
using testing::MakeRow;
using Rows = std::vector<std::string>;

// MakeRow's other parameters keep their defaults, so freeNum and both reverse rates are 0.
std::shared_ptr<LevelMapConfigInfos> Infos(const std::vector<std::string>& words, int maxCols) {
    return std::make_shared<LevelMapConfigInfos>(MakeRow(words, maxCols));
}

// Replays a layout the way MapData does, without the random fallback.
LevelMapBuilder Replay(const std::vector<std::string>& words, int maxCols, const std::string& layout) {
    // Nothing is asserted in here: a layout that fails comes back as a builder with isBad set, and
    // callers check that before they read the grid.
    LevelMapBuilder b(Infos(words, maxCols), nullptr, 0);
    // Steps stand before the '&' and moves after it. Without an '&' the whole string is steps and
    // the move list is empty; with the '&' as the last character, amp + 1 equals the length, which
    // substr accepts and answers with an empty string.
    auto amp = layout.find('&');
    auto steps = LevelMapBuildStep::StringToList(layout.substr(0, amp));
    auto moves = LevelMapBuildManualMove::StringToList(amp == std::string::npos ? "" : layout.substr(amp + 1));
    b.GenerateByBuildSteps(steps, &moves);
    return b;
}

// Row 0 is the bottom row, so the string runs upwards, the opposite way to BoardRows. It has one
// character for each row of the board, which is why the expected values are padded with dots to
// 13. The cast to char holds for ASCII letters only.
std::string Column(const LevelMapBuilder& b, int c) {
    std::string s;
    for (int r = 0; r < b.chessboardHeight; ++r) {
        const LevelMapBuilder_Letter* l = b.Letter(c, r);
        s += l ? static_cast<char>(l->letter) : '.';
    }
    return s;
}

TEST(LevelMapReplay, HandMadeLayoutsGiveTheirGridsAndRoundTrip) {
    struct Case {
        std::vector<std::string> words;
        int maxCols;
        std::string layout;
        Rows grid;
    };
    // A step reads: answer index, reversed, horizontal, mode, row, column. Mode 0 is a drop, 1 a
    // horizontal insert, 2 a vertical insert and 3 a vertical divide. In the first case
    // "1,0,1,0,0,2" drops DOG on columns 2 to 4, then "0,1,0,2,0,4" puts CAT into column 4 from
    // row 0 upwards, because it is reversed, and lifts G to row 3. Trimming then moves column 2 to
    // column 0.
    const Case cases[] = {
        // The example: answer 1 dropped from column 2, the key word inserted reversed into column 4.
        {{"CAT", "DOG"}, 6, "1,0,1,0,0,2-0,1,0,2,0,4&", {"..G", "..T", "..A", "DOC"}},
        // A vertical divide to the right, then a vertical insert lifting the divided column's letter.
        {{"STONE", "NOTES", "SET"},
         7,
         "1,0,1,0,0,1-0,1,0,3,0,3-2,0,0,2,0,6&",
         {"..E...", "..N..S", "..O..S", "..T..E", "NOSTET"}},
        // A divide on an empty board pushes only empty columns aside.
        {{"CAT"}, 6, "0,1,0,3,1,3&", {"T", "A", "C"}},
        // A horizontal insert under a laid row.
        {{"ABC", "DE", "XY"}, 4, "0,0,0,2,0,0-1,0,0,2,0,1-2,0,1,1,1,0&", {"A.", "BD", "XY", "CE"}},
    };
    for (const auto& c : cases) {
        LevelMapBuilder b = Replay(c.words, c.maxCols, c.layout);
        ASSERT_FALSE(b.isBad) << c.layout << ": " << b.BadReason();
        EXPECT_EQ(BoardRows(b), c.grid) << c.layout;
        // The string must come back in the columns it was written in although the board has been
        // trimmed since: CAT stands in grid column 2 of the first case, and its step still says 4.
        EXPECT_EQ(b.ToLayoutString(), c.layout);
    }
}

TEST(LevelMapReplay, ManualMovesCarryLettersAndStopAtAnOccupiedTarget) {
    // A move reads: from column, from row, to column, to row, in the columns before trimming. Here
    // G goes from (4,3) to (3,1), on top of O, which the trimmed grid shows in column 1.
    LevelMapBuilder moved = Replay({"CAT", "DOG"}, 6, "1,0,1,0,0,2-0,1,0,2,0,4&4,3,3,1");
    ASSERT_FALSE(moved.isBad) << moved.BadReason();
    EXPECT_EQ(BoardRows(moved), (Rows{"..T", ".GA", "DOC"}));

    // Capturing has to begin before the replay, since the message is written while the moves are
    // carried out.
    LogCapture log;
    // The second move targets the occupied (2,0): it and the third are dropped; the first stays.
    LevelMapBuilder stopped = Replay({"CAT", "DOG"}, 6, "1,0,1,0,0,2-0,1,0,2,0,4&4,3,3,1-4,2,2,0-3,0,5,0");
    ASSERT_FALSE(stopped.isBad) << stopped.BadReason();
    EXPECT_TRUE(log.Contains("ManualMove: target position already has cell!"));
    EXPECT_EQ(BoardRows(stopped), (Rows{"..T", ".GA", "DOC"}));

    log.Clear();
    // Place (0,5) holds no letter, so the move is logged and skipped, and the grid stays as the
    // steps left it.
    LevelMapBuilder empty = Replay({"CAT", "DOG"}, 6, "1,0,1,0,0,2-0,1,0,2,0,4&0,5,1,0");
    EXPECT_TRUE(log.Contains("ManualMove: oringin position is empty!"));
    EXPECT_EQ(BoardRows(empty), (Rows{"..G", "..T", "..A", "DOC"}));
}

class PlacingOperations : public ::testing::Test {
protected:
    void Make(const std::vector<std::string>& words, int width) {
        // A new builder on each call lets one test start over with an empty board. Reset gives it
        // its size directly, with no layout replayed first.
        b = std::make_unique<LevelMapBuilder>(Infos(words, width), nullptr, 0);
        b->Reset(width, 13, static_cast<int>(GraphicType::Middle));
    }
    // Registers the answer and marks it as placed, but puts no letters on the board. The returned
    // index is what the PlaceWord calls and Word() take, so each answer goes through here before
    // it is placed.
    int Lay(int wordIndex, bool reverse = false) {
        int w = b->AddWord(wordIndex, reverse, LevelMapBuilder_WordStatus::InFreeStage);
        b->AddPlacedWord(w);
        return w;
    }
    std::unique_ptr<LevelMapBuilder> b;
};

TEST_F(PlacingOperations, DropFallsOntoEachColumnAndInterruptsTheWord) {
    Make({"CAT", "AB", "X"}, 3);
    // The insert calls take the row before the column, while Letter takes the column first. AB
    // makes column 0 two high and X makes column 2 one high, which leaves the drop uneven ground.
    b->PlaceWordVerticalInsert(Lay(1), 0, 0);
    b->PlaceWordVerticalInsert(Lay(2), 0, 2);
    int cat = Lay(0);
    b->PlaceWordHorizontalDrop(cat, 0);
    ASSERT_FALSE(b->isBad);
    EXPECT_EQ(b->Letter(0, 2)->letter, u'C');
    EXPECT_EQ(b->Letter(1, 0)->letter, u'A');
    EXPECT_EQ(b->Letter(2, 1)->letter, u'T');
    // The answer was laid as InFreeStage; its status is worked out again here, and with its
    // letters on rows 2, 0 and 1 it no longer reads as one run.
    b->UpdateWordsStatus();
    EXPECT_EQ(b->Word(cat).status, LevelMapBuilder_WordStatus::Interrupted);
}

TEST_F(PlacingOperations, HorizontalInsertLiftsTheLettersAboveItsRow) {
    Make({"ABC", "DE", "XY"}, 2);
    b->PlaceWordVerticalInsert(Lay(0), 0, 0);
    b->PlaceWordVerticalInsert(Lay(1), 0, 1);
    // Row 1 is opened in both columns: B and A rise to rows 2 and 3, and D rises to row 2, while C
    // and E below the row stay put.
    b->PlaceWordHorizontalInsert(Lay(2), 1, 0);
    ASSERT_FALSE(b->isBad);
    EXPECT_EQ(Column(*b, 0), "CXBA" + std::string(9, '.'));
    EXPECT_EQ(Column(*b, 1), "EYD" + std::string(10, '.'));
    EXPECT_EQ(b->ColumnHeight(0), 4);
}

TEST_F(PlacingOperations, VerticalInsertLiftsTheColumnByTheAnswerLength) {
    Make({"ABC", "WXYZ"}, 1);
    b->PlaceWordVerticalInsert(Lay(0), 0, 0);
    // Inserted at row 1, four letters lift B from row 1 to row 5, and C stays at the bottom. An
    // answer that is not reversed reads downwards, so Z is its lowest letter; the reversed one
    // below has W there.
    b->PlaceWordVerticalInsert(Lay(1), 1, 0);
    EXPECT_EQ(Column(*b, 0), "CZYXWBA" + std::string(6, '.'));
    Make({"ABC", "WXYZ"}, 1);
    b->PlaceWordVerticalInsert(Lay(0), 0, 0);
    b->PlaceWordVerticalInsert(Lay(1, true), 1, 0);
    EXPECT_EQ(Column(*b, 0), "CWXYZBA" + std::string(6, '.'));
}

TEST_F(PlacingOperations, DivideToTheLeftShiftsTheColumnsUpToIt) {
    Make({"ABCDE", "XYZ"}, 8);
    b->PlaceWordHorizontalDrop(Lay(0), 2);
    // ABCDE covers columns 2 to 6. Dividing at column 4 to the left moves A, B and C to columns 1
    // to 3 and frees column 4 for XYZ, while D and E keep columns 5 and 6. The empty column 0 is
    // what gives the shift its room.
    b->PlaceWordVerticalDivide(Lay(1), 4, true);
    ASSERT_FALSE(b->isBad);
    std::string row0;
    for (int c = 0; c < 8; ++c) row0 += b->Letter(c, 0) ? static_cast<char>(b->Letter(c, 0)->letter) : '.';
    EXPECT_EQ(row0, ".ABCZDE.");
    EXPECT_EQ(Column(*b, 4).substr(0, 3), "ZYX");
    EXPECT_EQ(b->Word(1).placedBottomRow, 1);
}

TEST_F(PlacingOperations, TrimMovesTheUsedColumnsToTheLeftEdge) {
    Make({"ABCDE"}, 8);
    b->PlaceWordHorizontalDrop(Lay(0), 2);
    b->RemoveLeftEmptyColumns();
    EXPECT_EQ(b->chessboardWidth, 5);
    EXPECT_EQ(b->chessboardHeight, 1);
    EXPECT_EQ(BoardRows(*b), (Rows{"ABCDE"}));
    // Trimming has to renumber what the letters and the words store about their columns as well as
    // the grid; both go from 2 to 0 here.
    EXPECT_EQ(b->Letter(0, 0)->column, 0);
    EXPECT_EQ(b->Word(0).continuousWordLeftColumn, 0);
}

TEST(LevelMapReplay, MalformedLayoutsAreRejectedAndTheBoardIsGenerated) {
    struct Case {
        std::vector<std::string> words;
        int maxCols;
        const char* layout;
    };
    const std::vector<std::string> catDog{"CAT", "DOG"};
    // With a width of 6 the columns are 0 to 5, so a three-letter drop at column 4 would need
    // column 6. The column that grows too high would hold 10 + 4 = 14 letters.
    const Case cases[] = {
        {catDog, 6, "5,0,1,0,0,0-0,0,0,2,0,0&"},             // no such answer
        {catDog, 6, "-1,0,1,0,0,0-0,0,0,2,0,0&"},            // negative answer index
        {catDog, 6, "1,0,1,7,0,0-0,0,0,2,0,0&"},             // no such mode
        {catDog, 6, "1,0,1,0,0,4-0,0,0,2,0,0&"},             // drop past the right edge
        {catDog, 6, "1,0,1,0,0,-1-0,0,0,2,0,3&"},            // drop past the left edge
        {catDog, 6, "1,0,1,1,3,0-0,0,0,2,0,4&"},             // insert above the columns: a hole
        {catDog, 6, "1,0,1,0,0,0-0,0,0,2,5,1&"},             // vertical insert above the column
        {catDog, 6, "1,0,1,0,0,0-0,0,0,2,0,6&"},             // vertical insert past the edge
        {{"ABCDEFGHIJ", "KLMN"}, 6, "0,0,0,2,0,0-1,0,0,2,0,0&"},  // a column over 13 rows
        {catDog, 3, "1,0,1,0,0,0-0,0,0,3,1,1&"},             // divide pushes a column off the board
        {{"ABCDEFGHIJKLMN", "AB"}, 10, "0,0,0,3,0,0-1,0,1,0,0,2&"},  // divided answer taller than 13
        {catDog, 6, "1,0,1,0,0,2-0,1,0,2,0,4&9,0,0,0"},      // move from outside the board
        {catDog, 6, "1,0,1,0,0,2-0,1,0,2,0,4&4,3,0,5"},      // move leaves a floating letter
        {catDog, 6, "1,0,1,0,0,2&"},                         // the key word is never laid
        {catDog, 6, "1,0,1,0,0,0-1,0,1,0,0,3-0,1,0,2,0,4&"}, // an answer laid twice
        {catDog, 6, "1,0,1,0,0,2-0,1,0&"},                   // truncated step
        {catDog, 6, "1,0,1,0,0,2-0,1,0,2,0,4-&"},            // trailing separator
        {catDog, 6, "1,0,1,0,0,2-0,1,0,2,0,4&4,3"},          // truncated move
        {catDog, 6, "1,0,1,0,0,x-0,1,0,2,0,4&"},             // field not an integer
        {catDog, 6, "&"},                                    // no steps
    };
    for (const auto& c : cases) {
        LevelMapBuilder b = Replay(c.words, c.maxCols, c.layout);
        EXPECT_TRUE(b.isBad) << c.layout;
        EXPECT_FALSE(b.BadReason().empty()) << c.layout;

        // Created after the replay above, so that the message found is the one MapData writes.
        LogCapture log;
        MapData map(MakeRow(c.words, c.maxCols), c.layout);
        EXPECT_TRUE(map.LayoutRejected()) << c.layout;
        EXPECT_TRUE(log.Contains("rejected, the board is generated")) << c.layout;
        size_t letters = 0;
        for (auto& w : c.words) letters += w.size();
        if (map.isBad()) continue;  // the 14-letter answer fits no board at all
        // The generated board must hold each answer in full, without sharing or losing letters:
        // CAT and DOG give 6 cells.
        EXPECT_EQ(map.cellsData.size(), letters) << c.layout;
        for (const auto& cell : map.cellsData) {
            EXPECT_TRUE(cell.column >= 0 && cell.column < map.mapColumnCount && cell.row >= 0 && cell.row < map.mapRowCount)
                << c.layout;
        }
    }
}

TEST(LevelMapReplay, DivideTallerThanTheBoardIsLogged) {
    LogCapture log;
    LevelMapBuilder b = Replay({"ABCDEFGHIJKLMN", "AB"}, 10, "0,0,0,3,0,0-1,0,1,0,0,2&");
    EXPECT_TRUE(b.isBad);
    EXPECT_TRUE(log.Contains("isBad: a word is longer than the rows or the columns!"));
    // Emptied so that the next check can match only what the second replay logs. There DOG fills
    // all three columns, which leaves no room for a divide.
    log.Clear();
    LevelMapBuilder off = Replay({"CAT", "DOG"}, 3, "1,0,1,0,0,0-0,0,0,3,1,1&");
    EXPECT_TRUE(log.Contains(std::string("The level at fault is: ") + std::to_string(off.ConfigInfos().levelNumber)));
}

}  // namespace
}  // namespace lexora

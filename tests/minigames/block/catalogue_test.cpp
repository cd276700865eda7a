// The shape catalogue: reading layouts, the orientations, lookups, the random pool and the shipped
// BlockPool table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/core/Registrations.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "minigames/block/BlockPool.h"
#include "minigames/block/PuzzleDataManager.h"
#include "BlockFixture.h"

namespace lexora::block::testing {
namespace {

// Builds shape catalogues from block rows and checks the shapes, keys and orientations that come
// out. The catalogue is shared static state: Init replaces it whole, and tests that do not call
// Init work on the one already in place. A shape's key is its id times ten plus its number of
// quarter turns, so 71 is shape 7 turned once. Turning a shape looks up another catalogue entry,
// which is why some tests compare pointers and not just cells.
std::vector<Vector2Int> Cells(const PuzzleData& shape) { return shape.FilledCells(); }

using CatalogueTest = BlockTest;

TEST_F(CatalogueTest, OrientationsOfEachLayout) {
    struct Case {
        const char* layout;
        int orientations;
    };
    // A layout reads width.height.cells, the cells row by row with 1 for filled. The count is of
    // turns that look different: the square and the plus have one, the bar and the zigzag repeat
    // after two, the L needs all four.
    const Case cases[] = {{"2.2.1111", 1}, {"4.1.1111", 2}, {"3.2.111100", 4}, {"3.3.010111010", 1}, {"1.1.1", 1}, {"3.2.110011", 2}};
    for (const auto& c : cases) {
        PuzzleDataManager::Init({BlockPool(9, c.layout)});
        const PuzzlePtr base = PuzzleDataManager::GetBasePuzzle(9);
        ASSERT_TRUE(base) << c.layout;
        EXPECT_EQ(base->TotalLayoutCount, c.orientations) << c.layout;
        EXPECT_EQ(base->CanRotate(), c.orientations > 1) << c.layout;
        std::vector<int64_t> keys;
        for (const PuzzlePtr& shape : PuzzleDataManager::AllPuzzles()) keys.push_back(shape->UniqueID);
        std::vector<int64_t> expected;
        // For the L of id 9 this gives 90, 91, 92, 93; for the square just 90.
        for (int r = 0; r < c.orientations; ++r) expected.push_back(90 + r);
        EXPECT_EQ(keys, expected) << c.layout;
        EXPECT_EQ(PuzzleDataManager::GetAllRotatedPuzzleID(9), expected) << c.layout;
    }
    EXPECT_FALSE(log.Contains("invalid"));
}

TEST_F(CatalogueTest, TheBarTurnsIntoAColumnAndBack) {
    const PuzzlePtr bar = Shape(30);
    const PuzzlePtr column = bar->Rotate(1);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->RotateTimes, 1);
    EXPECT_EQ(column->Width, 1);
    EXPECT_EQ(column->Height, 4);
    EXPECT_EQ(column->Area, 4);
    // (1 + 1) mod 2: the very catalogue object of the bar.
    EXPECT_EQ(column->Rotate(1), bar);
}

TEST_F(CatalogueTest, TheLTurnsClockwise) {
    const PuzzlePtr l = Shape(7);
    EXPECT_EQ(Cells(*l), (std::vector<Vector2Int>{{0, 0}, {1, 0}, {2, 0}, {0, 1}}));
    // A clockwise turn sends cell (x, y) of a shape of height h to (h - 1 - y, x), with y counted
    // downwards. Here h is 2, so (2, 0) lands on (1, 2) and (0, 1) on (0, 0).
    const PuzzlePtr turned = l->Rotate(1);
    EXPECT_EQ(turned->Width, 2);
    EXPECT_EQ(turned->Height, 3);
    EXPECT_EQ(turned->UniqueID, 71);
    // Row by row: (0, 0), (1, 0), then (1, 1), (1, 2).
    EXPECT_EQ(Cells(*turned), (std::vector<Vector2Int>{{0, 0}, {1, 0}, {1, 1}, {1, 2}}));
    // Turns wrap at the number of orientations: 4 mod 4 is 0, which gives back the same object.
    EXPECT_EQ(l->Rotate(4), l);
    EXPECT_EQ(l->Rotate(3)->UniqueID, 73);
}

TEST_F(CatalogueTest, UnreadableLayoutsAreLoggedAndFitNowhere) {
    struct Case {
        const char* layout;
        const char* error;
        int width;
    };
    // The first case has five cells for a 3 by 2 box; its width is kept although the layout is
    // refused. The next two have the wrong number of parts. In 6.1.111111 the cell count does
    // match, so it is the size of 6 that is refused.
    const Case cases[] = {{"3.2.11101", "PuzzleData: invalid layout", 3},
                          {"3.2", "PuzzleData: invalid puzzleString", 0},
                          {"3.2.111000.1", "PuzzleData: invalid puzzleString", 0},
                          {"x.2.11", "PuzzleData: invalid layout", 0},
                          {"6.1.111111", "PuzzleData: invalid layout", 0},
                          {"-1.1.1", "PuzzleData: invalid layout", 0}};
    for (const auto& c : cases) {
        log.Clear();
        PuzzleDataManager::Init({BlockPool(3, c.layout)});
        EXPECT_TRUE(log.Contains(c.error)) << c.layout;
        const PuzzlePtr shape = PuzzleDataManager::GetBasePuzzle(3);
        ASSERT_TRUE(shape) << c.layout;  // still in the catalogue, under its id
        EXPECT_EQ(shape->Width, c.width) << c.layout;
        EXPECT_EQ(shape->Area, 0) << c.layout;
        EXPECT_EQ(shape->TotalLayoutCount, 0) << c.layout;
        EXPECT_EQ(PuzzleDataManager::AllPuzzles().size(), 1u) << c.layout;
        // A shape with no cells has nothing that could collide, so a plain overlap test would let
        // it fit anywhere. Even a new board has to refuse it.
        ChessboardData board;
        EXPECT_FALSE(board.IsPuzzleCanPlace(shape.get())) << c.layout;
    }
}

TEST_F(CatalogueTest, OtherOrientationsFollowTheShapesOwn) {
    const PuzzlePtr third = Shape(12, 2);
    std::vector<int> order;
    for (const PuzzlePtr& s : PuzzleDataManager::GetAllRotatedPuzzle(*third)) order.push_back(s->RotateTimes);
    // The list leaves out the shape itself and goes on from its own turn, wrapping round: from 2
    // come 3, 0, 1.
    EXPECT_EQ(order, (std::vector<int>{3, 0, 1}));

    // A list: the shapes given, then the others of each, shape by shape.
    std::vector<int64_t> keys;
    for (const PuzzlePtr& s : PuzzleDataManager::GetAllRotatedPuzzle(std::vector<PuzzlePtr>{Shape(30, 1), Shape(20)})) {
        keys.push_back(s->UniqueID);
    }
    // Both given shapes lead the list, then 300 follows as the bar's other orientation. Shape 20
    // has a single orientation and adds nothing.
    EXPECT_EQ(keys, (std::vector<int64_t>{301, 200, 300}));
}

TEST_F(CatalogueTest, LookupsOfWhatIsNotThere) {
    EXPECT_FALSE(PuzzleDataManager::GetBasePuzzle(99));
    EXPECT_TRUE(log.Contains("GetPuzzleData with ID 99 return null!"));
    EXPECT_FALSE(PuzzleDataManager::GetPuzzle(int64_t{993}));
    EXPECT_TRUE(log.Contains("GetRotatedPuzzle with ID 993 return null!"));
    EXPECT_FALSE(PuzzleDataManager::GetPuzzle(20, 1));
    EXPECT_TRUE(log.Contains("GetRotatedPuzzle with ID 20 and RotateTimes 1 return null!"));
    EXPECT_TRUE(PuzzleDataManager::GetAllRotatedPuzzleID(99).empty());
    // Shape 5 turned 2 times more than it has is key 52 ... and shape 1 turned 44 times is key 54: no
    // rotation count reaches another shape.
    EXPECT_FALSE(PuzzleDataManager::GetPuzzle(1, 44));
    // Plain arithmetic would give -10 + 81 = 71, the key of the L turned once, so the parts must
    // be checked before they are joined. The next call makes 21474836477, which does not fit in 32
    // bits.
    EXPECT_FALSE(PuzzleDataManager::GetPuzzle(-1, 81));
    EXPECT_FALSE(PuzzleDataManager::GetPuzzle(2147483647, 7));
}

TEST_F(CatalogueTest, ARepeatedIdKeepsItsFirstRow) {
    PuzzleDataManager::Init({BlockPool(4, "2.1.11"), BlockPool(4, "1.1.1")});
    EXPECT_TRUE(log.Contains("BlockPool ID 4 is repeated"));
    EXPECT_EQ(PuzzleDataManager::BasePuzzles().size(), 1u);
    // The rows differ in size, so an area of 2 shows that the first one was kept.
    EXPECT_EQ(PuzzleDataManager::GetBasePuzzle(4)->Area, 2);
}

// The catalogue and the current colour are the running game's: a restart of the game starts without
// them (the next game manager reads the catalogue again).
TEST_F(CatalogueTest, ARestartForgetsTheCatalogueAndTheColour) {
    // Any value other than the default 0 will do; at 0 the colour would not be listed as changed.
    ChessboardData::ColorsId = 5;
    const std::vector<std::string> played = Registrations::StatesOffDefault();
    for (const char* state : {"PuzzleDataManager catalogue", "ChessboardData::ColorsId"}) {
        // Finding both names before the reset matters: if a name were misspelt or not registered,
        // its absence afterwards would prove nothing.
        EXPECT_NE(std::find(played.begin(), played.end(), state), played.end()) << state;
    }
    Registrations::ResetPlayState();
    EXPECT_TRUE(PuzzleDataManager::BasePuzzles().empty());
    EXPECT_TRUE(PuzzleDataManager::AllPuzzles().empty());
    EXPECT_EQ(ChessboardData::ColorsId, 0);
    const std::vector<std::string> restarted = Registrations::StatesOffDefault();
    for (const char* state : {"PuzzleDataManager catalogue", "ChessboardData::ColorsId"}) {
        EXPECT_EQ(std::find(restarted.begin(), restarted.end(), state), restarted.end()) << state;
    }
}

TEST_F(CatalogueTest, ThePoolLeavesAlienShapesOut) {
    auto ids = [](const std::vector<PuzzlePtr>& shapes) {
        std::vector<int64_t> keys;
        for (const PuzzlePtr& s : shapes) keys.push_back(s->UniqueID);
        return keys;
    };
    EXPECT_EQ(ids(PuzzleDataManager::GetUnlockedPuzzles(false)), (std::vector<int64_t>{10, 50, 70, 80, 120, 180, 200, 300, 310, 550}));
    // The only difference between the lists is 400, the alien shape. With false, shapes come
    // unturned, so every key ends in 0.
    EXPECT_EQ(ids(PuzzleDataManager::GetAllUnlockedPuzzles(false)),
              (std::vector<int64_t>{10, 50, 70, 80, 120, 180, 200, 300, 310, 400, 550}));
    const auto rotated = PuzzleDataManager::GetUnlockedPuzzles(true);
    // Ten base shapes plus the extra orientations of six of them: 22 in all.
    EXPECT_EQ(rotated.size(), 10u + 1 + 3 + 1 + 3 + 1 + 3);  // bar 5, L, diagonal, T, bar 30, large L
    PuzzlePoolData pool;
    pool.Init();
    EXPECT_EQ(pool.UnlockPuzzle.size(), rotated.size());
    std::set<int64_t> drawn;
    // If draws are even, 400 of them miss any of the 22 shapes less than once in a million runs,
    // so the set should hold them all.
    for (int i = 0; i < 400; ++i) drawn.insert(pool.GetRandomPuzzle()->UniqueID);
    EXPECT_EQ(drawn.size(), rotated.size());
    EXPECT_FALSE(drawn.count(400));
    // A pool that was never initialised has nothing to draw and returns null.
    EXPECT_FALSE(PuzzlePoolData().GetRandomPuzzle());
}

TEST_F(CatalogueTest, ARowsTextForm) {
    BlockPool row(11, "3.3.111100100", false, 1.5f);
    row.puzzleArea = 5;
    row.puzzlePerimeter = 12;
    row.styleID = 2;
    EXPECT_EQ(row.ColumnsText(),
              "BlockPool : ID = 11, puzzleArea = 5, puzzlePerimeter = 12, styleID = 2, scoreMultiple = 1.5, isAlien = False, layout = 3.3.111100100");
    const PuzzleData shape(row);
    // Perimeter, style and score multiple are taken over from the row as they stand.
    EXPECT_EQ(shape.Perimeter, 12);
    EXPECT_EQ(shape.StyleID, 2);
    EXPECT_FLOAT_EQ(shape.ScoreMultiple, 1.5f);
    EXPECT_EQ(shape.Area, 5);  // counted, not read
}

// The packaged table, read through the record mapping as the game reads it.
TEST_F(CatalogueTest, TheShippedTableHoldsTheShapesTheCodeNames) {
    auto db = std::make_shared<SQLite3Operate>(std::string(LEXORA_BUILD_ASSETS) + "/Static.db", SQLite3OpenFlags::ReadOnly);
    // Init without rows reads the table through this shared connection, so it must be set first.
    // It is cleared right after, before any check can end the test early, so that later tests do
    // not inherit it; the catalogue is in memory by then.
    DataManager::Instance()->ConfigSQLite3Operate = db;
    PuzzleDataManager::Init();
    DataManager::Instance()->ConfigSQLite3Operate.reset();
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << log.Of(engine::LogType::Error).front();
    const auto& base = PuzzleDataManager::BasePuzzles();
    EXPECT_GE(base.size(), 20u);
    EXPECT_LE(base.size(), 30u);
    for (const PuzzlePtr& shape : base) {
        EXPECT_GE(shape->Area, 1) << shape->ID;
        EXPECT_TRUE(shape->Width >= 1 && shape->Width <= 5 && shape->Height >= 1 && shape->Height <= 5) << shape->ID;
    }
    // These are full keys, turn included, so a shape that lost an orientation in the table would
    // show up here too.
    for (int64_t key : kCodeNamedPuzzleKeys) EXPECT_TRUE(PuzzleDataManager::GetPuzzle(key)) << key;
    const PuzzlePtr square = PuzzleDataManager::GetBasePuzzle(kSquarePuzzleId);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->Width, 3);
    EXPECT_EQ(square->Height, 3);
    EXPECT_EQ(square->Area, 9);
    EXPECT_EQ(PuzzleDataManager::GetBasePuzzle(5)->TotalLayoutCount, 2);
    EXPECT_EQ(PuzzleDataManager::GetBasePuzzle(11)->TotalLayoutCount, 4);
    EXPECT_GE(PuzzleDataManager::GetUnlockedPuzzles(false).size(), 3u);
}

}  // namespace
}  // namespace lexora::block::testing

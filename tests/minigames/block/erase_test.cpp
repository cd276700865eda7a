// Fits, placements and erases: completed rows and columns, battens and gems, the bomb, and the
// filled-cell count that must match the board after each of them.
#include <gtest/gtest.h>

#include "BlockFixture.h"

namespace lexora::block::testing {
namespace {

// The listeners only record, so a test can compare what the events carried with the state the
// board is left in.
class EraseTest : public BlockTest {
protected:
    EraseTest() {
        MakeGame();
        // One entry is one event: a list of pairs of cell index and gem kind. An empty list here
        // therefore means that the event was not raised at all.
        EventDispatcher::AddEventListener(EventKey::E_CollectMove, Callback<std::vector<std::pair<int32_t, int32_t>>>::Make(
                                                                       [this](const auto& gems) { collected.push_back(gems); }));
        EventDispatcher::AddEventListener(EventKey::E_PuzzleItemPlaced,
                                          Callback<int32_t, PuzzleData, EraseInfo, bool>::Make(
                                              [this](int32_t n, const PuzzleData& s, const EraseInfo& e, bool) {
                                                  // The fields are slot, shape UniqueID, erased lines
                                                  // and erased cells, so "0:10:2:15" is the piece of
                                                  // slot 0 with UniqueID 10 erasing two lines and
                                                  // fifteen cells.
                                                  placed.push_back(std::to_string(n) + ":" + std::to_string(s.UniqueID) + ":" +
                                                                   std::to_string(e.eraseLinesCount()) + ":" + std::to_string(e.eraseCellsCount()));
                                              }));
    }
    CellData& At(int x, int y) { return *board->GetCellData(x, y); }
    // Counts each cell's erase notifications by layer.
    void Watch(CellData& cell) {
        // The captured reference is the board's own cell, which must outlive its listeners.
        // Watching the same cell twice would record each erase twice.
        cell.OnCellErase.Add([this, &cell](int, bool horizontal, int layer) {
            erases.push_back({cell.PositionX(), cell.PositionY()});
            // Layer 3 is the batten and layer 1 the block. The sign keeps the direction, so 3
            // followed by -1 reads as the batten taken by the row, then the block by the column.
            layers.push_back(layer * (horizontal ? 1 : -1));
        });
        cell.OnCountChange.Add([this] { ++countChanges; });
    }
    // One count is kept up to date by the board's operations and the other is taken from the
    // cells, so a branch that forgets to adjust the first shows up here.
    void ExpectCountMatchesBoard() { EXPECT_EQ(board->FilledCellsCount(), board->CountFilledCells()); }

    std::vector<std::vector<std::pair<int32_t, int32_t>>> collected;
    std::vector<std::string> placed;
    std::vector<Vector2Int> erases;
    std::vector<int> layers;  // erase layer, negative for a column erase
    int countChanges = 0;
};

TEST_F(EraseTest, WhereAPieceFits) {
    const PuzzlePtr bar = Shape(5);  // 3 by 1
    // From x = 6 the bar would need column 8, one past the edge; from x = 5 it ends exactly on
    // column 7.
    EXPECT_TRUE(board->GetCanPlaceCells(6, 0, bar.get()).empty());
    EXPECT_EQ(board->GetCanPlaceCells(5, 0, bar.get()).size(), 3u);
    EXPECT_TRUE(board->GetCellsByPuzzle(-1, 0, bar.get()).empty());
    EXPECT_TRUE(board->GetCanPlaceCells(0, 0, nullptr).empty());
    EXPECT_FALSE(board->IsPuzzleCanPlace(nullptr));
    // 64 positions fit a single cell: none is the only one.
    EXPECT_TRUE(board->GetOnlyToPlaceCells(Shape(1).get()).empty());
    // Indices run along the rows as y * 8 + x, so 0-62 leaves only 63, the cell (7, 7), open.
    board->Deserialize("1-0-0-0-0-0_0-62");
    const auto only = board->GetOnlyToPlaceCells(Shape(1).get());
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0], &At(7, 7));
    EXPECT_EQ(board->GetFirstPlaceCells(Shape(1).get()), only);
    EXPECT_FALSE(board->IsPuzzleCanPlace(bar.get()));
    // A preview does not block, a block does.
    At(7, 7).AddState(CellState::PlacePreview);
    EXPECT_TRUE(board->IsPuzzleCanPlace(Shape(1).get()));
}

TEST_F(EraseTest, ARowAndAColumnCrossingEraseFifteenCellsAndTheCrossingOnce) {
    // Row 0 and column 3 full but for (3, 0).
    board->Deserialize("1-0-0-0-0-0_" + Indices({{0, 0}, {1, 0}, {2, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5},
                                                 {3, 6}, {3, 7}}) +
                       "&1-0-0-0-0-1_" + Indices({{6, 6}}));
    Watch(At(3, 0));
    Place(Shape(1), {3, 0});
    const EraseInfo& info = board->GetEraseInfo();
    EXPECT_EQ(info.eraseLinesHorizontal, (std::vector<int>{0}));
    EXPECT_EQ(info.eraseLinesVertical, (std::vector<int>{3}));
    EXPECT_EQ(info.eraseLinesCount(), 2);
    // The row and the column have eight cells each and share one: 8 + 8 - 1 = 15.
    EXPECT_EQ(info.eraseCellsCount(), 15);
    EXPECT_EQ(erases.size(), 1u);  // the crossing, by its row
    EXPECT_EQ(layers, (std::vector<int>{1}));
    EXPECT_EQ(board->CountFilledCells(), 1);  // (6, 6)
    ExpectCountMatchesBoard();
    EXPECT_EQ(board->EraseCellsCount(), 15);
    EXPECT_EQ(placed, (std::vector<std::string>{"0:10:2:15"}));
    EXPECT_TRUE(collected.empty());
    ASSERT_EQ(board->FinallyPlaceCellData().size(), 1u);
    EXPECT_EQ(board->FinallyPlaceCellData()[0], &At(3, 0));
}

TEST_F(EraseTest, ABattenOfTwoInAFullRowLosesOneAndStays) {
    // State 2049 is a filled cell (1) with an overlay (2048), and the 1-2 in its key is a batten
    // with a count of two. Cell 7 stays open for the piece that completes the row.
    board->Deserialize("1-0-0-0-0-0_0,1,3,4,5,6&2049-0-0-1-2-0_2");
    Watch(At(2, 0));
    Place(Shape(1), {7, 0});
    EXPECT_TRUE(At(2, 0).HasOverlay());
    EXPECT_EQ(At(2, 0).OverlayCount(), 1);
    EXPECT_EQ(countChanges, 1);
    EXPECT_EQ(layers, (std::vector<int>{3}));
    for (int x : {0, 1, 3, 4, 5, 6, 7}) EXPECT_EQ(At(x, 0).State(), CellState::Empty) << x;
    EXPECT_EQ(board->GetEraseInfo().eraseCellsCount(), 8);  // the row's cells, batten included
    EXPECT_EQ(board->FilledCellsCount(), 1);
    ExpectCountMatchesBoard();
    // The second erase takes the batten, the third the block.
    board->Deserialize(board->Serialize() + "&1-0-0-0-0-0_0,1,3,4,5,6");
    Place(Shape(1), {7, 0});
    EXPECT_TRUE(At(2, 0).HasState(CellState::Filled));
    EXPECT_FALSE(At(2, 0).HasOverlay());
    EXPECT_EQ(At(2, 0).State(), CellState::Filled);
    ExpectCountMatchesBoard();
}

TEST_F(EraseTest, ABattenOfOneOverAGemAtACrossingGivesTheGemOnce) {
    // Row 0 and column 0 full but for (1, 0) and (0, 1), which the diagonal pair fills; (0, 0) holds a
    // Gem3 under a batten of one.
    board->Deserialize("3073-3-2-1-1-4_0&1-0-0-0-0-0_" + Indices({{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {0, 2}, {0, 3}, {0, 4},
                                                                    {0, 5}, {0, 6}, {0, 7}}));
    Watch(At(0, 0));
    // The pair's box also covers the filled (0, 0), but the shape has no block there, so it still
    // fits.
    Place(Shape(8), {0, 0});
    const EraseInfo& info = board->GetEraseInfo();
    EXPECT_EQ(info.eraseLinesCount(), 2);
    EXPECT_EQ(info.eraseCellsCount(), 15);
    // The row took the batten, the column the block and its gem.
    EXPECT_EQ(layers, (std::vector<int>{3, -1}));
    EXPECT_EQ(At(0, 0).State(), CellState::Empty);
    EXPECT_EQ(board->HasAnnexeCellData(), (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));
    // The collected pair gives only the cell and the kind; the amount of the gem, 2, is found in
    // this map.
    EXPECT_EQ(info.eraseAnnexesCount, (std::map<CellAnnexe, int>{{CellAnnexe::Gem3, 2}}));
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0], board->HasAnnexeCellData());
    EXPECT_EQ(board->FilledCellsCount(), 0);
    ExpectCountMatchesBoard();
    EXPECT_TRUE(board->IsAllCellsEmpty());
}

TEST_F(EraseTest, AGemUnderABattenThatStaysIsNotCollected) {
    board->Deserialize("1-0-0-0-0-0_1,2,3,4,5,6,7&3073-1-1-1-2-0_0&1025-2-1-0-0-0_9");
    EXPECT_EQ(board->GetChessboardGEMCount(), (std::array<int, 6>{1, 1, 0, 0, 0, 0}));
    Place(Shape(1), {0, 1});  // completes nothing
    // Row 0 was already full when loaded, yet the count is zero: the piece lies in row 1 and
    // column 0, and a full line it does not touch is not erased.
    EXPECT_EQ(board->GetEraseInfo().eraseLinesCount(), 0);
    board->Deserialize("1-0-0-0-0-0_1,2,3,4,5,6&3073-1-1-1-2-0_0");
    // This completes row 0 with a single erase, which takes the batten from two to one. The gem
    // below is not reached, so it stays and no event is raised.
    Place(Shape(1), {7, 0});
    EXPECT_TRUE(collected.empty());
    EXPECT_TRUE(At(0, 0).HasAnnexe());
    EXPECT_EQ(At(0, 0).OverlayCount(), 1);
    ExpectCountMatchesBoard();
}

TEST_F(EraseTest, TheBombLeavesABattenOfThreeAtOne) {
    board->Deserialize("1-0-0-0-0-0_0-9&2049-0-0-1-3-2_36&1025-5-2-0-0-1_50&2049-0-0-1-1-0_60");
    EraseInfo erased;
    EventDispatcher::AddEventListener(EventKey::E_EraseAll, Callback<EraseInfo>::Make([&](const EraseInfo& e) { erased = e; }));
    // Each cell is visited by a row pass and a column pass. The batten of three at 36 goes to two,
    // then one; the batten of one at 60 goes first and its block second; plain blocks and the gem
    // at 50 go in the first pass.
    board->EraseAll();
    EXPECT_TRUE(At(4, 4).HasOverlay());
    EXPECT_EQ(At(4, 4).OverlayCount(), 1);
    EXPECT_EQ(board->CountFilledCells(), 1);
    EXPECT_EQ(board->FilledCellsCount(), 1);
    // 13 blocks by the row pass, then the two battens again by the column pass.
    EXPECT_EQ(erased.eraseAllCount, 15);
    EXPECT_EQ(erased.eraseLinesCount(), 0);
    EXPECT_EQ(collected, (std::vector<std::vector<std::pair<int32_t, int32_t>>>{{{50, 5}}}));
    EXPECT_EQ(erased.eraseAnnexesCount, (std::map<CellAnnexe, int>{{CellAnnexe::Gem5, 2}}));
    EXPECT_FALSE(board->IsAllCellsEmpty());
    board->Reset();
    EXPECT_TRUE(board->IsAllCellsEmpty());
    EXPECT_EQ(board->FilledCellsCount(), 0);
}

TEST_F(EraseTest, ADamagedBattenCountDoesNotMakeABlockForever) {
    // The counts are 0 and -4. Counting down and testing for exactly zero would miss both, as they
    // become -1 and -5. Each batten has to go in the first pass so that the second can take the
    // block.
    board->Deserialize("1-0-0-0-0-0_1,2,3,4,5,6&2049-0-0-1-0-0_0&2049-0-0-1--4-0_8");
    board->EraseAll();
    EXPECT_TRUE(board->IsAllCellsEmpty());
    ExpectCountMatchesBoard();
}

}  // namespace
}  // namespace lexora::block::testing

// A drag as the piece views raise it: the hint of the only fit, the previews at each move, the
// placement at the end with its events, and a piece taken into the hold slot.
#include <gtest/gtest.h>

#include <type_traits>

#include "BlockFixture.h"

namespace lexora::block::testing {
namespace {

// The board's and the hold slot's handlers take the arguments the bus declares for the drag events.
static_assert(std::is_same_v<EventKeyArgs<EventKey::E_PuzzleItemBeginDrag>::Types, EventArgs<PuzzleItemData*>>);
static_assert(std::is_same_v<EventKeyArgs<EventKey::E_PuzzleItemDrag>::Types, EventArgs<engine::PointerEventData*, PuzzleItemData*>>);
static_assert(
    std::is_same_v<EventKeyArgs<EventKey::E_PuzzleItemEndDrag>::Types, EventArgs<engine::PointerEventData*, PuzzleItemData*, bool, bool>>);
static_assert(std::is_same_v<EventKeyArgs<EventKey::E_PuzzleItemPlaced>::Types, EventArgs<int32_t, PuzzleData, EraseInfo, bool>>);
static_assert(std::is_same_v<EventKeyArgs<EventKey::E_EraseAll>::Types, EventArgs<EraseInfo>>);

class DragTest : public BlockTest {
protected:
    DragTest() {
        MakeGame();
        // The rest of the turn listens after the rules objects, as the game manager does.
        EventDispatcher::AddEventListener(EventKey::E_PuzzleItemPlaced,
                                          Callback<int32_t, PuzzleData, EraseInfo, bool>::Make(
                                              [this](int32_t n, const PuzzleData& s, const EraseInfo&, bool rotated) {
                                                  events.push_back("placed " + std::to_string(n) + " " + std::to_string(s.UniqueID) +
                                                                   (rotated ? " rotated" : ""));
                                              }));
        EventDispatcher::AddEventListener(EventKey::E_PuzzleItemHolded,
                                          Callback<int32_t>::Make([this](int32_t n) { events.push_back("held " + std::to_string(n)); }));
        EventDispatcher::AddEventListener(
            EventKey::E_PuzzleItemEndDrag,
            Callback<engine::PointerEventData*, PuzzleItemData*, bool, bool>::Make(
                [this](engine::PointerEventData*, PuzzleItemData* item, bool, bool) { events.push_back("end " + std::to_string(item->PuzzleItemNumber())); }));
    }
    PuzzleItemData& Item(int i) { return *root->PuzzleItemsData[static_cast<size_t>(i)]; }
    // The board cells carrying a state, as indices.
    std::vector<int> Marked(CellState state) const {
        std::vector<int> at;
        for (int i = 0; i < 64; ++i) {
            if (board->GetCellData(i % 8, i / 8)->HasState(state)) at.push_back(i);
        }
        return at;
    }
    std::vector<std::string> events;
};

TEST_F(DragTest, PreviewsFollowTheDrag) {
    // Row 1 full from x = 3: the bar of three at (0, 1) would complete it.
    board->Deserialize("1-0-0-0-0-0_11,12,13,14,15");
    root->SetPuzzlesRootData({Shape(5)}, false);
    PuzzleItemData& bar = Item(0);
    BeginDrag(bar);
    EXPECT_EQ(ChessboardData::ColorsId, bar.PuzzleColorId);
    EXPECT_TRUE(Marked(CellState::OnlyToPlace).empty());  // many fits

    int changes = 0;
    for (int i = 0; i < 64; ++i) board->GetCellData(i % 8, i / 8)->OnStateChange.Add([&changes] { ++changes; });

    DragTo(bar, {0, 0});
    EXPECT_TRUE(bar.DragInfo.CanPlace);
    EXPECT_EQ(Marked(CellState::PlacePreview), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Marked(CellState::ErasePreview).empty());
    EXPECT_EQ(board->GetCellData(1, 0)->PreviewColorID(), bar.PuzzleColorId);

    DragTo(bar, {0, 1});
    EXPECT_TRUE(bar.DragInfo.CanPlace);
    EXPECT_EQ(Marked(CellState::PlacePreview), (std::vector<int>{8, 9, 10}));
    // The row's board cells, and the piece's own cells where it would cover the row.
    EXPECT_EQ(Marked(CellState::ErasePreview), (std::vector<int>{11, 12, 13, 14, 15}));
    EXPECT_EQ(board->ErasePreviewCells().size(), 8u);
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(bar.GetCellData(x, 0)->HasState(CellState::ErasePreview)) << x;

    // The same position again changes nothing.
    changes = 0;
    DragTo(bar, {0, 1});
    EXPECT_EQ(changes, 0);

    // Onto blocks: no fit, no previews.
    DragTo(bar, {3, 1});
    EXPECT_FALSE(bar.DragInfo.CanPlace);
    EXPECT_TRUE(Marked(CellState::PlacePreview).empty());
    EXPECT_TRUE(Marked(CellState::ErasePreview).empty());
    EXPECT_FALSE(bar.GetCellData(0, 0)->HasState(CellState::ErasePreview));

    // Off the board: both previews go.
    DragTo(bar, {5, 5});
    EXPECT_TRUE(bar.DragInfo.CanPlace);
    DragTo(bar, ChessboardData::OUTSIDE_POSITION);
    EXPECT_FALSE(bar.DragInfo.CanPlace);
    EXPECT_TRUE(Marked(CellState::PlacePreview).empty());
    EXPECT_TRUE(Marked(CellState::ErasePreview).empty());

    // Dropped off the board: nothing is placed.
    EndDrag(bar);
    EXPECT_EQ(events, (std::vector<std::string>{"end 0"}));
    EXPECT_FALSE(bar.IsEmpty());
    EXPECT_EQ(board->FilledCellsCount(), 5);
}

TEST_F(DragTest, APlacementRunsItsEventsBeforeTheRestOfTheDragEnd) {
    board->Deserialize("1-0-0-0-0-0_11,12,13,14,15");
    root->SetPuzzlesRootData({Shape(5), Shape(7), Shape(12)}, false);
    PuzzleItemData& bar = Item(0);
    BeginDrag(bar);
    DragTo(bar, {0, 1});
    ASSERT_TRUE(bar.DragInfo.CanPlace);
    EXPECT_EQ(Marked(CellState::ErasePreview), (std::vector<int>{11, 12, 13, 14, 15}));
    EndDrag(bar);
    EXPECT_EQ(events, (std::vector<std::string>{"placed 0 50", "end 0"}));
    EXPECT_TRUE(bar.IsEmpty());
    EXPECT_FALSE(Item(1).IsEmpty());
    EXPECT_TRUE(Marked(CellState::ErasePreview).empty());
    EXPECT_TRUE(Marked(CellState::PlacePreview).empty());
    EXPECT_EQ(board->GetEraseInfo().eraseLinesHorizontal, std::vector<int>{1});
    EXPECT_TRUE(board->IsAllCellsEmpty());
    EXPECT_EQ(board->FilledCellsCount(), 0);
    // The placed cells took the piece's colour.
    ASSERT_EQ(board->FinallyPlaceCellData().size(), 3u);
    EXPECT_EQ(board->FinallyPlaceCellData()[0]->OriginalColorID(), Item(0).PuzzleColorId);
}

TEST_F(DragTest, TheOnlyFitIsHintedAndALimitPositionHolds) {
    // Everything filled but (7, 7): the single cell fits there only.
    board->Deserialize("1-0-0-0-0-0_0-62");
    root->SetPuzzlesRootData({Shape(1)}, false);
    PuzzleItemData& cell = Item(0);
    BeginDrag(cell);
    EXPECT_EQ(Marked(CellState::OnlyToPlace), std::vector<int>{63});
    DragTo(cell, {7, 7});
    EXPECT_EQ(Marked(CellState::OnlyToPlace), std::vector<int>{63});
    DragTo(cell, ChessboardData::OUTSIDE_POSITION);
    EndDrag(cell);
    EXPECT_TRUE(Marked(CellState::OnlyToPlace).empty());

    // The tutorial allows only (2, 2).
    board->Reset();
    cell.LimitPosition = {2, 2};
    BeginDrag(cell);
    DragTo(cell, {3, 3});
    EXPECT_FALSE(cell.DragInfo.CanPlace);
    EXPECT_TRUE(Marked(CellState::PlacePreview).empty());
    DragTo(cell, {2, 2});
    EXPECT_TRUE(cell.DragInfo.CanPlace);
    EXPECT_EQ(Marked(CellState::PlacePreview), std::vector<int>{18});
    DragTo(cell, {4, 4});
    EXPECT_TRUE(Marked(CellState::PlacePreview).empty());
    EndDrag(cell);
    EXPECT_FALSE(cell.IsEmpty());
    EXPECT_EQ(board->CurrentDragPuzzlePosition(), (Vector2Int{4, 4}));
}

TEST_F(DragTest, APieceDroppedOnTheSlotIsHeldAndTheHeldPieceCanBePlaced) {
    root->SetPuzzlesRootData({Shape(5), Shape(7)}, false);
    PuzzleItemData& bar = Item(0);
    const int colour = bar.PuzzleColorId;
    BeginDrag(bar);
    DragTo(bar, ChessboardData::OUTSIDE_POSITION);
    bar.DragInfo.DraggedIntoHolder();
    EndDrag(bar);
    EXPECT_EQ(events, (std::vector<std::string>{"held 0", "end 0"}));
    EXPECT_TRUE(bar.IsEmpty());
    PuzzleItemData& held = *holder->GetPuzzleItemData();
    EXPECT_EQ(held.GetPuzzleData(), Shape(5));
    EXPECT_EQ(held.PuzzleColorId, colour);
    EXPECT_EQ(held.PuzzleItemNumber(), 3);

    // A full slot takes nothing more.
    events.clear();
    Item(1).DragInfo.DraggedIntoHolder();
    EndDrag(Item(1));
    EXPECT_EQ(events, (std::vector<std::string>{"end 1"}));
    EXPECT_FALSE(Item(1).IsEmpty());

    // The held piece placed on the board leaves the slot empty and the offered pieces as they are.
    events.clear();
    BeginDrag(held);
    DragTo(held, {5, 7});
    EndDrag(held);
    EXPECT_EQ(events, (std::vector<std::string>{"placed 3 50", "end 3"}));
    EXPECT_TRUE(holder->IsEmpty());
    EXPECT_FALSE(Item(1).IsEmpty());
    EXPECT_EQ(board->FilledCellsCount(), 3);
}

TEST_F(DragTest, ATurnedPlacementSaysSo) {
    root->SetPuzzlesRootData({Shape(7)}, false);
    host.rotate = true;
    Item(0).Rotate();
    BeginDrag(Item(0));
    DragTo(Item(0), {0, 0});
    EndDrag(Item(0));
    EXPECT_EQ(events, (std::vector<std::string>{"placed 0 71 rotated", "end 0"}));
}

}  // namespace
}  // namespace lexora::block::testing

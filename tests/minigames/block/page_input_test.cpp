// The pure parts of the play page's drag: the board mapping of a dragged piece, the centring padding,
// the hold-slot test and the tap-or-drag decision of a press.
#include <gtest/gtest.h>

#include "minigames/block/ui/DragGeometry.h"
#include "minigames/block/ui/PlacementEffects.h"
#include "minigames/block/ui/GamePage.h"

namespace lexora::block::testing {
namespace {

TEST(DragGeometryTest, AFingerMapsToTheBoardCellOfThePiecesTopLeftCorner) {
    struct Case {
        engine::Vec2 finger;
        int width, height;
        Vector2Int cell;
    };
    const Case cases[] = {
        {{150, -400}, 1, 1, {1, 2}},   // x' 150, y' -200
        {{50, -250}, 1, 1, {0, 0}},    // the first cell: the piece is drawn 200 units above the finger
        {{0, -400}, 1, 1, {-1, -1}},   // x' 0: left of the board
        {{150, -150}, 1, 1, {-1, -1}}, // y' 50: above the board
        {{850, -400}, 1, 1, {-1, -1}}, // column 8
        {{150, -1050}, 1, 1, {-1, -1}},// row 8
        {{350, -550}, 3, 2, {2, 2}},   // a 3 by 2 piece: x' 250, y' -250
        {{799, -949}, 1, 1, {7, 7}},   // the last cell
    };
    for (const Case& c : cases) {
        const Vector2Int cell = DragGeometry::PositionInChessboard(c.finger, c.width, c.height);
        EXPECT_EQ(cell.x, c.cell.x) << c.finger.x << ", " << c.finger.y;
        EXPECT_EQ(cell.y, c.cell.y) << c.finger.x << ", " << c.finger.y;
    }
}

TEST(DragGeometryTest, AShapeIsCentredInItsGridAndTheHoldSlotSeesItsCellCentres) {
    EXPECT_EQ(DragGeometry::CenterPadding(2, 3).x, 150);
    EXPECT_EQ(DragGeometry::CenterPadding(2, 3).y, 100);
    EXPECT_EQ(DragGeometry::CenterPadding(5, 5).x, 0);
    EXPECT_EQ(DragGeometry::CenterPadding(1, 4).x, 200);
    EXPECT_EQ(DragGeometry::CenterPadding(1, 4).y, 50);
    const auto all = [](int, int) { return true; };
    const auto onlyTopLeft = [](int x, int y) { return x == 0 && y == 0; };
    const engine::Rect slot(-100, -100, 200, 200);
    // A one-cell piece's centre is 200 units above the finger.
    EXPECT_TRUE(DragGeometry::IsPuzzleEnterHolder({0, -250}, 1, 1, slot, all));
    EXPECT_FALSE(DragGeometry::IsPuzzleEnterHolder({0, 0}, 1, 1, slot, all));
    // A 3 by 2 piece: its cells run from 100 left of the finger to 100 right, 250 and 150 above it.
    EXPECT_TRUE(DragGeometry::IsPuzzleEnterHolder({0, -300}, 3, 2, slot, all));
    EXPECT_FALSE(DragGeometry::IsPuzzleEnterHolder({250, -300}, 3, 2, slot, onlyTopLeft));
    EXPECT_TRUE(DragGeometry::IsPuzzleEnterHolder({150, -300}, 3, 2, slot, onlyTopLeft));
    EXPECT_FALSE(DragGeometry::IsPuzzleEnterHolder({350, -300}, 3, 2, slot, all));
}

TEST(TapDragTrackerTest, APressIsATapOnlyWhenTapsArePossibleAndTheFingerLiftsSoonStill) {
    {  // Taps not possible: the press lifts the piece at once; the release ends the drag, then taps.
        TapDragTracker t;
        EXPECT_TRUE(t.Down(false));
        EXPECT_TRUE(t.IsDrag());
        EXPECT_FALSE(t.Move());
        EXPECT_TRUE(t.Up());
    }
    {  // A quick still tap.
        TapDragTracker t;
        EXPECT_FALSE(t.Down(true));
        EXPECT_FALSE(t.Tick(0.2f));
        EXPECT_FALSE(t.Up());
    }
    {  // Held still for 0.3 s: the drag begins then, once.
        TapDragTracker t;
        t.Down(true);
        EXPECT_FALSE(t.Tick(0.2f));
        EXPECT_TRUE(t.Tick(0.1f));
        EXPECT_FALSE(t.Tick(0.1f));
        EXPECT_TRUE(t.Up());
    }
    {  // A move begins the drag at once.
        TapDragTracker t;
        t.Down(true);
        EXPECT_TRUE(t.Move());
        EXPECT_FALSE(t.Move());
        EXPECT_TRUE(t.Up());
        // Nothing runs without a press.
        EXPECT_FALSE(t.Move());
        EXPECT_FALSE(t.Tick(1));
        EXPECT_FALSE(t.Up());
    }
}

TEST(GamePageTest, TheTileActivitysFirstTwoLevelsStartWithTheirFixedRound) {
    EXPECT_EQ(GamePage::FixedFirstRound(1), (std::vector<int64_t>{100, 61, 112}));
    EXPECT_EQ(GamePage::FixedFirstRound(2), (std::vector<int64_t>{110, 120, 100}));
    EXPECT_TRUE(GamePage::FixedFirstRound(3).empty());
    EXPECT_TRUE(GamePage::FixedFirstRound(0).empty());
}

}  // namespace
}  // namespace lexora::block::testing

namespace lexora::block::testing {
namespace {

EraseInfo Erased(std::vector<int> rows, std::vector<int> columns) {
    EraseInfo e;
    e.eraseLinesHorizontal = rows;
    e.eraseHorizontalLinesCount = static_cast<int>(rows.size());
    e.eraseLinesVertical = columns;
    e.eraseVerticalLinesCount = static_cast<int>(columns.size());
    return e;
}

TEST(PlacementEffectsTest, BeamsShowForOneOrTwoLinesAndThePopupStandsOverTheErase) {
    EXPECT_FALSE(PlacementEffects::ShowsBeams(Erased({}, {})));
    EXPECT_TRUE(PlacementEffects::ShowsBeams(Erased({3}, {})));
    EXPECT_TRUE(PlacementEffects::ShowsBeams(Erased({3}, {5})));
    EXPECT_FALSE(PlacementEffects::ShowsBeams(Erased({3, 4}, {5})));
    // Two rows and a column: the rows' middle crossed with the column.
    EXPECT_EQ(PlacementEffects::PopupAnchorCell(Erased({2, 6}, {5}), {}), 5 + 8 * 4);
    // Row 7 only, covered at x 0 and 1: column (0 + 1) / 2 = 0, held at 2: cell 58.
    EXPECT_EQ(PlacementEffects::PopupAnchorCell(Erased({7}, {}), {{0, 7}, {1, 7}, {0, 6}}), 58);
    // Column 1 only, covered at y 3 and 6: row 4, column held at 2.
    EXPECT_EQ(PlacementEffects::PopupAnchorCell(Erased({}, {1}), {{1, 3}, {1, 6}}), 2 + 8 * 4);
    // No covered cell on the erased row: column 4.
    EXPECT_EQ(PlacementEffects::PopupAnchorCell(Erased({0}, {}), {{3, 1}}), 4);
}

TEST(PlacementEffectsTest, TheEncouragementWordFollowsTheCombo) {
    const std::pair<int, std::string> words[] = {{0, ""}, {1, ""}, {2, "Good"}, {3, "Great"}, {4, "Excellent"}, {5, "Outstanding"},
                                                 {6, "Amazing"}, {7, "Unbelievable"}, {8, "Good"}};
    for (const auto& [combo, word] : words) EXPECT_EQ(PlacementEffects::EncourageWord(combo), word) << combo;
}

}  // namespace
}  // namespace lexora::block::testing

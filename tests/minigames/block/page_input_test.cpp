// The pure parts of the play page's drag: the board mapping of a dragged piece, the centring padding,
// the hold-slot test and the tap-or-drag decision of a press.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/block/CellData.h"
#include "minigames/block/ui/DragGeometry.h"
#include "minigames/block/ui/PlacementEffects.h"
#include "minigames/block/ui/GamePage.h"
#include "minigames/block/ui/GemFlight.h"
#include "minigames/block/ui/ScoreCountUp.h"
#include "minigames/block/ui/TaskSignTimeline.h"
#include "support/EngineFixture.h"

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

TEST(RoundPopInTest, SlotTwoPopsInFirstAndSlotZeroAFifthOfASecondLater) {
    EXPECT_FLOAT_EQ(RoundPopIn::Delay(2, 3), 0);
    EXPECT_FLOAT_EQ(RoundPopIn::Delay(1, 3), 0.1f);
    EXPECT_FLOAT_EQ(RoundPopIn::Delay(0, 3), 0.2f);
    EXPECT_FLOAT_EQ(RoundPopIn::Seconds(3), 0.4f);
    // At 0.15 s slot 2 overshoots, slot 1 is growing, slot 0 has not begun; all at rest by 0.4 s.
    EXPECT_GT(RoundPopIn::ScaleAt(0.15f, 2, 3), 1);
    EXPECT_GT(RoundPopIn::ScaleAt(0.15f, 1, 3), 0);
    EXPECT_EQ(RoundPopIn::ScaleAt(0.15f, 0, 3), 0);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FLOAT_EQ(RoundPopIn::ScaleAt(0.4f, slot, 3), 1) << slot;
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

namespace lexora::block::testing {
namespace {

TEST(PlacementEffectsTest, TheScoreEffectIsTheBoardClearTheStreakBadgeOrThePopup) {
    using E = PlacementEffects::ScoreEffect;
    struct Case {
        bool normal, running;
        int erased, lineBonus, clearBonus, streak, combo;
        E effect;
        bool shake;
        int badgeNumber, score, combo2;
        float wait;
    };
    const Case cases[] = {
        {false, true, 8, 10, 0, 3, 2, E::None, false, 0, 0, 0, 0},    // a journey mode: no score effects
        {true, false, 8, 10, 0, 3, 2, E::None, false, 0, 0, 0, 0},    // the placement ended the game
        {true, true, 0, 0, 0, 3, 0, E::None, false, 0, 0, 0, 0},      // nothing erased
        {true, true, 64, 10, 300, 3, 2, E::BoardClear, false, 0, 300, 7, 0},  // the banner, "Unbelievable"
        {true, true, 8, 10, 0, 2, 1, E::StreakBadge, false, 0, 10, 0, 0},     // streak 2: no number, no shake
        {true, true, 8, 10, 0, 3, 1, E::StreakBadge, true, 2, 10, 0, 0},      // streak 3: shake, number 2
        {true, true, 16, 20, 0, 1, 2, E::Popup, false, 0, 20, 2, 0.6f},       // no streak: the popup 0.6 s on
    };
    for (const Case& c : cases) {
        const auto plan = PlacementEffects::PlanScore(c.normal, c.running, c.erased, c.lineBonus, c.clearBonus, c.streak, c.combo);
        const std::string at = "streak " + std::to_string(c.streak) + ", clear " + std::to_string(c.clearBonus);
        EXPECT_EQ(plan.effect, c.effect) << at;
        EXPECT_EQ(plan.shake, c.shake) << at;
        EXPECT_EQ(plan.badgeNumber, c.badgeNumber) << at;
        if (c.effect == E::None) continue;
        EXPECT_EQ(plan.score, c.score) << at;
        EXPECT_EQ(plan.combo, c.combo2) << at;
        EXPECT_FLOAT_EQ(plan.popupWait, c.wait) << at;
    }
}

TEST(PlacementEffectsTest, AnErasedLineSweepsFromItsFirstCellToItsLastIn021Seconds) {
    // Row 3: cell (0, 3) at once, (7, 3) 0.21 s later; a column runs from the top.
    EXPECT_FLOAT_EQ(PlacementEffects::SweepDelay(0, 3, true), 0);
    EXPECT_FLOAT_EQ(PlacementEffects::SweepDelay(7, 3, true), 0.21f);
    EXPECT_FLOAT_EQ(PlacementEffects::SweepDelay(7, 3, false), 0.09f);
    EXPECT_FLOAT_EQ(PlacementEffects::SweepDelay(2, 0, false), 0);
}

TEST(PlacementEffectsTest, EachEncouragementWordPlaysItsOwnSound) {
    EXPECT_EQ(PlacementEffects::EncourageSound("Good"), AudioName::BlockEncourage_Good);
    EXPECT_EQ(PlacementEffects::EncourageSound("Unbelievable"), AudioName::BlockEncourage_Unbelievable);
    for (int combo = 2; combo <= 8; ++combo) EXPECT_TRUE(PlacementEffects::EncourageSound(PlacementEffects::EncourageWord(combo))) << combo;
    EXPECT_FALSE(PlacementEffects::EncourageSound(""));
}

TEST(ScoreCountUpTest, TheScoreCountsUpWithoutTheBonusFirstAndInFullAfterThePause) {
    // 100 shown; the placement scored 50 of which 20 line bonus and 10 board-clear bonus.
    const ScoreCountUp plan = ScoreCountUp::WithBonus(100, 150, 20, 10);
    const std::pair<float, int> values[] = {{0, 100},    {0.1f, 110}, {0.2f, 120}, {0.5f, 120}, {0.99f, 120},
                                            {1.105f, 130}, {1.31f, 150}, {2, 150}};
    for (auto [t, v] : values) EXPECT_EQ(plan.ValueAt(t), v) << t;
    EXPECT_FLOAT_EQ(plan.Duration(), 1.3f);
    // Without a bonus the count ends after its first 0.2 s.
    const ScoreCountUp plain = ScoreCountUp::WithBonus(7, 12, 0, 0);
    EXPECT_FLOAT_EQ(plain.Duration(), 0.2f);
    EXPECT_EQ(plain.ValueAt(0.1f), 9) << "rounded down";
    EXPECT_EQ(plain.ValueAt(1), 12);
    // The score mode's single run.
    const ScoreCountUp single = ScoreCountUp::Single(280, 300);
    EXPECT_EQ(single.ValueAt(0.1f), 290);
    EXPECT_EQ(single.ValueAt(0.3f), 300);
}

}  // namespace
}  // namespace lexora::block::testing

namespace lexora::block::testing {
namespace {

TEST(GemFlightTest, GemsOfOneKindFlyATenthApartAndOnlyTheLastArrivesWithTheSparkle) {
    // Five gems of kind 2 and two of kind 5, listed mixed: kinds in the order they first appear.
    const auto copies = GemFlight::Plan({{3, 2}, {4, 5}, {5, 2}, {6, 2}, {7, 5}, {8, 2}, {9, 2}});
    ASSERT_EQ(copies.size(), 7u);
    const int cells[] = {3, 5, 6, 8, 9, 4, 7};
    const float delays[] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0, 0.1f};
    const bool last[] = {false, false, false, false, true, false, true};
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i].cell, cells[i]) << i;
        EXPECT_NEAR(copies[i].delay, delays[i], 1e-6) << i;
        EXPECT_EQ(copies[i].last, last[i]) << i;
    }
    EXPECT_TRUE(GemFlight::Plan({}).empty());
}

TEST(GemFlightTest, EveryPathLeavesItsStartAndLandsOnTheTarget) {
    const engine::Vec2 start{100, -300}, end{-200, 400};
    for (int type = 0; type < GemFlight::kPathTypes; ++type) {
        for (float r : {1.0f, 2.0f}) {
            const engine::Vec2 a = GemFlight::PathAt(0, start, end, type, r), b = GemFlight::PathAt(1, start, end, type, r);
            EXPECT_NEAR(a.x, start.x, 1e-3) << type;
            EXPECT_NEAR(a.y, start.y, 1e-3) << type;
            EXPECT_NEAR(b.x, end.x, 1e-3) << type;
            EXPECT_NEAR(b.y, end.y, 1e-3) << type;
        }
    }
    // The sequence: still until 0.6 s, on the target from 1.2 s; grown to 1.5 by 0.2 s, back to the
    // target's size by 1.2 s.
    EXPECT_EQ(GemFlight::PositionAt(0.5f, start, end, 3, 1.5f), start);
    const engine::Vec2 landed = GemFlight::PositionAt(1.2f, start, end, 3, 1.5f);
    EXPECT_NEAR(landed.x, end.x, 1e-3);
    EXPECT_NEAR(landed.y, end.y, 1e-3);
    EXPECT_FLOAT_EQ(GemFlight::ScaleAt(0, 1), 1);
    EXPECT_FLOAT_EQ(GemFlight::ScaleAt(0.5f, 1), 1.5f);
    EXPECT_FLOAT_EQ(GemFlight::ScaleAt(1.0f, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(GemFlight::ScaleAt(1.2f, 0.5f), 0.5f);
}

TEST(TaskSignTest, TheSignDropsInStandsAndFadesOutWithinItsTwoAndAHalfSeconds) {
    EXPECT_FLOAT_EQ(TaskSignTimeline::HeightAt(0), 1500);
    EXPECT_NEAR(TaskSignTimeline::HeightAt(0.36f), 0, 1e-3);
    EXPECT_LT(TaskSignTimeline::HeightAt(0.25f), 0) << "the back-out ease overshoots below its place";
    EXPECT_FLOAT_EQ(TaskSignTimeline::AlphaAt(1.0f), 1);
    EXPECT_FLOAT_EQ(TaskSignTimeline::AlphaAt(2.0f), 0.5f);
    EXPECT_FLOAT_EQ(TaskSignTimeline::AlphaAt(2.5f), 0);
}

}  // namespace
}  // namespace lexora::block::testing

namespace lexora::block::testing::page_input_test {
namespace {

// A cell's gem in place of its block, and the shine that ends a flight on its target.
class GemDrawingTest : public lexora::testing::EngineTest {};

TEST_F(GemDrawingTest, AGemCellShowsItsGemWithItsCountOverOneAndNothingWithoutAGem) {
    engine::GameObject* gemNode = engine::CreateUINode("Gem", nullptr);
    auto* gem = gemNode->AddComponent<engine::Image>();
    engine::GameObject* countNode = engine::CreateUINode("Count", gemNode);
    auto* count = countNode->AddComponent<engine::Text>();
    const struct {
        CellAnnexe annexe;
        int count;
        bool preview;
        const char* text;  // "" when the count is hidden
        float alpha;
    } cases[] = {
        {CellAnnexe::Gem2, 1, false, "", 1},
        {CellAnnexe::Gem3, 3, false, "x 3", 1},
        {CellAnnexe::Gem5, 2, true, "x 2", 0.5f},
    };
    for (const auto& c : cases) {
        CellData cell(0, 0);
        cell.SetCellData(c.preview ? CellState::Filled | CellState::PlacePreview : CellState::Filled, CellAnnexe::Empty, CellOverlay::Empty, 0, 0);
        cell.SetAnnexe(c.annexe, c.count);
        GamePage::DrawGem(gem, count, &cell);
        EXPECT_TRUE(gemNode->ActiveSelf());
        EXPECT_EQ(gem->spriteName(), GamePage::GemPicture(static_cast<int>(c.annexe)));
        EXPECT_FLOAT_EQ(gem->color().a, c.alpha);
        EXPECT_EQ(countNode->ActiveSelf(), std::string(c.text) != "") << c.count;
        if (std::string(c.text) != "") { EXPECT_EQ(count->text(), c.text); }
    }
    GamePage::DrawGem(gem, count, nullptr);
    EXPECT_FALSE(gemNode->ActiveSelf()) << "no gem, no picture";
}

TEST(TargetShineTest, TheShineRunsFromZeroToTwoInEightTenthsAndItsLightPeaksHalfWay) {
    EXPECT_FLOAT_EQ(TargetShine::PersentAt(0), 0);
    EXPECT_FLOAT_EQ(TargetShine::PersentAt(TargetShine::kSeconds), 2);
    EXPECT_FLOAT_EQ(TargetShine::PersentAt(5), 2) << "it holds its end";
    EXPECT_GT(TargetShine::PersentAt(0.4f), 1) << "easing out: past half its way at half its time";
    EXPECT_FLOAT_EQ(TargetShine::LightAlpha(0), 0);
    EXPECT_FLOAT_EQ(TargetShine::LightAlpha(1), 1);
    EXPECT_FLOAT_EQ(TargetShine::LightAlpha(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(TargetShine::LightAlpha(2), 0) << "dark again at its end";
}

}  // namespace
}  // namespace lexora::block::testing::page_input_test

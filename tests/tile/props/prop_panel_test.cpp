// The props panel, the magnet and the return-to-board revive on the play page: what a tap on a button
// does with and without the prop and the activity's entrance, the armed magnet and its masks, the
// recall opening, the magnet's search order, placement and cancelled search, and the revive's places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tile/TileGameArchive.h"
#include "tile/engine2d/TileGameNormalRule.h"
#include "tile/engine2d/TileMagnet.h"
#include "tile/engine2d/TileRevive.h"
#include "tile/engine2d/TileShuffle.h"
#include "tile/props/PropsPageFixture.h"
#include "ui/framework/pages/InputLockManager.h"

namespace lexora::testing {
namespace {

TEST_F(PropsPageTest, ThePanelShowsTheTripleButtonsWithTheirCounts) {
    SetCounts(0, 3, 1);
    OpenSeeded(Row({0, 0, 0}));
    PropRoot& panel = Panel();
    ASSERT_NE(panel.recallBtn.Get(), nullptr);
    EXPECT_TRUE(panel.shuffleBtn.Get()->gameObject()->ActiveSelf());
    auto badge = [&](const char* button) {
        engine::GameObject* b = panel.gameObject()->FindChild(std::string("Buttons/") + button + "/Badge");
        engine::GameObject* add = panel.gameObject()->FindChild(std::string("Buttons/") + button + "/Add");
        engine::Text* count = b ? b->FindChild("Count")->GetComponent<engine::Text>() : nullptr;
        return std::make_tuple(b && b->ActiveSelf(), add && add->ActiveSelf(), count ? count->text() : std::string());
    };
    EXPECT_EQ(badge("Undo"), std::make_tuple(false, true, std::string("0"))) << "none owned: the add mark";
    EXPECT_EQ(badge("Magnet"), std::make_tuple(true, false, std::string("3")));
    EXPECT_EQ(badge("Shuffle"), std::make_tuple(true, false, std::string("1")));
}

TEST_F(PropsPageTest, AnUnownedPropOpensThePackOnlyWhileTheEntranceShows) {
    SetCounts(0, 0, 0);
    OpenSeeded(Row({0, 0, 0, 1, 1, 1}));
    LogCapture log;
    struct Press {
        void (PropRoot::*handler)();
        const char* name;
    };
    const Press presses[] = {{&PropRoot::UseRecallProp, "undo"}, {&PropRoot::UseShuffleProp, "shuffle"},
                             {&PropRoot::OnClickMagnetProp, "magnet"}, {&PropRoot::OnClickMajiangMagnetProp, "mahjong magnet"}};
    for (const Press& p : presses) (Panel().*p.handler)();
    EXPECT_EQ(log.Count("UITileGameMain: opening UITilePropPack"), 4u) << "each unowned prop offers the pack";
    EXPECT_FALSE(Panel().IsUsingProp());
    // Without the entrance the same taps change nothing.
    log.Clear();
    Hub().ResetActivity();
    const size_t tiles = page->blocks.size();
    for (const Press& p : presses) (Panel().*p.handler)();
    EXPECT_EQ(log.Count("UITilePropPack"), 0u);
    EXPECT_EQ(log.Count("shuffle start"), 0u);
    EXPECT_FALSE(Panel().IsUsingProp());
    EXPECT_EQ(page->blocks.size(), tiles);
    EXPECT_TRUE(rows->hints.empty());
}

TEST_F(PropsPageTest, WhileTheMagnetIsArmedOnlyTheMagnetButtonAnswers) {
    OpenSeeded(Row({0, 0, 0, 1, 1, 1}));
    LogCapture log;
    Panel().OnClickMagnetProp();
    ASSERT_TRUE(Panel().IsUsingProp());
    EXPECT_TRUE(page->IsUsingProp());
    Panel().UseShuffleProp();
    Panel().UseRecallProp();
    Wait(3);
    EXPECT_EQ(log.Count("shuffle start"), 0u);
    EXPECT_EQ(Count(PropRoot::kUndo), 2);
    EXPECT_EQ(Count(PropRoot::kShuffle), 2);
    // The back button is ignored too.
    page->OnClickGoBack();
    EXPECT_TRUE(page->gameObject()->ActiveSelf());
    Panel().OnClickMagnetProp();
    EXPECT_FALSE(Panel().IsUsingProp()) << "the magnet button disarms";
    EXPECT_EQ(Count(PropRoot::kMagnet), 2) << "arming spends nothing";
    Panel().UseRecallProp();
    EXPECT_EQ(page->GetRecallAreaBlockNum(), 0) << "an empty hand: the undo has nothing to take";
    EXPECT_EQ(Count(PropRoot::kUndo), 2) << "and spends nothing";
}

TEST_F(PropsPageTest, ArmingAndDisarmingTwiceLeavesNoMasksAndTheHandLocked) {
    OpenSeeded(Row({0, 1, 2, 3, 4, 5}));
    Tap(0);
    Tap(1);
    Wait(1);
    PropRoot& panel = Panel();
    for (int round = 0; round < 2; ++round) {
        panel.OnClickMagnetProp();
        EXPECT_TRUE(panel.go_mask.Get()->ActiveSelf());
        EXPECT_EQ(panel.go_cardMaskRoot.Get()->Children().size(), page->blocks.size()) << "one card mask per board tile";
        for (BaseBlock* b : page->displaySelectBlocks) EXPECT_TRUE(b->IsActive()) << "armed: hand tiles can be the target";
        panel.OnClickMagnetProp();
        EXPECT_FALSE(panel.go_mask.Get()->ActiveSelf());
        EXPECT_TRUE(panel.go_cardMaskRoot.Get()->Children().empty());
        for (BaseBlock* b : page->displaySelectBlocks) EXPECT_TRUE(b->selected) << "disarmed: the hand is locked again";
    }
}

TEST_F(PropsPageTest, TheRecallOpeningGrowsWithTheTallestColumn) {
    OpenSeeded(Row({0, 0, 0}));
    PropRoot& panel = Panel();
    panel.OnClickMagnetProp();
    EXPECT_FALSE(panel.trans_useMagnetPropArea.Get()->gameObject()->ActiveSelf()) << "an empty recall area has no opening";
    panel.OnClickMagnetProp();
    AddRecall(1, 5);
    AddRecall(1, 6);
    AddRecall(2, 7);
    const float base = panel.prop1AreaMaskDefaultY;
    panel.OnClickMagnetProp();
    engine::RectTransform* opening = panel.trans_useMagnetPropArea.Get();
    EXPECT_TRUE(opening->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(panel.Prop1AreaHeight(), BaseBlock::blockHeight * 0.8f + 24);
    EXPECT_FLOAT_EQ(opening->SizeDelta().y, BaseBlock::blockHeight * 0.8f + 24);
    EXPECT_FLOAT_EQ(opening->gameObject()->LocalPosition().y, base + 12) << "it grows upward from its base";
}

TEST_F(PropsPageTest, TheMagnetSearchesTheHandThenTheLowestFloorThenTheRecallRowsFromTheTop) {
    // Card 0: one in the hand (index 0), one on floor 1 (index 2), two on floor 2 (3, 4); card 1 fills.
    OpenSeeded(Board({{-8, 0, 1, 0}, {-4, 0, 1, 1}, {0, 0, 1, 0}, {4, 0, 2, 0}, {8, 0, 2, 0}, {12, 0, 1, 1}, {16, 0, 1, 1}}));
    Tap(0);
    Wait(1);
    Eliminate& magnet = *Panel().EliminateAction();
    BaseBlock* tapped = Tile(4);
    auto found = magnet.GetUseProp3TargetBlock(tapped);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0]->posData.index, 0) << "the hand first";
    EXPECT_EQ((*found)[1]->posData.index, 2) << "then the lowest floor that holds one";
    // Without the hand tile: floor 1 gives one, floor 2 the other (the tapped one excluded).
    Panel().SetProp3UseState(true);
    auto fromBoard = magnet.GetUseProp3TargetBlock(AnyTile(0));
    ASSERT_TRUE(fromBoard);
    EXPECT_EQ((*fromBoard)[0]->posData.index, 2);
    Panel().SetProp3UseState(false);
    // The targets line up at s * w + 5 either side of the tapped tile.
    const engine::Vec3 at{100, 50, 0};
    EXPECT_FLOAT_EQ(Eliminate::TargetPosition(at, 0.9f, BaseBlock::blockWidth, true).x, 100 - (0.9f * BaseBlock::blockWidth + 5));
    EXPECT_FLOAT_EQ(Eliminate::TargetPosition(at, 0.9f, BaseBlock::blockWidth, false).x, 100 + (0.9f * BaseBlock::blockWidth + 5));
    EXPECT_FLOAT_EQ(Eliminate::TargetPosition(at, 0.9f, BaseBlock::blockWidth, false).y, 50);
}

TEST_F(PropsPageTest, TheMagnetTakesRecallTilesFromTheTopRowDown) {
    OpenSeeded(Row({3, 1, 1, 1}));
    BaseBlock* low = AddRecall(0, 3);
    AddRecall(0, 2);
    BaseBlock* top = AddRecall(1, 2);
    AddRecall(1, 3);  // row 1 of column 1
    BaseBlock* high = page->useProp1Blocks[1][1];
    auto found = Panel().EliminateAction()->GetUseProp3TargetBlock(Tile(0));
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0], high) << "the top row first";
    EXPECT_EQ((*found)[1], low);
    (void)top;
}

TEST_F(PropsPageTest, AMagnetUseClearsTheSetSavesThenSpendsAndAnEmptyBoardWins) {
    OpenSeeded(Row({0, 1, 0, 1, 0, 1}));
    LogCapture log;
    Panel().OnClickMagnetProp();
    Tap(0);
    EXPECT_TRUE(Panel().EliminateAction()->isMagnetEliminating);
    EXPECT_EQ(Count(PropRoot::kMagnet), 2) << "not spent before the result is saved";
    EXPECT_FALSE(Panel().IsUsingProp()) << "disarmed as it fires";
    Wait(1.5f);
    EXPECT_EQ(Cards(page->blocks), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Count(PropRoot::kMagnet), 1);
    EXPECT_EQ(rows->hints, (std::vector<int>{PropRoot::kMagnet}));
    EXPECT_EQ(rows->countsAtRow, (std::vector<int>{1}));
    EXPECT_EQ(TileGameArchive::GetCreateBlockData().value_or(std::vector<CacheBlockData>{}).size(), 3u);
    // The last set by the magnet: the level is won once.
    Panel().OnClickMagnetProp();
    Tap(1);
    Wait(3);
    EXPECT_TRUE(page->blocks.empty());
    EXPECT_EQ(log.Count("GameSuccess level 1"), 1u);
    EXPECT_EQ(Count(PropRoot::kMagnet), 0);
    EXPECT_EQ(rows->hints.size(), 2u);
}

TEST_F(PropsPageTest, AMagnetThatFindsNoSetSpendsNothingAndLeavesTheTile) {
    // Two of card 0 on the board, the third flying into the hand.
    OpenSeeded(Row({0, 0, 0, 1, 1, 1}));
    Tap(0);
    Tap(1);
    Wait(1);
    Panel().OnClickMagnetProp();
    // The board's last tile of card 0 with the other two in the hand: found in the hand.
    ASSERT_TRUE(Panel().EliminateAction()->GetUseProp3TargetBlock(Tile(2)));
    Panel().OnClickMagnetProp();
    // Now a kind with only one tile anywhere: no set.
    OpenSeeded(Row({0, 0, 1, 2, 2, 2}));
    LogCapture log;
    Panel().OnClickMagnetProp();
    BaseBlock* lone = Tile(2);
    lone->OnTap();
    Wait(2);
    EXPECT_EQ(log.Count("TileMagnet: no result found"), 1u);
    EXPECT_EQ(Tile(2), lone) << "the tapped tile stays on the board";
    EXPECT_EQ(lone->gameObject()->Parent(), page->showRoot.Get());
    EXPECT_EQ(Count(PropRoot::kMagnet), 2);
    EXPECT_TRUE(rows->hints.empty());
    EXPECT_FALSE(Panel().EliminateAction()->isMagnetEliminating);
    EXPECT_FALSE(Panel().IsUsingProp());
    // The tile still answers an ordinary tap.
    lone->OnTap();
    EXPECT_EQ(Cards(page->displaySelectBlocks), (std::vector<int>{1}));
}

TEST_F(PropsPageTest, APageClosedOrGoneDuringAMagnetOrAShuffleSpendsNothingAndLeavesNoLock) {
    OpenSeeded(Row({0, 1, 0, 1, 0, 1}));
    Panel().OnClickMagnetProp();
    Tap(0);
    ASSERT_TRUE(Panel().EliminateAction()->isMagnetEliminating);
    // A new opening mid-run: the run's tiles go, nothing is spent.
    OpenSeeded(Row({0, 1, 0, 1, 0, 1}));
    Wait(1);
    EXPECT_EQ(Count(PropRoot::kMagnet), 2);
    EXPECT_EQ(page->blocks.size(), 6u);
    // The page object destroyed mid-spin.
    Panel().UseShuffleProp();
    Frames(3);
    ASSERT_TRUE(Panel().ShuffleAction()->IsRunning());
    ASSERT_TRUE(InputLockManager::Instance()->IsLocked());
    engine::DestroyImmediate(pageObject);
    pageObject = nullptr;
    page = nullptr;
    Wait(2);
    EXPECT_EQ(Count(PropRoot::kMagnet), 2);
    EXPECT_EQ(Count(PropRoot::kShuffle), 2);
    EXPECT_TRUE(rows->hints.empty());
    EXPECT_FALSE(InputLockManager::Instance()->IsLocked());
}


// --- The revive ---

TEST_F(PropsPageTest, ReviveOfSevenTilesFillsTheFiveEmptyColumnsThenTwoBoardPlaces) {
    // Seven kinds in three rows; one of each taken: the hand is full (the level is lost).
    std::vector<Cell> cells;
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 7; ++i) cells.push_back({i * 4 - 12, row * 8, 1, i});
    }
    OpenSeeded(Board(cells));
    for (int i = 0; i < 7; ++i) Tap(i);
    Wait(1);
    ASSERT_EQ(page->displaySelectBlocks.size(), 7u);
    std::vector<BaseBlock*> hand = page->displaySelectBlocks;
    auto* rule = dynamic_cast<TileGameNormalRule*>(page->Rule());
    ASSERT_NE(rule, nullptr);
    rule->failedReturnBoard->DoAction(9);
    Wait(1);
    EXPECT_TRUE(page->displaySelectBlocks.empty()) << "more asked than held: the whole hand";
    EXPECT_TRUE(page->animationBlocks.empty());
    // The tiles taken first (from the end of the hand) fill columns 0 to 4; the first two go back.
    for (int c = 0; c < 5; ++c) {
        ASSERT_EQ(page->useProp1Blocks[c].size(), 1u) << c;
        EXPECT_EQ(page->useProp1Blocks[c][0], hand[6 - c]) << c;
        EXPECT_FALSE(page->useProp1Blocks[c][0]->selected);
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(std::find(page->blocks.begin(), page->blocks.end(), hand[i]), page->blocks.end()) << i;
        EXPECT_EQ(hand[i]->gameObject()->Parent(), page->showRoot.Get());
        EXPECT_FALSE(hand[i]->selected);
    }
    EXPECT_EQ(page->blocks.size(), 21u - 7 + 2);
    // The saved board holds the returned tiles and still fits its layout.
    const auto saved = TileGameArchive::GetCreateBlockData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), page->blocks.size());
    EXPECT_TRUE(BlockCreate::SaveFitsLayout(*saved, *layout_, 20, nullptr));
}

TEST_F(PropsPageTest, RevivePlacesGoToTheLowestVacatedFloorFirstAndTiesByRecordOrder) {
    // Cell A: floors 1 and 2; cell B (apart): floor 1. All three tapped; the hand gives back two.
    OpenSeeded(Board({{0, 0, 1, 0}, {0, 0, 2, 1}, {8, 0, 1, 2}, {16, 0, 1, 0}, {20, 0, 1, 0}, {24, 0, 1, 1}, {28, 0, 1, 1},
                      {32, 0, 1, 2}, {36, 0, 1, 2}}));
    Tap(1);
    Tap(0);
    Tap(2);
    Wait(1);
    FailedReturnBoard revive(*page);
    const std::vector<CreateData> places = revive.GetLastClick7Pos2(3);
    ASSERT_EQ(places.size(), 3u);
    // Nothing lies under the floor-1 places: value 0, record order (A floor 1, then B); then A's floor 2.
    EXPECT_EQ(places[0].index, 0);
    EXPECT_EQ(places[1].index, 2);
    EXPECT_EQ(places[2].index, 1) << "the upper place of a cell once its lower one is chosen";
    // A place over one tile that would stay visible counts 1, a hidden one 0.1.
    CreateData up;
    up.posId = TileUtils::V2ToId(0, 0);
    up.floor = 2;
    PosData under;
    under.posId = up.posId;
    under.floor = 1;
    EXPECT_FLOAT_EQ(FailedReturnBoard::GetBlockCoverNum(up, {under}), 1.0f);
    PosData over = under;
    over.floor = 3;
    EXPECT_FLOAT_EQ(FailedReturnBoard::GetBlockCoverNum(up, {under, over}), 0.1f);
    EXPECT_FLOAT_EQ(FailedReturnBoard::GetBlockCoverNum(up, {over}), 0.0f);
}

TEST_F(PropsPageTest, ReviveWithFullRecallColumnsReturnsEveryTileToTheBoard) {
    OpenSeeded(Row({0, 1, 2, 3, 4, 5}));
    for (int c = 0; c < 5; ++c) AddRecall(c, 6);
    Tap(0);
    Tap(1);
    Tap(2);
    Wait(1);
    auto* rule = dynamic_cast<TileGameNormalRule*>(page->Rule());
    rule->failedReturnBoard->DoAction(2);
    Wait(1);
    EXPECT_EQ(Cards(page->displaySelectBlocks), (std::vector<int>{0})) << "only the last two leave the hand";
    EXPECT_EQ(page->blocks.size(), 5u);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(page->useProp1Blocks[c].size(), 1u);
}

}  // namespace
}  // namespace lexora::testing

// The board builder: cover graph, draw order, the layout pass against hand-computed numbers, the fall-in
// delays, and the rebuild from a save checked against its layout.
#include <gtest/gtest.h>

#include <cmath>

#include "TileBoardFixture.h"
#include "data/archive/UPlayerPrefs.h"
#include "tile/engine2d/TileBoardSave.h"

namespace lexora::testing {
namespace {

using Builder = BlockCreate;

class BuilderTest : public TileBoardTest {
protected:
    std::unique_ptr<Builder> Build(std::shared_ptr<const DataAsset> layout, BlockCreate::Save* save = nullptr, bool fresh = true) {
        auto b = std::make_unique<Builder>(&host, std::move(layout), 0, 1, 0, save);
        b->Init(fresh, !fresh, false);
        b->DoAction(false);
        return b;
    }
};

TEST_F(BuilderTest, CoversAreTransitiveAndLeaveWithTheTile) {
    // C (floor 1) under B (floor 2) under A (floor 3); A and C do not overlap. D beside C on floor 1, under B.
    auto b = Build(Layout({{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 3, 0}, {2, -1, 1, 1}}));
    BaseBlock* c = View(0);
    BaseBlock* bb = View(1);
    BaseBlock* a = View(2);
    BaseBlock* d = View(3);
    ASSERT_TRUE(a && bb && c && d);
    EXPECT_EQ(c->posData.presets, (std::vector<BaseBlock*>{bb, a}));
    EXPECT_EQ(bb->posData.presets, (std::vector<BaseBlock*>{a}));
    EXPECT_TRUE(a->IsActive());
    EXPECT_FALSE(c->IsActive());
    Frames(30);  // the masks fade in
    EXPECT_TRUE(c->GrayMaskShowing());
    EXPECT_FALSE(a->GrayMaskShowing());
    // A leaves, then B: B covered two tiles, both lose it from their covers.
    a->posData.Remove();
    EXPECT_TRUE(bb->IsActive());
    bb->posData.Remove();
    EXPECT_TRUE(c->posData.presets.empty());
    EXPECT_TRUE(d->posData.presets.empty());
    EXPECT_TRUE(c->IsActive() && d->IsActive());
}

TEST_F(BuilderTest, EveryTileIsDrawnAfterTheTilesItLiesOn) {
    // Three uncovered tiles in rows 4, 0 and 2 and a covered one under the first.
    auto b = Build(Layout({{0, 4, 1, 0}, {4, 0, 1, 0}, {8, 2, 1, 0}, {1, 4, 2, 1}, {0, 4, 3, 1}}));
    // Smallest row first: the uncovered tiles in rows 0, 2, then the top of the stack (row 4).
    std::map<int, int> sort;
    for (const CreateData& r : b->createBlocksSort) sort[r.index] = r.sort;
    EXPECT_EQ(sort[1], 1);
    EXPECT_EQ(sort[2], 2);
    EXPECT_EQ(sort[4], 3);
    EXPECT_EQ(sort[3], 4);
    EXPECT_EQ(sort[0], 5);
    // Deepest first, and the views in that order under the root: number 1 drawn last.
    EXPECT_EQ(b->createBlocksSort.front().index, 0);
    EXPECT_EQ(b->createBlocksSort.back().index, 1);
    ASSERT_EQ(root->ChildCount(), 5u);
    for (BaseBlock* view : blocks) {
        for (BaseBlock* below : view->posData.children) {
            EXPECT_GT(view->gameObject()->SiblingIndex(), below->gameObject()->SiblingIndex()) << view->gameObject()->Name();
        }
    }
    EXPECT_EQ(root->GetChild(4), View(1)->gameObject());
}

TEST_F(BuilderTest, LayoutPassFitsOneTileWithTheDarkGapOfTheWholeResidue) {
    // One tile at (0, 0), no banner, spacing 100/100/100: H = 1920 - 479 - 200 = 1241; the residue
    // 1241 - 148 = 1093 becomes the dark gap, so the height ratio is exactly 1 and the region keeps it.
    auto b = Build(Layout({{0, 0, 1, 0}}, {100, 100, 100}));
    EXPECT_FLOAT_EQ(b->distanceBelow, 479);
    EXPECT_FLOAT_EQ(b->distanceAbove, 200);
    EXPECT_FLOAT_EQ(b->boardWidth, 1000);
    EXPECT_FLOAT_EQ(b->lightCardBottomEdgePos, 0);
    EXPECT_FLOAT_EQ(b->offsetDarkY, 1093);
    EXPECT_FLOAT_EQ(b->blockScaleInBoard, 1);
    // Centre (70, (74 - 1019) / 2); overflow below 602, above -612: the 10 spare units shared 1:1.
    EXPECT_FLOAT_EQ(host.boardCenterPos.x, 70);
    EXPECT_FLOAT_EQ(host.boardCenterPos.y, -472.5f);
    EXPECT_FLOAT_EQ(root->LocalPosition().x, -70);
    EXPECT_FLOAT_EQ(root->LocalPosition().y, 607);
}

TEST_F(BuilderTest, LayoutPassScalesASmallBoardUpAndCentresItsFreeSpace) {
    // Middle share 0: the first estimate still reserves 100 below; the scale is capped at 1.3; at that
    // scale the residue gives no gap. Free space: below 491 + v, above 567.6 - v, equal at v = 38.3.
    auto b = Build(Layout({{0, 0, 1, 0}}, {100, 0, 100}));
    EXPECT_FLOAT_EQ(b->blockScaleInBoard, 1.3f);
    EXPECT_FLOAT_EQ(b->offsetDarkY, 0);
    EXPECT_FLOAT_EQ(root->LocalPosition().x, -91);
    EXPECT_NEAR(root->LocalPosition().y, 38.3f, 1e-3);
    EXPECT_NEAR(View(0)->gameObject()->LocalPosition().y, 96.2f, 1e-3);
}

TEST_F(BuilderTest, LayoutPassPlacesTheDarkStackBelowTheBoard) {
    // A light tile at (0, 0) and a dark one at (4, -4), middle share 50: first gap 472.5, scale 1.3;
    // at 1.3 the residue 1241 - 2 * 192.4 = 856.2 gives the gap 428.1; the dark tile's centre is
    // (0 - 428.1 - 74) * 1.3 = -652.73. Overflow below 257.93, above -567.6: v = 412.765.
    auto b = Build(Layout({{0, 0, 1, 0}, {4, -4, 1, 0, false}}, {100, 50, 100}));
    EXPECT_FLOAT_EQ(b->blockScaleInBoard, 1.3f);
    EXPECT_NEAR(b->offsetDarkY, 428.1f, 1e-3);
    EXPECT_NEAR(host.boardCenterPos.x, 273, 1e-3);
    EXPECT_NEAR(root->LocalPosition().x, -273, 1e-3);
    EXPECT_NEAR(root->LocalPosition().y, 412.765f, 1e-2);
    const engine::Vec3 dark = View(1)->gameObject()->LocalPosition();
    EXPECT_NEAR(dark.x, 455, 1e-3);
    EXPECT_NEAR(dark.y, -652.73f, 1e-2);
}

TEST_F(BuilderTest, WithoutDarkTilesTheFirstEstimateStillReservesAGapOf100) {
    // Seven tiles in a column, middle share 0: the height ratio is 1241 / (888 + 100 + 148).
    std::vector<T> column;
    for (int i = 0; i < 7; ++i) column.push_back({0, 2 * i, 1, 0});
    auto b = Build(Layout(column, {100, 0, 100}));
    EXPECT_FLOAT_EQ(b->blockScaleInBoard, 1241.0f / 1136.0f);
}

TEST_F(BuilderTest, VerticalShiftSplitsOverflowEquallyAndFreeSpaceByTheShares) {
    EXPECT_FLOAT_EQ(Builder::VerticalShift(300, 100, 1, 1), 100);    // 400 too tall: 200 out at each end
    EXPECT_FLOAT_EQ(Builder::VerticalShift(-100, -300, 1, 1), 100);  // 400 free: 200 each
    EXPECT_FLOAT_EQ(Builder::VerticalShift(-100, -300, 3, 1), 0);    // top : bottom = 3 : 1 -> 300 : 100
}

TEST_F(BuilderTest, ARestartReproducesScaleAndPosition) {
    auto b = Build(Layout({{0, 0, 1, 0}, {2, 0, 1, 0}, {4, 0, 1, 0}, {1, 1, 2, 1}, {3, 1, 2, 1}, {2, -6, 1, 1, false}}));
    const float scale = b->blockScaleInBoard;
    const engine::Vec3 position = root->LocalPosition();
    const float gap = b->offsetDarkY;
    b->Init(true, false, false);
    EXPECT_EQ(b->blockScaleInBoard, scale);
    EXPECT_EQ(b->offsetDarkY, gap);
    EXPECT_EQ(root->LocalPosition().x, position.x);
    EXPECT_EQ(root->LocalPosition().y, position.y);
}

TEST_F(BuilderTest, AKindShortOfATripleIsLoggedAndBuilt) {
    LogCapture log;
    std::vector<T> seven;
    for (int i = 0; i < 7; ++i) seven.push_back({2 * i, 0, 1, 5});
    auto b = Build(Layout(seven));
    EXPECT_TRUE(log.Contains("tile kind 5 is 2 missing"));
    EXPECT_EQ(blocks.size(), 7u);
    EXPECT_FLOAT_EQ(b->topDisPercent, 1);  // an empty spacing list leaves 1, 1, 1
    EXPECT_FLOAT_EQ(b->middleDisPercent, 1);
    EXPECT_FLOAT_EQ(b->bottomDisPercent, 1);
}

TEST_F(BuilderTest, EachBoardLaysOutWithItsOwnModesTileSize) {
    // The grid's pixel size follows the play mode of every build, not the first one of the run.
    auto triple = Build(Layout({{0, 0, 1, 0}}));
    EXPECT_FLOAT_EQ(TileGameUtils::blockWidth, 1.40f);
    host.playMode = 2;
    auto mahjong = Build(Layout({{0, 0, 1, 0}, {2, 0, 1, 0}}));
    EXPECT_FLOAT_EQ(TileGameUtils::blockWidth, 1.288f);
    EXPECT_FLOAT_EQ(TileGameUtils::blockHeight, 1.42f);
    EXPECT_FLOAT_EQ(BaseBlock::blockHeight, 142);
    host.playMode = 0;
}

TEST_F(BuilderTest, ABoardOfDarkTilesOnlyFallsInWithoutDividingByZero) {
    auto b = std::make_unique<Builder>(&host, Layout({{0, -4, 1, 0, false}, {0, -4, 2, 0, false}, {0, -4, 3, 0, false}}), 0, 1, 0);
    b->Init(true, false, false);
    b->DoAction(true);
    for (const CreateData& r : b->createBlocksSort) EXPECT_TRUE(std::isfinite(r.delayDropTime)) << r.index;
    EXPECT_FLOAT_EQ(b->lightCardBottomEdgePos, 0);
}

TEST_F(BuilderTest, TheShuffleHandsAViewTheRecordOfItsNewCell) {
    auto b = Build(Layout({{0, 0, 1, 3}, {2, 0, 1, 4}, {4, 0, 1, 5}}));
    BaseBlock* moved = View(0);
    PosData target;
    target.posId = TileUtils::V2ToId(4, 0);
    target.floor = 1;
    b->ResetCreateBlocksSortItemData(target, moved);
    EXPECT_EQ(moved->posData.index, 2);
    EXPECT_EQ(moved->posData.posId, TileUtils::V2ToId(4, 0));
    EXPECT_EQ(b->GetCreateDataWithBlock(moved)->card, 3);
    // No record at that cell: nothing changes.
    target.posId = TileUtils::V2ToId(9, 9);
    b->ResetCreateBlocksSortItemData(target, moved);
    EXPECT_EQ(moved->posData.index, 2);
}

TEST_F(BuilderTest, FallInDelays) {
    // Two light tiles (delays 0.1 and 0.1 + 45 * 0.05 / 2) and a dark stack of two: the floor-1 tile
    // waits one step of darkZDelayTime more than the floor-2 tile above it.
    host.darkToLightDelayTime = 0.1f;
    host.darkZDelayTime = 0.03f;
    host.darkXDelayTime = 0.05f;
    auto b = std::make_unique<Builder>(&host, Layout({{0, 0, 1, 0}, {2, 0, 1, 0}, {6, -6, 1, 1, false}, {6, -6, 2, 1, false}}), 0, 1, 0);
    b->Init(true, false, false);
    b->DoAction(true);
    std::map<int, float> delay;
    for (const CreateData& r : b->createBlocksSort) delay[r.index] = r.delayDropTime;
    // Draw order deepest first: dark floor 1, light 0 and 1 (any), dark floor 2 ... the light delays
    // follow the order of the list: the first light record waits 0.1 plus what came before it.
    std::vector<float> lights;
    for (const CreateData& r : b->createBlocksSort) {
        if (r.isLook) lights.push_back(r.delayDropTime);
    }
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_LT(lights[0], lights[1]);
    EXPECT_FLOAT_EQ(delay[2] - delay[3], 0.03f);
    // Raised by 2000 and falling back to their places.
    const float start = View(0)->gameObject()->LocalPosition().y;
    EXPECT_FLOAT_EQ(start, View(0)->CreatePosition().y + 2000);
    Frames(120);
    EXPECT_FLOAT_EQ(View(0)->gameObject()->LocalPosition().y, View(0)->CreatePosition().y);
}

TEST_F(BuilderTest, ASavedBoardIsRestoredInItsOrderWithItsRevealedTiles) {
    TileBoardSave save;
    auto layout = Layout({{0, 0, 1, 0}, {2, 0, 1, 0}, {4, 0, 1, 0}, {1, 1, 2, 1}, {3, 1, 2, 1}, {2, 2, 3, 1}});
    auto first = Build(layout, &save);
    first->createBlocksSort.erase(first->createBlocksSort.begin() + 2);  // a tile gone from the board
    first->createBlocksSort.front().isPropShow = true;
    const std::vector<CacheBlockData> saved = first->SaveBlockDataArchive();
    ASSERT_EQ(saved.size(), 5u);
    for (BaseBlock* v : blocks) engine::DestroyImmediate(v->gameObject());
    blocks.clear();

    auto again = Build(layout, &save, false);
    ASSERT_EQ(again->createBlocksSort.size(), 5u);
    EXPECT_TRUE(View(saved.front().index)->IsPropShow());
    for (size_t i = 0; i < saved.size(); ++i) {
        const CreateData* r = again->GetCreateDataWithBlock(View(saved[i].index));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->isLook, true);
    }
    EXPECT_EQ(blocks.size(), 5u);
}

TEST_F(BuilderTest, ASaveThatDoesNotFitItsLayoutIsDiscardedAndTheLevelStartsAnew) {
    TileBoardSave save;
    auto layout = Layout({{0, 0, 1, 0}, {2, 0, 1, 0}, {4, 0, 1, 0}});
    const struct {
        const char* name;
        CacheBlockData tile;
        const char* why;
    } cases[] = {
        {"missing index", {0, 1, 7, 0, true, 0, false}, "no such tile in the layout"},
        {"other cell", {0, 1, 1, TileUtils::V2ToId(9, 9), true, 0, false}, "its cell is not the layout's"},
        {"other floor", {0, 4, 1, TileUtils::V2ToId(2, 0), true, 0, false}, "its floor is not the layout's"},
        {"no face", {99, 1, 1, TileUtils::V2ToId(2, 0), true, 0, false}, "its card kind has no face"},
    };
    for (const auto& c : cases) {
        TileBoardSave::SetLayoutId(1001);
        save.Store({{0, 1, 0, 0, true, 0, false}, c.tile});
        LogCapture log;
        auto b = std::make_unique<Builder>(&host, layout, 0, 1, 0, &save);
        EXPECT_FALSE(b->Init(false, true, false)) << c.name;
        EXPECT_TRUE(log.Contains(std::string("The saved tile board is discarded (saved tile ")) && log.Contains(c.why)) << c.name;
        EXPECT_EQ(b->createBlocksSort.size(), 3u) << c.name;  // the whole layout, fresh
        EXPECT_EQ(TileBoardSave::SavedLayoutId(), -1) << c.name;
        EXPECT_FALSE(save.Load()) << c.name;
    }
    // A repeated index is refused too.
    save.Store({{0, 1, 1, TileUtils::V2ToId(2, 0), true, 0, false}, {0, 1, 1, TileUtils::V2ToId(2, 0), true, 0, false}});
    std::string why;
    EXPECT_FALSE(Builder::SaveFitsLayout(*save.Load(), *layout, 20, &why));
    EXPECT_NE(why.find("saved twice"), std::string::npos);
}

}  // namespace
}  // namespace lexora::testing

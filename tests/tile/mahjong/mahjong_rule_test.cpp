// The pair rule on the play page in a mahjong week: taps and selection, pairs leaving at the tap, the
// level's end once (two last pairs close together), the automatic finish and the stuck pop-up, the
// re-deal of a continue, the saved selection, and the flashlight and hint.
#include <gtest/gtest.h>

#include "app/core/EventDispatcher.h"
#include "data/archive/UPlayerPrefs.h"
#include "tile/TileGameArchive.h"
#include "tile/TilePropManager.h"
#include "tile/engine2d/MajiangProps.h"
#include "tile/mahjong/MahjongPageFixture.h"
#include "ui/framework/pages/InputLockManager.h"

namespace lexora::testing::mahjong_rule_test {
namespace {

size_t Listeners(EventKey key) {
    const auto& router = EventDispatcher::TheRouter();
    auto it = router.find(key);
    return it == router.end() ? 0 : it->second[0].Count() + it->second[1].Count();
}

// A tower of 8 over four floor-1 tiles: only its top is free (faces in pairs, none free together).
std::vector<Laid> Tower() {
    return {{0, 0, 1, 0}, {2, 0, 1, 1}, {0, 2, 1, 2}, {2, 2, 1, 3}, {1, 1, 2, 0}, {1, 1, 3, 1}, {1, 1, 4, 2}, {1, 1, 5, 3}};
}
// Stacks of two whose tops show distinct faces: stuck with as many free tiles as stacks.
std::vector<Laid> Stacks(int n, int x0 = 20) {
    std::vector<Laid> out;
    for (int i = 0; i < n; ++i) {
        out.push_back({x0 + 4 * i, 8, 1, (i + 1) % n});
        out.push_back({x0 + 4 * i, 8, 2, i});
    }
    return out;
}

TEST_F(MahjongPageTest, TapsSelectPairAndShake) {
    ASSERT_NE(page, nullptr);
    // A row of four: 1 and 2 are hemmed in until an end leaves.
    Open({{0, 0, 1, 0}, {2, 0, 1, 1}, {4, 0, 1, 1}, {6, 0, 1, 0}});
    ASSERT_NE(Rule(), nullptr);
    // The mahjong look: every tile on its second base, which takes the touches; the tile base is off.
    for (BaseBlock* b : page->blocks) {
        ASSERT_NE(b->img_bg2.Get(), nullptr);
        EXPECT_TRUE(b->img_bg2->gameObject()->ActiveSelf());
        EXPECT_EQ(b->ShownBase(), b->img_bg2.Get());
        EXPECT_FALSE(b->img_baseBlock->Enabled());
        EXPECT_TRUE(b->img_bg2->RaycastTarget());
    }
    EXPECT_FALSE(TileGameMajiangRule::CheckCanSelect(Tile(1), page->blocks));
    EXPECT_TRUE(TileGameMajiangRule::CheckCanSelect(Tile(0), page->blocks));
    Tap(1);
    EXPECT_EQ(Rule()->SelectedBlock(), nullptr) << "a hemmed-in tile shakes and is not selected";
    Wait(0.6f);
    Tap(0);
    EXPECT_EQ(Rule()->SelectedBlock(), Tile(0));
    Tap(0);
    EXPECT_EQ(Rule()->SelectedBlock(), nullptr) << "the selected tile tapped again";
    Tap(0);
    Tap(3);
    // The pair leaves the board list at the tap, and its neighbours are free at once.
    EXPECT_EQ(page->blocks.size(), 2u);
    EXPECT_TRUE(TileGameMajiangRule::IsFree(Tile(1), page->blocks));
    EXPECT_TRUE(TileGameMajiangRule::IsFree(Tile(2), page->blocks));
    EXPECT_EQ(TileGameArchive::GetClickNum(), 5);
    Wait(1);
    EXPECT_TRUE(TileGameArchive::GetCreateBlockData().has_value()) << "saved at the pair's end";
    EXPECT_EQ(TileGameArchive::GetCreateBlockData()->size(), 2u);
}

TEST_F(MahjongPageTest, AnotherFaceMovesTheSelection) {
    Open(Apart({0, 1, 0, 1}));
    Tap(0);
    Tap(1);
    EXPECT_EQ(Rule()->SelectedBlock(), Tile(1));
    EXPECT_EQ(TileGameArchive::GetSelectedBlock(), 1) << "the selection is saved";
    Tap(3);
    EXPECT_EQ(page->blocks.size(), 2u);
    EXPECT_EQ(TileGameArchive::GetSelectedBlock(), -1);
}

TEST_F(MahjongPageTest, TwoLastPairsCloseTogetherWinOnce) {
    LogCapture log;
    Open(Apart({0, 0, 1, 1}));
    Tap(0);
    Tap(1);
    Wait(0.1f);
    Tap(2);
    Tap(3);
    EXPECT_TRUE(page->blocks.empty());
    Wait(3);
    EXPECT_EQ(log.Count("GameSuccess level 1"), 1u);
    EXPECT_EQ(log.Count("opening UITileGameSuccess"), 1u);
    EXPECT_EQ(log.Count("opening UITileSlotFull"), 0u);
}

TEST_F(MahjongPageTest, AStuckBoardFinishesByItselfOrOpensThePopUp) {
    struct Case {
        const char* name;
        std::vector<Laid> stuck;
        const char* autoFinish;
        const char* opened;  // the page opened, "" for the win
    };
    const Case cases[] = {
        {"6 tiles", Stacks(3), "1", ""},
        {"6 tiles without the automatic finish", Stacks(3), "0", "UITileSlotFull {\"leftTile\":6,\"mode\":2,"},
        {"8 tiles, 4 free", Stacks(4), "1", "UITileSlotFull {\"leftTile\":8,\"mode\":2,"},
        {"8 tiles, 1 free", Tower(), "1", "UITileSlotFull {\"leftTile\":8,\"mode\":5,"},
    };
    for (const Case& c : cases) {
        SetConstant(19, c.autoFinish);
        OpenWeek();
        LogCapture log;
        // One free pair (faces 9), then the stuck rest.
        Open(Join(Apart({9, 9}, -8), c.stuck));
        ASSERT_FALSE(page->failed) << c.name;
        const size_t stuck = c.stuck.size();
        Tap(0);
        Tap(1);
        Wait(0.75f);
        if (*c.opened) {
            EXPECT_EQ(page->blocks.size(), stuck) << c.name;
            Wait(1);
            EXPECT_EQ(log.Count(std::string("opening ") + c.opened), 1u) << c.name;
            EXPECT_EQ(log.Count("opening UITileGameSuccess"), 0u) << c.name;
            continue;
        }
        // The tiles vanish one by one, 0.5 s apart, with input locked; then the win.
        EXPECT_EQ(page->blocks.size(), stuck - 1) << c.name;
        EXPECT_TRUE(InputLockManager::Instance()->IsLocked());
        Wait(0.5f);
        EXPECT_EQ(page->blocks.size(), stuck - 2) << c.name;
        for (int frames = 0; !page->blocks.empty() && frames < 600; ++frames) Frames(1);
        EXPECT_TRUE(page->blocks.empty()) << c.name;
        EXPECT_EQ(log.Count("opening UITileGameSuccess"), 0u) << "the win follows the last step's 0.5 s";
        Wait(0.6f);
        EXPECT_EQ(log.Count("opening UITileGameSuccess"), 1u) << c.name;
        EXPECT_EQ(log.Count("opening UITileSlotFull"), 0u) << c.name;
        EXPECT_FALSE(InputLockManager::Instance()->IsLocked());
    }
}

TEST_F(MahjongPageTest, AContinueReDealsUntilAPairIsFreeAndKeepsTheKinds) {
    LogCapture log;
    Open(Join(Apart({9, 9}, -8), Stacks(4)));
    Tap(0);
    Tap(1);
    Wait(2);
    ASSERT_TRUE(page->failed);
    EXPECT_FALSE(Rule()->CheckCanFinish());
    const std::map<int, int> kinds = KindCounts();
    page->Replay();
    EXPECT_FALSE(page->failed);
    EXPECT_TRUE(Rule()->CheckCanFinish()) << "the tops of the stacks are dealt first, in pairs";
    EXPECT_EQ(KindCounts(), kinds);
    // Playing on: a further stuck board fails again, once.
    EXPECT_FALSE(Rule()->Ended());
}

TEST_F(MahjongPageTest, ABoardRestoredFromItsSaveKeepsItsSelectionAndFlashlight) {
    TilePropManager::Instance()->AddProp(Flashlight::kPropId, 1);
    Open(Join(Apart({0, 1, 0, 1, 2, 2}), {{10, 8, 1, 3}, {12, 8, 1, 3}, {14, 8, 1, 4}, {16, 8, 1, 4}}));
    ASSERT_TRUE(Rule()->GetFlashlight()->DoAction());
    Tap(4);
    page->SaveArchive();
    Open(Join(Apart({0, 1, 0, 1, 2, 2}), {{10, 8, 1, 3}, {12, 8, 1, 3}, {14, 8, 1, 4}, {16, 8, 1, 4}}), true);
    ASSERT_NE(Rule()->SelectedBlock(), nullptr);
    EXPECT_EQ(Rule()->SelectedBlock()->posData.index, 4);
    EXPECT_TRUE(Flashlight::IsInUse()) << "the flashlight stays on with the saved board";
    engine::Image* mask = Rule()->MaskOf(Tile(7));
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->gameObject()->ActiveSelf()) << "a hemmed-in tile is dimmed again, without animation";
    Tap(5);
    EXPECT_EQ(page->blocks.size(), 8u) << "the restored selection pairs";
    // A new level drops both.
    Open(Apart({0, 1, 0, 1, 2, 2}));
    EXPECT_FALSE(Flashlight::IsInUse());
    EXPECT_EQ(Rule()->SelectedBlock(), nullptr);
    EXPECT_EQ(TileGameArchive::GetSelectedBlock(), -1);
}

TEST_F(MahjongPageTest, TheHintAvoidsTheLastFaceUnlessItIsTheOnlyOne) {
    TilePropManager::Instance()->AddProp(MajiangHint::kPropId, 3);
    Open(Join(Apart({0, 1, 0, 1}), Apart({5}, 8)));
    MajiangHint* hint = Rule()->GetHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->lastColorIndex, 0);
    ASSERT_TRUE(hint->DoAction());
    EXPECT_EQ(hint->lastColorIndex, 1) << "the first hint avoids face 0";
    ASSERT_EQ(hint->Edged().size(), 2u);
    for (const auto& t : hint->Edged()) EXPECT_EQ(t.Get()->cardData.card, 1);
    ASSERT_TRUE(hint->DoAction());
    EXPECT_EQ(hint->lastColorIndex, 0);
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(MajiangHint::kPropId), 1);
    // Pairing the hinted face hides the edges.
    Tap(0);
    Tap(2);
    EXPECT_TRUE(hint->Edged().empty());
    EXPECT_EQ(MajiangHint::ChooseFace({3}, 3), 3) << "the only candidate is hinted again";
    EXPECT_EQ(MajiangHint::ChooseFace({}, 0), -1);
    // Without a free pair nothing is spent.
    Tap(1);
    Tap(3);
    EXPECT_FALSE(hint->DoAction());
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(MajiangHint::kPropId), 1);
}

TEST_F(MahjongPageTest, TheFlashlightFollowsTheBoardAndNoClosedPageHearsIt) {
    TilePropManager::Instance()->AddProp(Flashlight::kPropId, 2);
    Open({{0, 0, 1, 0}, {2, 0, 1, 1}, {4, 0, 1, 1}, {6, 0, 1, 0}});
    EXPECT_EQ(Listeners(EventKey::E_MajiangFlashlight), 1u);
    Flashlight* light = Rule()->GetFlashlight();
    ASSERT_TRUE(light->DoAction());
    EXPECT_FALSE(light->DoAction()) << "already on: nothing spent";
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(Flashlight::kPropId), 1);
    EXPECT_TRUE(Flashlight::IsInUse());
    auto masked = [&](int i) {
        engine::Image* mask = Rule()->MaskOf(Tile(i));
        return mask && mask->gameObject()->ActiveSelf();
    };
    EXPECT_FALSE(masked(0));
    EXPECT_TRUE(masked(1));
    EXPECT_TRUE(masked(2));
    EXPECT_EQ(light->Lit().size(), 2u);
    auto flashing = [&](int i) {
        engine::GameObject* effect = Tile(i)->flashlightEffect.Get();
        return effect && effect->ActiveSelf();
    };
    // Only the playable tiles flash.
    for (auto [tile, lit] : {std::pair{0, true}, {1, false}, {2, false}, {3, true}}) EXPECT_EQ(flashing(tile), lit) << tile;
    Wait(0.7f);
    EXPECT_TRUE(light->Lit().empty()) << "the flash is over";
    for (int tile = 0; tile < 4; ++tile) EXPECT_FALSE(flashing(tile)) << tile;
    Tap(0);
    Tap(3);
    EXPECT_TRUE(masked(1)) << "until the pair's timeline ends";
    Wait(1);
    EXPECT_FALSE(masked(1));
    EXPECT_FALSE(masked(2));
    // A new level clears the state; the new opening's flashlight is the only listener.
    Open({{0, 0, 1, 0}, {2, 0, 1, 1}, {4, 0, 1, 1}, {6, 0, 1, 0}});
    EXPECT_EQ(Listeners(EventKey::E_MajiangFlashlight), 1u) << "one page, one listener";
    EXPECT_FALSE(Flashlight::IsInUse());
    engine::DestroyImmediate(pageObject);
    pageObject = nullptr;
    page = nullptr;
    EXPECT_EQ(Listeners(EventKey::E_MajiangFlashlight), 0u) << "a closed page hears no flashlight";
    EXPECT_EQ(Listeners(EventKey::E_HideMajiangEdgeEffect), 0u);
    EventDispatcher::TriggerEvent<EventKey::E_MajiangFlashlight>(false);
}

}  // namespace
}  // namespace lexora::testing::mahjong_rule_test

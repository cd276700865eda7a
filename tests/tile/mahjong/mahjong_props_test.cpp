// The props panel in a mahjong week: its three buttons (the flashlight, the hint and the mahjong
// magnet) with and without the prop; while the magnet is armed the other buttons wait and covered
// tiles are dimmed; the armed magnet takes the tapped tile with a partner and the board is then
// checked as after a pair (the win, the automatic finish, the continue pop-up); the continue
// pop-up's magnet plays on.
#include <gtest/gtest.h>

#include "app/core/EventDispatcher.h"
#include "tile/TileGameArchive.h"
#include "tile/TilePropManager.h"
#include "tile/engine2d/MajiangProps.h"
#include "tile/engine2d/TileMagnet.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/mahjong/MahjongPageFixture.h"

namespace lexora::testing {
namespace {

class MahjongPropsTest : public MahjongPageTest {
protected:
    MahjongPropsTest() { SetCounts(0, 0, 0); }
    void SetCounts(int flashlight, int magnet, int hint) {
        TilePropManager::Instance()->SetPropCount(PropRoot::kFlashlight, flashlight);
        TilePropManager::Instance()->SetPropCount(PropRoot::kMajiangMagnet, magnet);
        TilePropManager::Instance()->SetPropCount(PropRoot::kMajiangHint, hint);
    }
    static int Count(int id) { return TilePropManager::Instance()->GetPropCount(id); }
    PropRoot& Panel() { return *page->propRoot.Get(); }
    bool Shown(engine::Handle<engine::Button>& b) { return b.Get() && b.Get()->gameObject()->ActiveSelf(); }
    bool Masked(int index) {
        engine::Image* mask = Rule()->MaskOf(Tile(index));
        return mask && mask->gameObject()->ActiveSelf();
    }
    float MaskAlpha(int index) { return Rule()->MaskOf(Tile(index))->color().a; }
};

// Stacks of two whose tops show distinct faces: stuck with as many free tiles as stacks.
std::vector<Laid> Stacks(int n) {
    std::vector<Laid> out;
    for (int i = 0; i < n; ++i) {
        out.push_back({20 + 4 * i, 8, 1, (i + 1) % n});
        out.push_back({20 + 4 * i, 8, 2, i});
    }
    return out;
}

TEST_F(MahjongPropsTest, TheMahjongButtonsReachTheFlashlightAndTheHint) {
    SetCounts(2, 0, 1);
    Open(Join(Apart({0, 1, 0, 1}), Apart({5}, 8)));
    ASSERT_NE(page->propRoot.Get(), nullptr);
    PropRoot& panel = Panel();
    EXPECT_TRUE(Shown(panel.restoreBtn) && Shown(panel.majiangHintBtn) && Shown(panel.majiangMagnetBtn));
    EXPECT_FALSE(Shown(panel.recallBtn) || Shown(panel.shuffleBtn) || Shown(panel.magnetBtn));
    LogCapture log;

    panel.restoreBtn.Get()->Press();
    EXPECT_TRUE(Flashlight::IsInUse());
    EXPECT_EQ(Count(PropRoot::kFlashlight), 1);
    EXPECT_TRUE(panel.flashlightEffect.Get()->ActiveSelf()) << "the panel flashes";
    Wait(0.7f);
    EXPECT_FALSE(panel.flashlightEffect.Get()->ActiveSelf());
    panel.restoreBtn.Get()->Press();
    EXPECT_EQ(Count(PropRoot::kFlashlight), 1) << "on already: nothing spent";

    panel.majiangHintBtn.Get()->Press();
    EXPECT_EQ(Rule()->GetHint()->lastColorIndex, 1) << "the first hint avoids face 0";
    EXPECT_EQ(Rule()->GetHint()->Edged().size(), 2u);
    EXPECT_EQ(Count(PropRoot::kMajiangHint), 0);
    EXPECT_EQ(log.Count("UITilePropPack"), 0u);

    // None owned: the pack page, only while the activity's entrance shows.
    panel.majiangHintBtn.Get()->Press();
    panel.majiangMagnetBtn.Get()->Press();
    EXPECT_EQ(log.Count("UITileGameMain: opening UITilePropPack"), 2u);
    EXPECT_FALSE(panel.IsUsingProp());
    log.Clear();
    Hub().ResetActivity();
    panel.majiangHintBtn.Get()->Press();
    panel.majiangMagnetBtn.Get()->Press();
    EXPECT_EQ(log.Count("UITilePropPack"), 0u);
}

TEST_F(MahjongPropsTest, WhileTheMagnetIsArmedTheOtherButtonsWaitAndCoveredTilesAreDimmed) {
    SetCounts(1, 1, 1);
    // Two free pairs and a stack of two (5 covered by 6).
    Open(Join(Apart({2, 3, 2, 3}), {{0, 8, 1, 4}, {0, 8, 2, 4}}));
    PropRoot& panel = Panel();
    panel.majiangMagnetBtn.Get()->Press();
    ASSERT_TRUE(panel.IsUsingProp());
    EXPECT_EQ(Count(PropRoot::kMajiangMagnet), 1) << "arming spends nothing";
    panel.restoreBtn.Get()->Press();
    panel.majiangHintBtn.Get()->Press();
    EXPECT_FALSE(Flashlight::IsInUse());
    EXPECT_EQ(Count(PropRoot::kMajiangHint), 1);
    EXPECT_TRUE(Masked(4)) << "the covered tile is dimmed";
    EXPECT_FALSE(Masked(5));
    EXPECT_FALSE(Masked(0));
    Wait(0.3f);
    EXPECT_FLOAT_EQ(MaskAlpha(4), TileGameMajiangRule::MASK_A);
    EXPECT_EQ(panel.go_cardMaskRoot.Get()->Children().size(), page->blocks.size());
    panel.majiangMagnetBtn.Get()->Press();
    EXPECT_FALSE(panel.IsUsingProp());
    EXPECT_FALSE(Masked(4)) << "disarmed without the flashlight: no tile stays dimmed";
    EXPECT_TRUE(panel.go_cardMaskRoot.Get()->Children().empty());

    // With the flashlight on, disarming brings back its masks.
    panel.restoreBtn.Get()->Press();
    ASSERT_TRUE(Flashlight::IsInUse());
    panel.majiangMagnetBtn.Get()->Press();
    panel.majiangMagnetBtn.Get()->Press();
    Wait(0.3f);
    EXPECT_TRUE(Masked(4));
    EXPECT_FLOAT_EQ(MaskAlpha(4), Flashlight::MASK_FLASHLIGHT);
    EXPECT_FALSE(Masked(0));
}

TEST_F(MahjongPropsTest, TheArmedMagnetTakesATileAndItsPartnerThenTheBoardIsChecked) {
    struct Case {
        const char* name;
        std::vector<Laid> rest;  // besides the two tiles of face 9
        const char* autoFinish;
        const char* opened;  // "" for the win, nullptr for play going on
    };
    const Case cases[] = {
        {"the last two tiles", {}, "1", ""},
        {"a free pair left", Apart({3, 3}, 8), "1", nullptr},
        {"6 stuck tiles", Stacks(3), "1", ""},
        {"8 stuck tiles", Stacks(4), "1", "UITileSlotFull {\"leftTile\":8,\"mode\":2,"},
    };
    for (const Case& c : cases) {
        SetConstant(19, c.autoFinish);
        OpenWeek();
        SetCounts(0, 2, 0);
        LogCapture log;
        // A free pair of face 9: the magnet takes the tapped one and its partner.
        Open(Join(Apart({9, 9}, -8), c.rest));
        ASSERT_FALSE(page->failed) << c.name;
        const size_t rest = c.rest.size();
        Panel().OnClickMajiangMagnetProp();
        Tap(0);
        EXPECT_EQ(page->blocks.size(), rest) << c.name << ": both left the board at the tap";
        EXPECT_FALSE(Panel().IsUsingProp()) << c.name;
        Wait(0.7f);
        EXPECT_EQ(Count(PropRoot::kMajiangMagnet), 1) << c.name << ": one prop spent";
        Wait(1.2f);
        if (c.opened == nullptr) {
            EXPECT_EQ(page->blocks.size(), rest) << c.name;
            EXPECT_FALSE(Rule()->Ended()) << c.name;
            EXPECT_EQ(TileGameArchive::GetCreateBlockData()->size(), rest) << c.name << ": saved";
            continue;
        }
        if (*c.opened) {
            EXPECT_EQ(log.Count(std::string("opening ") + c.opened), 1u) << c.name;
            EXPECT_EQ(log.Count("opening UITileGameSuccess"), 0u) << c.name;
            continue;
        }
        for (int frames = 0; frames < 600 && log.Count("opening UITileGameSuccess") == 0; ++frames) Frames(1);
        Wait(1);
        EXPECT_EQ(log.Count("opening UITileGameSuccess"), 1u) << c.name;
        EXPECT_EQ(log.Count("opening UITileSlotFull"), 0u) << c.name;
    }
}

TEST_F(MahjongPropsTest, TheArmedMagnetHidesTheHintedFacesEdges) {
    SetCounts(0, 1, 1);
    Open(Join(Apart({0, 1, 0, 1}), Apart({5}, 8)));
    Panel().UseMajiangHintProp();
    ASSERT_EQ(Rule()->GetHint()->lastColorIndex, 1);
    ASSERT_EQ(Rule()->GetHint()->Edged().size(), 2u);
    Tap(0);
    ASSERT_EQ(Rule()->SelectedBlock(), Tile(0));
    Panel().OnClickMajiangMagnetProp();
    Tap(1);
    EXPECT_TRUE(Rule()->GetHint()->Edged().empty()) << "a tile of the hinted face was taken";
    EXPECT_EQ(Rule()->SelectedBlock(), nullptr) << "the selection is dropped for the magnet";
    Wait(1.5f);
    EXPECT_EQ(page->blocks.size(), 3u);
    Tap(0);
    Tap(2);
    EXPECT_EQ(page->blocks.size(), 1u) << "play goes on";
}

TEST_F(MahjongPropsTest, TheContinuePopUpsMagnetPlaysOn) {
    SetConstant(19, "0");
    OpenWeek();
    SetCounts(0, 1, 0);
    LogCapture log;
    // One free pair (faces 9), then a stack of two tiles of face 2 over two of face 1: only its top is
    // free. The magnet takes the top with the tile under it, and the two below pair.
    Open(Join(Apart({9, 9}, -8), {{0, 0, 1, 1}, {2, 0, 1, 1}, {1, 0, 2, 2}, {1, 0, 3, 2}}));
    Tap(0);
    Tap(1);
    Wait(2);
    ASSERT_TRUE(page->failed);
    ASSERT_EQ(log.Count("opening UITileSlotFull {\"leftTile\":4,\"mode\":5,"), 1u) << "the magnet offer";
    // The pop-up's right button: the magnet on the first free tile.
    BaseBlock* first = nullptr;
    for (BaseBlock* b : page->blocks) {
        if (!first && b->IsActive()) first = b;
    }
    ASSERT_EQ(first, Tile(5));
    Panel().EliminateAction()->DoAction(first, PropRoot::kMajiangMagnet, true);
    Wait(1.5f);
    EXPECT_EQ(Count(PropRoot::kMajiangMagnet), 0);
    ASSERT_EQ(page->blocks.size(), 2u);
    EXPECT_FALSE(page->failed) << "the level plays on";
    EXPECT_FALSE(Rule()->Ended());
    Tap(2);
    Tap(3);
    Wait(1);
    EXPECT_EQ(log.Count("opening UITileGameSuccess"), 1u);
    EXPECT_EQ(log.Count("opening UITileSlotFull"), 1u) << "no second pop-up";
}

}  // namespace
}  // namespace lexora::testing

// The tile view's flight into the hand (its time, a re-target's remaining time, the hop and a flight
// without height), the coloured backdrop's shapes and the countdown bar's reward marks.
#include <gtest/gtest.h>

#include <cmath>

#include "data/archive/UPlayerPrefs.h"
#include "tile/engine2d/ColorBG.h"
#include "tile/engine2d/TimerComponent.h"
#include "tile/triple/TriplePageFixture.h"

namespace lexora::testing {
namespace {

// Checks the arithmetic of flights, backdrops and reward marks on plain numbers through static
// helpers, then the same rules on live objects. In a flight test a tap or a direct
// MoveToSelectArea call sends a tile to a slot counted from 1, frames are run, and the landing is
// compared with the position the tile itself gives for that slot. The backdrop is reached through
// its tile, whose colour it reads, while the countdown bar is built alone and stepped by hand.
TEST(TileFlightTest, FlightTimesAndARetargetKeepTheRemainingTime) {
    // 900 pixels in 0.5 s is 1800 a second. At that pace 300 would take 0.17 s and 2000 about 1.1
    // s, so these are held to the limits of 0.3 and 0.6, and a distance of 0 still takes 0.3.
    EXPECT_FLOAT_EQ(BaseBlock::FlightTime(900), 0.5f);
    EXPECT_FLOAT_EQ(BaseBlock::FlightTime(300), 0.3f);
    EXPECT_FLOAT_EQ(BaseBlock::FlightTime(2000), 0.6f);
    EXPECT_FLOAT_EQ(BaseBlock::FlightTime(0), 0.3f);
    // The second argument is the share of the flight already done, not seconds: 0.6 * (1 - 0.4) =
    // 0.36.
    EXPECT_NEAR(BaseBlock::RemainingFlightTime(0.6f, 0.4f), 0.36f, 1e-6);
    // The hop stands 1000 * 0.2 pixels against the direction of travel at a fifth of the flight.
    ASSERT_TRUE(BaseBlock::HopKey(-400, 0.2f));
    // The key is a share of the flight's height: 200 / -400 = -0.5. A height near zero would blow
    // this division up, so such a flight gets no key.
    EXPECT_FLOAT_EQ(*BaseBlock::HopKey(-400, 0.2f), -0.5f);
    EXPECT_FALSE(BaseBlock::HopKey(0.5f, 0.2f)) << "no hop without height";
    EXPECT_FALSE(BaseBlock::HopKey(-400, 0));
}

TEST_F(TriplePageTest, AFlightLandsOnItsSlotAndAFlightWithoutHeightStaysFinite) {
    // Three different faces, so no set clears and takes a tile away during the test.
    Open(Row({0, 1, 2}));
    // Fetched before the tap, because Tile searches the board and a tapped tile has left it.
    BaseBlock* tile = Tile(0);
    ASSERT_NE(tile, nullptr);
    Tap(0);
    EXPECT_TRUE(tile->IsFlying());
    EXPECT_GE(tile->CurrentTotalTime(), BaseBlock::MIN_MOVE_TIME);
    EXPECT_LE(tile->CurrentTotalTime(), BaseBlock::MAX_MOVE_TIME);
    // Longer than the longest flight of 0.6 s, so the tile has landed whatever its distance.
    Wait(0.7f);
    EXPECT_FALSE(tile->IsFlying());
    EXPECT_FLOAT_EQ(tile->gameObject()->LocalPosition().x, tile->GetBlockInSelectedPosX(1));
    EXPECT_FLOAT_EQ(tile->gameObject()->LocalPosition().y, BaseBlock::selectedPosY);

    // A tile standing level with its slot flies straight there.
    BaseBlock* level = Tile(1);
    level->gameObject()->SetLocalPosition({-900, BaseBlock::selectedPosY, 0});
    level->MoveToSelectArea(3);
    // 40 frames are 0.67 s, enough for any flight. Each frame is checked, since a bad position in
    // mid-flight could be hidden by a correct landing.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        const engine::Vec3 p = level->gameObject()->LocalPosition();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(level->gameObject()->LocalPosition().x, level->GetBlockInSelectedPosX(3));

    // Re-targeted mid-flight, a tile keeps its total time and lands on the new slot.
    BaseBlock* third = Tile(2);
    // Called directly instead of by a tap, so the test picks the slots whatever the hand holds.
    third->MoveToSelectArea(2);
    const float total = third->CurrentTotalTime();
    Frames(6);
    third->MoveToSelectArea(4);
    EXPECT_FLOAT_EQ(third->CurrentTotalTime(), total);
    // Six frames of the flight are already spent, so a full total from here covers what is left of
    // it.
    Wait(total);
    EXPECT_FALSE(third->IsFlying());
    EXPECT_FLOAT_EQ(third->gameObject()->LocalPosition().x, third->GetBlockInSelectedPosX(4));
}

TEST_F(TriplePageTest, InTheTweensInstantModeASetClearsOnTheFrameAfterItsTaps) {
    // The fixture's destructor switches this off again, also when the test stops early.
    engine::Tweens::SetInstant(true);
    Open(Row({0, 0, 0, 1}));
    Tap(0);
    Tap(1);
    Tap(2);
    Frames(2);
    EXPECT_TRUE(page->animationBlocks.empty());
    EXPECT_EQ(page->blocks.size(), 1u);
    EXPECT_FALSE(TileGameManager::levelDataTest) << "the instant mode is not the level test mode";
}

TEST(ColorBGTest, ShapesAndWideningOfGroupsOfTwoAndThree) {
    struct Case {
        int sum, index, normal, special, direction;
    };
    // The place in the group picks the shape: 1 for the left end, 2 for the middle, 3 for the
    // right end, and 3 more for the special tile. A pair has no middle, so its second tile takes
    // shape 3. Groups of 1 or 4 get no shape.
    const Case cases[] = {{3, 1, 1, 4, -1}, {3, 2, 2, 5, 0}, {3, 3, 3, 6, 1}, {2, 1, 1, 4, -1},
                          {2, 2, 3, 6, 1},  {1, 1, 0, 0, 0}, {4, 2, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ColorBG::SpriteIndex(c.sum, c.index, false), c.normal) << c.sum << "/" << c.index;
        EXPECT_EQ(ColorBG::SpriteIndex(c.sum, c.index, true), c.special) << c.sum << "/" << c.index;
        EXPECT_EQ(ColorBG::Direction(c.sum, c.index), c.direction) << c.sum << "/" << c.index;
    }
    // An end piece grows by half of 8 times the group size, plus 5: 12 + 5 = 17 for three and 8 +
    // 5 = 13 for two. The middle piece does not grow.
    EXPECT_FLOAT_EQ(ColorBG::Extra(3, 1), 8 * 3 * 0.5f + 5);
    EXPECT_FLOAT_EQ(ColorBG::Extra(3, 2), 0);
    EXPECT_FLOAT_EQ(ColorBG::Extra(2, 2), 8 * 2 * 0.5f + 5);
}

TEST_F(TriplePageTest, TheBackdropTakesItsShapeAndHidesOnce) {
    Open(Row({0}));
    BaseBlock* tile = Tile(0);
    ColorBG* bg = tile->colorBG.Get();
    ASSERT_NE(bg, nullptr);
    tile->cardData.colorId = 2;
    bg->SetSprite(3, 1);
    EXPECT_EQ(bg->SpriteShown(), 1);
    EXPECT_FLOAT_EQ(bg->img_colorBG.Get()->color().a, 1) << "coloured from the table";
    bg->SetRect(3, 1);
    EXPECT_FLOAT_EQ(bg->trans_colorBG.Get()->SizeDelta().x, 17 + BaseBlock::blockWidth);
    // Half of the 17 added pixels, toward the left: the extra width sticks out on the outer side
    // and the inner edge stays where it was.
    EXPECT_FLOAT_EQ(bg->trans_colorBG.Get()->AnchoredPosition().x, -8.5f);
    bg->HideBG();
    EXPECT_FLOAT_EQ(bg->img_colorBG.Get()->color().a, 0);
    tile->cardData.colorId = ColorBG::kSpecialColor;
    // The special colour picks shape 6 where another colour would give 3, and setting a shape also
    // brings back the backdrop hidden just before.
    bg->SetSprite(2, 2);
    EXPECT_EQ(bg->SpriteShown(), 6);
    EXPECT_FLOAT_EQ(bg->img_colorBG.Get()->color().a, 1) << "the special tile is opaque white";
}

TEST_F(TriplePageTest, TheCountdownBarLosesItsRewardsAtTheirMarks) {
    // Marks 20, 10 and 0 for rewards 2, 1 and 0.
    EXPECT_EQ(TimerComponent::Marks({{10, 1, 1}, {10, 2, 1}, {10, 3, 1}}), (std::vector<float>{0, 10, 20}));
    // The text is seconds and hundredths, not minutes and seconds: 12.25 s reads 12:25.
    EXPECT_EQ(TimerComponent::FreezeText(5), "05:00");
    EXPECT_EQ(TimerComponent::FreezeText(12.25f), "12:25");

    engine::GameObject* bar = engine::GameObject::Create("Timer");
    TimerComponent* timer = bar->AddComponent<TimerComponent>();
    const std::vector<RewardTime> rewards = {{10, 10010, 10}, {10, 10010, 10}, {10, 10010, 10}};
    // The last argument is the level, under which the collected rewards are looked up further
    // down.
    timer->Init(30, 30, rewards, 1);
    EXPECT_EQ(timer->RewardMarks(), (std::vector<float>{0, 10, 20}));
    struct Step {
        float left;
        int stage;
        std::vector<bool> gray;
    };
    // A reward is lost on reaching its mark, not after passing it: at exactly 20 reward 2 greys
    // and the stage drops to 1. The stage is already 0 at 10, so at 0 the grey of reward 0 is the
    // one change.
    const Step steps[] = {{25, 2, {false, false, false}},
                          {20, 1, {false, false, true}},
                          {15, 1, {false, false, true}},
                          {10, 0, {false, true, true}},
                          {0, 0, {true, true, true}}};
    for (const Step& s : steps) {
        timer->UpdateCurrentTime(s.left);
        EXPECT_EQ(timer->GetTimeStage(), s.stage) << s.left;
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(timer->RewardGray(i), s.gray[i]) << s.left << " reward " << i;
    }
    timer->Restart();
    EXPECT_FALSE(timer->RewardGray(2));
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 30);

    // Two rewards already collected on the level never grey.
    UPlayerPrefs::SetString(TileGameManager::kLevelRewards, "{\"1\":2}");
    // The stored number is a count for level 1, so 2 means rewards 0 and 1; the bar is set up
    // again to take it in.
    timer->Init(30, 30, rewards, 1);
    timer->UpdateCurrentTime(0);
    EXPECT_TRUE(timer->RewardCollected(0));
    EXPECT_TRUE(timer->RewardCollected(1));
    EXPECT_FALSE(timer->RewardGray(0));
    EXPECT_FALSE(timer->RewardGray(1));
    EXPECT_TRUE(timer->RewardGray(2));
    // The bar has no parent, so the page's teardown would not remove it.
    engine::DestroyImmediate(bar);
}

}  // namespace
}  // namespace lexora::testing

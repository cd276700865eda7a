// The play page's coin label and shop button, its developer success control, and the effect objects:
// the match effect that goes once its particles stop, the effect object that removes itself, and the
// flip effect that removes itself a third of a second after it plays.
#include <gtest/gtest.h>

#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/anim/ParticleSystem.h"
#include "tile/TileGameArchive.h"
#include "tile/engine2d/TileEffects.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/triple/TriplePageFixture.h"

namespace lexora::testing {
namespace {

// Opens the page on short rows of free tiles and drives its smaller parts directly: the coin cost
// event, the shop and magnet handlers, the success control, the effect creators and a tile's flip
// calls. Results are read from labels, stored preferences, captured log lines and engine objects.
// The match and flip effects are looked at while they should still exist and again after enough
// virtual frames. They are held by engine handles, which give null once the object is gone, where
// a raw pointer would dangle.
TEST_F(TriplePageTest, TheCoinLabelShowsTheCoinsLessACostAndTheShopButtonWaitsForAnArmedMagnet) {
    Open(Row({0, 0, 0, 1, 1, 1}));
    engine::Text* coins = page->goldText.Get();
    ASSERT_NE(coins, nullptr);
    const int balance = DataManager::Player->GetBalance();
    EXPECT_EQ(coins->text(), std::to_string(balance));
    // The page hears of the cost through the event, without a direct call, and takes it off the
    // shown number: a balance of 500 would read 470.
    EventDispatcher::TriggerEvent<EventKey::CostGold>(30);
    EXPECT_EQ(coins->text(), std::to_string(balance - 30));
    LogCapture log;
    // With one magnet in stock the first click arms it and the second puts it back, so the same
    // shop button is tried in both states.
    TilePropManager::Instance()->SetPropCount(PropRoot::kMagnet, 1);
    page->propRoot.Get()->OnClickMagnetProp();
    page->OnClickShopBtn();
    EXPECT_EQ(log.Count("opening LexoraShop"), 0u) << "ignored while the magnet is armed";
    page->propRoot.Get()->OnClickMagnetProp();
    page->OnClickShopBtn();
    EXPECT_EQ(log.Count("opening LexoraShop"), 1u);
}

TEST_F(TriplePageTest, TestSuccessWinsTheLevelAsItStandsWithNoHeartOwed) {
    Open(Row({0, 0, 0, 1, 1, 1}));
    // One tile in the hand and five on the board: far from a win by the rule, so the success below
    // can come from the control alone.
    Tap(0);
    LogCapture log;
    // Checked beforehand so that the 0 after the call is known to be its doing.
    ASSERT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0), 1);
    page->TestSuccess();
    EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0), 0);
    EXPECT_EQ(TileGameArchive::GetCacheLevelInfo(), -1) << "the save is cleared";
    // The heart and the save are settled within the call; the success line is looked for after the
    // delay.
    Wait(2);
    EXPECT_EQ(log.Count("GameSuccess level 1"), 1u);
}

TEST_F(TriplePageTest, MatchEffectsGoOnceTheirParticlesStopAndFlipEffectsAfterAThirdOfASecond) {
    Open(Row({0, 0, 0, 1, 1, 1}));
    page->CreateEliminateEffect({0, 0, 0});
    ASSERT_EQ(page->blockEffects.size(), 1u);
    engine::Handle<engine::ParticleSystem> effect = page->blockEffects[0];
    // Two frames are a thirtieth of a second, too short for the particles to end.
    Frames(2);
    EXPECT_NE(effect.Get(), nullptr) << "still playing";
    Wait(2);
    EXPECT_TRUE(page->blockEffects.empty());
    EXPECT_EQ(effect.Get(), nullptr);
    // None in the level test mode.
    TileGameManager::levelDataTest = true;
    page->CreateEliminateEffect({0, 0, 0});
    // The flag is static and would leak into later tests, so it goes back before the result is
    // checked.
    TileGameManager::levelDataTest = false;
    EXPECT_TRUE(page->blockEffects.empty());
    // An effect object without particles removes itself at once.
    engine::GameObject* bare = engine::GameObject::Create("Bare", page->gameObject());
    bare->AddComponent<TileGameEffect>();
    engine::Handle<engine::GameObject> bareHandle(bare);
    Frames(3);
    EXPECT_EQ(bareHandle.Get(), nullptr);
    // The flip effect.
    page->CreateFlipEffect({0, 0, 0}, true, nullptr, page->showRoot.Get());
    auto* flip = page->showRoot.Get()->GetComponentInChildren<FlipEffectController>(true);
    ASSERT_NE(flip, nullptr);
    // The handle is on the object, not on the controller, because the whole object has to go.
    engine::Handle<engine::GameObject> flipObject(flip->gameObject());
    // Ten frames are a sixth of a second, inside the effect's life; the 30 frames after them bring
    // it to two thirds, well past its end.
    Frames(10);
    EXPECT_NE(flipObject.Get(), nullptr);
    Wait(0.5f);
    EXPECT_EQ(flipObject.Get(), nullptr);
}

TEST_F(TriplePageTest, ATileFlipsToItsBackAndToItsFaceOverTheFlipWithTheFlipEffect) {
    Open(Row({0, 0, 0}));
    BaseBlock* tile = Tile(1);
    ASSERT_NE(tile->baseBlockObj.Get(), nullptr);
    ASSERT_NE(tile->img_back.Get(), nullptr);
    tile->HideIcon(true);
    // The flag turns with the call, ahead of the picture, so code that reads it in mid-flip
    // already gets the new side.
    EXPECT_FALSE(tile->iconIsShow);
    EXPECT_FALSE(tile->baseBlockObj.Get()->ActiveSelf()) << "the face is away during the flip";
    EXPECT_NE(tile->gameObject()->GetComponentInChildren<FlipEffectController>(true), nullptr);
    // 21 frames, by which the flip is over: the block is back, and the two alphas tell which side
    // is up.
    Wait(0.35f);
    EXPECT_TRUE(tile->baseBlockObj.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(tile->img_back.Get()->color().a, 1);
    EXPECT_FLOAT_EQ(tile->img.Get()->color().a, 0);
    tile->ShowIcon();
    EXPECT_TRUE(tile->iconIsShow);
    EXPECT_FALSE(tile->baseBlockObj.Get()->ActiveSelf());
    Wait(0.35f);
    EXPECT_TRUE(tile->baseBlockObj.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(tile->img.Get()->color().a, 1);
    EXPECT_FLOAT_EQ(tile->img_back.Get()->color().a, 0);
    // The flip back to the face started an effect of its own, which needs this time to remove
    // itself.
    Wait(0.5f);
    EXPECT_EQ(tile->gameObject()->GetComponentInChildren<FlipEffectController>(true), nullptr) << "the effects went";
    // Without the animation: at once, and a face shown by a prop stays.
    tile->PropShowIcon();
    // No wait follows, since this form finishes within the call. The flag says hidden while the
    // face still shows at 0.3, so the alpha alone does not tell which side a tile is on.
    tile->HideIcon(false);
    EXPECT_FALSE(tile->iconIsShow);
    EXPECT_TRUE(tile->baseBlockObj.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(tile->img.Get()->color().a, 0.3f) << "the prop's preview is kept";
}

}  // namespace
}  // namespace lexora::testing

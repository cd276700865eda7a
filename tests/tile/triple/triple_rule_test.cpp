// The triple rule on the play page: where a tapped tile goes in the hand and in the drawn hand, when a
// set clears, when the level is lost and won (each once), what the win settles (progress, the owed
// heart, the first-clear rewards), the play clock and the save that a history return restores.
#include <gtest/gtest.h>

#include <cmath>

#include "data/archive/UPlayerPrefs.h"
#include "tile/HeartManager.h"
#include "tile/TileGameArchive.h"
#include "tile/TilePropManager.h"
#include "tile/engine2d/TileGameNormalRule.h"
#include "tile/triple/TriplePageFixture.h"

namespace lexora::testing {
namespace {

TEST(TripleInsertionTest, HandAndDrawnHandInsertionPoints) {
    struct Case {
        std::vector<int> hand;
        int card;
        size_t logical, drawn;
    };
    // A = 0, B = 1, C = 2.
    const Case cases[] = {
        {{0, 1, 1}, 1, 3, 3},        // A,B,B + B: after the second B
        {{0, 1}, 2, 2, 2},           // A,B + C: appended
        {{1, 1, 1, 0}, 1, 3, 4},     // B while BBB flies: the drawn hand sends it to the end
        {{}, 0, 0, 0},               // empty hand
        {{1, 0, 1}, 1, 3, 3},        // after the latest B
        {{1, 1, 1, 1, 0, 1}, 1, 6, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TileGameNormalRule::HandInsertIndex(c.hand, c.card), c.logical) << c.hand.size() << " + " << c.card;
        EXPECT_EQ(TileGameNormalRule::DrawnInsertIndex(c.hand, c.card), c.drawn) << c.hand.size() << " + " << c.card;
    }
}

TEST(TripleRewardTest, LevelRewardTexts) {
    auto two = TileGameRuleBase::ParseLevelReward("19004,1;;10010,20");
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[0].Id, 19004);
    EXPECT_EQ((*two)[0].Count, 1);
    EXPECT_EQ((*two)[1].Id, 10010);
    EXPECT_EQ((*two)[1].Count, 20);
    EXPECT_FALSE(TileGameRuleBase::ParseLevelReward(""));
    auto skipped = TileGameRuleBase::ParseLevelReward("19002,x;19003;19002,2");
    ASSERT_TRUE(skipped);
    ASSERT_EQ(skipped->size(), 1u) << "malformed pieces are skipped";
    EXPECT_EQ((*skipped)[0].Count, 2);
}

TEST_F(TriplePageTest, AThirdTileClearsTheSetOnceItHasLandedAndTheHandKeepsTheRest) {
    ASSERT_NE(page, nullptr);
    Open(Row({0, 1, 1, 1, 2}));
    Tap(0);
    Tap(1);
    Tap(2);
    Wait(1);
    EXPECT_EQ(Cards(page->displaySelectBlocks), (std::vector<int>{0, 1, 1}));
    Tap(3);
    // The set leaves the counted hand at once and the drawn hand once it has landed.
    EXPECT_EQ(Cards(page->displaySelectBlocks), (std::vector<int>{0}));
    EXPECT_EQ(Cards(page->animationBlocks), (std::vector<int>{0, 1, 1, 1}));
    Frames(2);
    EXPECT_EQ(page->animationBlocks.size(), 4u) << "not cleared while the third tile flies";
    Wait(1);
    EXPECT_EQ(Cards(page->animationBlocks), (std::vector<int>{0}));
    Tap(4);
    EXPECT_EQ(Cards(page->displaySelectBlocks), (std::vector<int>{0, 2})) << "a new kind is appended";
    // Saved as it stands: the hand without the cleared set, the board without the taken tiles.
    EXPECT_EQ(TileGameArchive::GetSelectBlockData().value_or(std::vector<int>{}), (std::vector<int>{0, 2}));
    EXPECT_TRUE(TileGameArchive::GetCreateBlockData().value_or(std::vector<CacheBlockData>{1}).empty());
    EXPECT_EQ(TileGameArchive::GetClickNum(), 5);
}

TEST_F(TriplePageTest, ABTappedWhileItsTripleFliesGoesToTheEndOfTheDrawnHand) {
    Open(Row({1, 0, 1, 1, 1}));
    Tap(0);
    Tap(1);
    Tap(2);
    Tap(3);
    Tap(4);
    EXPECT_EQ(Cards(page->animationBlocks), (std::vector<int>{1, 1, 1, 0, 1}));
    EXPECT_EQ(Cards(page->displaySelectBlocks), (std::vector<int>{0, 1}));
    // Every tile lands on the slot of its place in the drawn hand, once the set has gone.
    Wait(2);
    ASSERT_EQ(page->animationBlocks.size(), 2u);
    for (size_t k = 0; k < page->animationBlocks.size(); ++k) {
        BaseBlock* b = page->animationBlocks[k];
        EXPECT_NEAR(b->gameObject()->LocalPosition().x, b->GetBlockInSelectedPosX(static_cast<int>(k) + 1), 0.01) << k;
        EXPECT_NEAR(b->gameObject()->LocalPosition().y, BaseBlock::selectedPosY, 0.01);
    }
}

TEST_F(TriplePageTest, SevenTilesWithoutATripleFailOnlyWhenTheLastLandsAndOnce) {
    Open(Row({0, 1, 2, 3, 4, 5, 6, 7}));
    LogCapture log;
    for (int i = 0; i < 6; ++i) Tap(i);
    Wait(1);
    Tap(6);
    EXPECT_FALSE(page->failed);
    Frames(5);
    EXPECT_FALSE(page->failed) << "the seventh tile is still flying";
    Tap(7);
    EXPECT_EQ(page->displaySelectBlocks.size(), 7u) << "a full hand takes no tap";
    int frames = 0;
    while (!page->failed && frames < 120) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(page->failed);
    EXPECT_EQ(log.Count("GameOver level 1"), 1u);
    EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0), 1);
    Wait(0.9f);
    EXPECT_EQ(log.Count("\"mode\":0,\"playTime\""), 0u);
    Wait(0.2f);
    EXPECT_EQ(log.Count("\"mode\":0,\"playTime\""), 1u) << "the loss opens NormalFailed after 1 s";
    Wait(2);
    EXPECT_EQ(log.Count("GameOver"), 1u);
    EXPECT_EQ(log.Count("opening UITileSlotFull"), 1u);
}

TEST_F(TriplePageTest, AWinSettlesOnceAndLeavesNoHeartOwed) {
    const int hearts = HeartManager::Instance()->Count();
    Open(Row({0, 0, 0}));
    LogCapture log;
    EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0), 1) << "a level played owes its heart";
    Tap(0);
    Tap(1);
    Tap(2);
    Wait(1);
    EXPECT_EQ(log.Count("GameSuccess level 1"), 1u);
    Wait(1.5f);
    EXPECT_EQ(log.Count("GameSuccess level"), 1u);
    EXPECT_EQ(log.Count("opening UITileGameSuccess"), 1u);
    EXPECT_EQ(Hub().CurLevelIndex(), 2) << "progress advances once";
    EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0), 0);
    EXPECT_EQ(UPlayerPrefs::GetInt(TileGameManager::kInterCount, 0), 1);
    EXPECT_EQ(TileGameArchive::GetCacheLevelInfo(), -1);
    // The first clear pays the level's rewards.
    EXPECT_NE(log.Count("\"rewards\":[["), 0u);
    // The next start charges nothing.
    RestartGameWithoutPage();
    HeartManager::Instance()->Init();
    EXPECT_EQ(HeartManager::Instance()->Count(), hearts);
}

TEST_F(TriplePageTest, TheLevelTestPlaysALevelToItsWinWithTheUndoOnceAndThenTheMagnet) {
    struct Off {
        ~Off() { TileGameManager::levelDataTest = false; }
    } off;
    // Played in order the first six tiles fill the hand one short of full with six kinds.
    std::vector<int> cards;
    for (int round = 0; round < 3; ++round) {
        for (int kind = 0; kind < 6; ++kind) cards.push_back(kind);
    }
    TilePropManager::Instance()->SetPropCount(19002, 1);
    TilePropManager::Instance()->SetPropCount(19003, 9);
    Open(Row(cards));
    LogCapture log;
    TileGameNormalRule::GMTest();
    EXPECT_TRUE(TileGameManager::levelDataTest);
    for (int frame = 0; frame < 1200 && log.Count("GameSuccess level 1") == 0; ++frame) Frames(1);
    EXPECT_EQ(log.Count("GameSuccess level 1"), 1u) << page->blocks.size() << " tiles left";
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19002), 0) << "the undo, once";
    EXPECT_LT(TilePropManager::Instance()->GetPropCount(19003), 9) << "then the magnet";
    EXPECT_FALSE(page->failed);
}

TEST_F(TriplePageTest, TheLastSetClearedWithATileInTheRecallAreaIsNotAWin) {
    Open(Row({0, 0, 0, 1}));
    LogCapture log;
    // Tile 3 sits in the recall area.
    BaseBlock* recalled = Tile(3);
    page->blocks.erase(std::find(page->blocks.begin(), page->blocks.end(), recalled));
    page->useProp1Blocks[0].push_back(recalled);
    Tap(0);
    Tap(1);
    Tap(2);
    Wait(2.5f);
    EXPECT_TRUE(page->animationBlocks.empty());
    EXPECT_EQ(log.Count("GameSuccess level"), 0u);
    EXPECT_EQ(Hub().CurLevelIndex(), 1);
}

TEST_F(TriplePageTest, AReplayKeepsItsBoardHandAndClockForAHistoryReturnAndAnotherLayoutClearsIt) {
    Hub().SetCurLevelIndex(2);  // level 1 is played again: no heart owed
    Open(Row({0, 1, 2, 3}));
    EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0), 0);
    Tap(2);
    Tap(0);
    Wait(1);
    Advance(12);
    EXPECT_NEAR(page->SavePlayTime(), 13, 0.1);
    // A pause of 10 minutes is not played.
    page->OnApplicationPause(true);
    Advance(600);
    page->OnApplicationPause(false);
    Advance(3);
    EXPECT_NEAR(page->SavePlayTime(), 16, 0.1);
    EXPECT_EQ(TileGameArchive::GetCacheLevelInfo(), 9001);

    Open(layout_, 9001, true);
    EXPECT_EQ(Cards(page->displaySelectBlocks), (std::vector<int>{2, 0}));
    EXPECT_EQ(page->blocks.size(), 2u);
    EXPECT_NE(Tile(1), nullptr);
    EXPECT_NEAR(TileGameArchive::GetTileGamePlayTime(), 16, 0.1);
    Wait(1);
    for (size_t k = 0; k < page->animationBlocks.size(); ++k) {
        EXPECT_NEAR(page->animationBlocks[k]->gameObject()->LocalPosition().x,
                    page->animationBlocks[k]->GetBlockInSelectedPosX(static_cast<int>(k) + 1), 0.01);
    }

    Open(Row({0, 1, 2, 3}), 9002, true);
    EXPECT_TRUE(page->displaySelectBlocks.empty());
    EXPECT_EQ(page->blocks.size(), 4u);
    EXPECT_EQ(TileGameArchive::GetTileGamePlayTime(), 0);
}

TEST_F(TriplePageTest, AKillMidLevelCostsTheOwedHeartOnceAndTheLevelStartsAnew) {
    const int hearts = HeartManager::Instance()->Count();
    Open(Row({0, 1, 2}));
    Tap(0);
    Wait(1);
    EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0), 1);
    RestartGameWithoutPage();
    HeartManager::Instance()->Init();
    EXPECT_EQ(HeartManager::Instance()->Count(), hearts - 1);
    EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0), 0);
    EXPECT_EQ(TileGameArchive::GetCacheLevelInfo(), -1);
}

TEST_F(TriplePageTest, AClearedSetStillShrinkingOutlivesTheBoardOfANewOpening) {
    Open(Row({0, 0, 0, 1}));
    Tap(0);
    Tap(1);
    Tap(2);
    // Until the set has landed and begun to shrink away.
    int frames = 0;
    while (!page->animationBlocks.empty() && frames < 120) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(page->animationBlocks.empty());
    Open(Row({0, 1, 2}), 9002);
    Wait(1);
    EXPECT_EQ(page->blocks.size(), 3u);
    EXPECT_EQ(page->Builder()->createBlocksSort.size(), 3u);
}

TEST_F(TriplePageTest, APlayModeWithoutARuleClosesThePage) {
    TileGameRules::Clear();
    LogCapture log;
    Open(Row({0, 0, 0}));
    EXPECT_EQ(log.Count("has no rule; the page closes"), 1u);
    EXPECT_TRUE(page->blocks.empty());
    EXPECT_EQ(page->Rule(), nullptr);
}

TEST_F(TriplePageTest, TheHandIsSizedForItsSlots) {
    Open(Row({0, 1}));
    ASSERT_NE(page->moveRoot.Get(), nullptr);
    EXPECT_FLOAT_EQ(page->moveRoot.Get()->trans_selected.Get()->SizeDelta().x, 1122);
    EXPECT_FLOAT_EQ(page->moveRoot.Get()->trans_effect.Get()->SizeDelta().x, 1230);
    EXPECT_FLOAT_EQ(MoveRoot::HandWidth(7, 140, 8), 1122);
    EXPECT_FLOAT_EQ(MoveRoot::HandWidth(3, 140, 8), 530);
    EXPECT_FLOAT_EQ(MoveRoot::EffectWidth(3, 140, 8), 638);
    // Slots 1 to 7 lie at -3 to +3 tile steps around the hand's centre.
    EXPECT_FLOAT_EQ(BaseBlock::SlotX(1, -4, 0), -3 * 148.0f);
    EXPECT_FLOAT_EQ(BaseBlock::SlotX(7, -4, 0), 3 * 148.0f);
    EXPECT_FLOAT_EQ(BaseBlock::SlotX(1, -2, 0), -148.0f);
    // Runs of one card move half a gap toward their middle.
    EXPECT_FLOAT_EQ(MoveRoot::GetGroupOffsetBySum(3, 1), 8);
    EXPECT_FLOAT_EQ(MoveRoot::GetGroupOffsetBySum(3, 2), 0);
    EXPECT_FLOAT_EQ(MoveRoot::GetGroupOffsetBySum(2, 2), -4);
    EXPECT_FLOAT_EQ(MoveRoot::GetGroupOffsetBySum(1, 1), 0);
    // Shrunk, a 200 pixels high hand moves down 20.
    page->moveRoot.Get()->trans_selected.Get()->SetSizeDelta({1122, 200});
    EXPECT_FLOAT_EQ(page->moveRoot.Get()->GetSelectMoveDownY(), 20);
}

}  // namespace
}  // namespace lexora::testing

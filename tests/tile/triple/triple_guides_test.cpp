// The triple rule's guides on the play page: on the week's first level the rules guide points at three
// free tiles of one face and each tap on its opening plays that tile, then a last full-screen step; its
// flag is cleared once it was tapped through. On a later level the props guide gives two of each prop
// once and points at the three prop buttons; the lock count is 0 after both.
#include <gtest/gtest.h>

#include "app/helpers/LocalLanguage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/guide/UITileGameGuide.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/triple/TriplePageFixture.h"
#include "ui/framework/pages/InputLockManager.h"

namespace lexora::testing {
namespace {

class TripleGuidesTest : public TriplePageTest {
protected:
    UITileGameGuide* Overlay(const char* name) {
        engine::GameObject* go = pageObject->FindChild(name);
        return go ? go->GetComponent<UITileGameGuide>() : nullptr;
    }
    static void TapMask(UITileGameGuide* g) { g->mask->GetComponent<engine::Button>()->Press(); }
    int Locks() { return InputLockManager::Instance()->LockTimes(); }
};

TEST_F(TripleGuidesTest, TheRulesGuidePlaysThreeTilesOfOneFaceThroughItsOpeningOnLevelOne) {
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::Rules));
    // Faces 2, 5, 2, 2: the first free tile fixes face 2.
    Open(Row({2, 5, 2, 2, 5, 5}));
    UITileGameGuide* guide = Overlay("UITileGameGuideRules");
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->MaxStep(), 4);
    EXPECT_EQ(guide->messageText->text(), LocalLanguage::Instance()->Item(95028));
    EXPECT_EQ(guide->Step(0)->MaskSize, engine::Vec2(200, 200));
    EXPECT_TRUE(guide->Step(0)->IsNeedAnimation);
    const int expected[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(guide->Step(i)->MaskPositionTransform.Get(), Tile(expected[i])->gameObject()) << i;
    }
    for (int i = 0; i < 3; ++i) {
        Wait(0.6f);
        EXPECT_EQ(Locks(), 0) << "the zoom's count is back";
        TapMask(guide);
    }
    Wait(2);
    EXPECT_EQ(Tile(0), nullptr);
    EXPECT_EQ(Tile(2), nullptr);
    EXPECT_EQ(Tile(3), nullptr);
    EXPECT_TRUE(page->displaySelectBlocks.empty()) << "the three tiles cleared";
    EXPECT_EQ(guide->CurStep(), 3);
    EXPECT_TRUE(Hub().Guides().CanGuideRules()) << "not yet through";
    TapMask(guide);
    EXPECT_FALSE(Hub().Guides().CanGuideRules());
    Frames(1);
    EXPECT_EQ(Overlay("UITileGameGuideRules"), nullptr);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(TripleGuidesTest, TheRulesGuideTakesTheFirstFaceWithThreeFreeTilesWhenTheFirstTilesFaceHasFewer) {
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::Rules));
    Open(Row({5, 2, 7, 2, 2, 5}));
    UITileGameGuide* guide = Overlay("UITileGameGuideRules");
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->MaxStep(), 4);
    const int expected[] = {1, 3, 4};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(guide->Step(i)->MaskPositionTransform.Get(), Tile(expected[i])->gameObject()) << i;
}

TEST_F(TripleGuidesTest, TheRulesGuideCutShortShowsAgainOnTheNextOpening) {
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::Rules));
    Open(Row({2, 2, 2}));
    ASSERT_NE(Overlay("UITileGameGuideRules"), nullptr);
    // The page opened again before the guide was tapped through: it comes back.
    Open(Row({2, 2, 2}), 9002);
    Frames(1);
    int overlays = 0;
    for (size_t i = 0; i < pageObject->ChildCount(); ++i) overlays += pageObject->GetChild(i)->GetComponent<UITileGameGuide>() ? 1 : 0;
    EXPECT_EQ(overlays, 1) << "the old one went";
    ASSERT_NE(Overlay("UITileGameGuideRules"), nullptr);
    EXPECT_EQ(Overlay("UITileGameGuideRules")->Step(0)->MaskPositionTransform.Get(), Tile(0)->gameObject());
    EXPECT_TRUE(Hub().Guides().CanGuideRules());
    Wait(1);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(TripleGuidesTest, ThePropsGuideGivesTwoOfEachPropOnceAndPointsAtTheirButtons) {
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::Props));
    TilePropManager* props = TilePropManager::Instance();
    const int before[] = {props->GetPropCount(19002), props->GetPropCount(19003), props->GetPropCount(19004)};
    Hub().SetPlayingLevelIndex(2);
    page->Open(2, Row({1, 2, 3}), 9003, false);
    UITileGameGuide* guide = Overlay("UITileGameGuideProps");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(props->GetPropCount(19002), before[0] + 2);
    EXPECT_EQ(props->GetPropCount(19003), before[1] + 2);
    EXPECT_EQ(props->GetPropCount(19004), before[2] + 2);
    EXPECT_FALSE(Hub().Guides().CanGuideProps()) << "the gift is given once: the flag goes with it";
    ASSERT_EQ(guide->MaxStep(), 5);
    PropRoot* panel = page->propRoot.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(guide->Step(1)->MaskPositionTransform.Get(), panel->recallBtn->gameObject());
    EXPECT_EQ(guide->Step(2)->MaskPositionTransform.Get(), panel->magnetBtn->gameObject());
    EXPECT_EQ(guide->Step(3)->MaskPositionTransform.Get(), panel->shuffleBtn->gameObject());
    EXPECT_TRUE(guide->Step(1)->IsNeedBackgroundAction);
    for (int i = 0; i < 5; ++i) {
        Wait(0.6f);
        TapMask(guide);
    }
    Frames(1);
    EXPECT_EQ(Overlay("UITileGameGuideProps"), nullptr);
    EXPECT_EQ(Locks(), 0);
    // Opened again: no second gift.
    page->Open(2, Row({1, 2, 3}), 9004, false);
    EXPECT_EQ(Overlay("UITileGameGuideProps"), nullptr);
    EXPECT_EQ(props->GetPropCount(19002), before[0] + 2);
}

}  // namespace
}  // namespace lexora::testing

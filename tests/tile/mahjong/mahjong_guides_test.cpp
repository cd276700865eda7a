// The mahjong rule's guides on the play page: on the week's first level the rules guide walks the tiles
// at six layout places (each tap on its opening plays that tile) and ends on a full-screen step; on a
// later level the props guide gives two of each mahjong prop once and points at their buttons, and once
// that guide was seen the flashlight guide points at the flashlight alone. Each clears its flags first.
#include <gtest/gtest.h>

#include "app/helpers/LocalLanguage.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/TilePropManager.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/guide/UITileGameGuide.h"
#include "tile/mahjong/MahjongPageFixture.h"
#include "ui/framework/pages/InputLockManager.h"

namespace lexora::testing {
namespace {

class MahjongGuidesTest : public MahjongPageTest {
protected:
    UITileGameGuide* Overlay(const char* name) {
        engine::GameObject* go = pageObject->FindChild(name);
        return go ? go->GetComponent<UITileGameGuide>() : nullptr;
    }
    static void TapMask(UITileGameGuide* g) { g->mask->GetComponent<engine::Button>()->Press(); }
    static void Pend(TileGuide g) { UPlayerPrefs::DeleteKey(TileGuideFlags::Key(g)); }
    void OpenLater(const std::vector<Laid>& tiles) {
        Hub().SetPlayingLevelIndex(2);
        page->Open(2, Layout(tiles), 9002, false);
    }
};

TEST_F(MahjongGuidesTest, TheRulesGuideWalksSixLayoutPlacesAndItsTapsPlayTheTiles) {
    Pend(TileGuide::MajiangRules);
    // Places 0 and 1 a pair, 4 and 5 a pair, 10 and 11 a pair.
    Open(Apart({1, 1, 7, 8, 3, 3, 9, 6, 7, 8, 2, 2, 9, 6}));
    UITileGameGuide* guide = Overlay("UITileGameGuideMajiangRules");
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(Hub().Guides().CanGuideMajiangRules()) << "cleared as it shows";
    ASSERT_EQ(guide->MaxStep(), 7);
    const int places[] = {0, 1, 10, 11, 5, 4};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(guide->Step(i)->MaskPositionTransform.Get(), Tile(places[i])->gameObject()) << i;
    EXPECT_EQ(guide->messageText->text(), LocalLanguage::Instance()->Item(95071));
    EXPECT_EQ(guide->Step(0)->MaskSize, engine::Vec2(200, 200));
    EXPECT_FALSE(guide->Step(0)->IsNeedBackgroundAction) << "only a tap inside the circle goes on";
    for (int i = 0; i < 2; ++i) {
        Wait(0.6f);
        TapMask(guide);
    }
    Wait(2);
    EXPECT_EQ(Tile(0), nullptr) << "the guided pair left the board";
    EXPECT_EQ(Tile(1), nullptr);
    EXPECT_EQ(guide->CurStep(), 2);
}

TEST_F(MahjongGuidesTest, APlaceTheLayoutDoesNotHaveLeavesItsStepOut) {
    Pend(TileGuide::MajiangRules);
    Open(Apart({4, 4, 5, 5}));
    UITileGameGuide* guide = Overlay("UITileGameGuideMajiangRules");
    ASSERT_NE(guide, nullptr);
    // Places 0, 1, 4 and 5 are there; 10 and 11 are not; the full-screen step ends it.
    EXPECT_EQ(guide->MaxStep(), 3);
}

TEST_F(MahjongGuidesTest, ThePropsGuideGivesTwoOfEachMahjongPropOnceAndPointsAtTheMahjongButtons) {
    Pend(TileGuide::MajiangProps);
    Pend(TileGuide::MajiangFlashlightProp);
    TilePropManager* props = TilePropManager::Instance();
    const int ids[] = {19009, 19010, 19011};
    int before[3];
    for (int i = 0; i < 3; ++i) before[i] = props->GetPropCount(ids[i]);
    OpenLater(Apart({1, 1, 2, 2}));
    UITileGameGuide* guide = Overlay("UITileGameGuideProps");
    ASSERT_NE(guide, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(props->GetPropCount(ids[i]), before[i] + 2) << ids[i];
    EXPECT_FALSE(Hub().Guides().CanGuideMajiangProps());
    EXPECT_FALSE(Hub().Guides().CanGuideMajiangFlashlightProp()) << "the flashlight is introduced with the others";
    ASSERT_EQ(guide->MaxStep(), 5);
    PropRoot* panel = page->propRoot.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(guide->Step(1)->MaskPositionTransform.Get(), panel->restoreBtn->gameObject());
    EXPECT_EQ(guide->Step(2)->MaskPositionTransform.Get(), panel->majiangMagnetBtn->gameObject());
    EXPECT_EQ(guide->Step(3)->MaskPositionTransform.Get(), panel->majiangHintBtn->gameObject());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(guide->Step(i)->MaskPositionTransform->ActiveInHierarchy()) << "step " << i << " points at a shown button";
    for (int i = 0; i < 5; ++i) {
        Wait(0.6f);
        TapMask(guide);
    }
    Frames(1);
    EXPECT_EQ(Overlay("UITileGameGuideProps"), nullptr);
    EXPECT_EQ(InputLockManager::Instance()->LockTimes(), 0);
    // Opened again: no guide, no second gift.
    OpenLater(Apart({1, 1, 2, 2}));
    EXPECT_EQ(Overlay("UITileGameGuideProps"), nullptr);
    EXPECT_EQ(props->GetPropCount(19009), before[0] + 2);
}

TEST_F(MahjongGuidesTest, OnceThePropsGuideWasSeenTheFlashlightGuidePointsAtTheFlashlightAlone) {
    Pend(TileGuide::MajiangFlashlightProp);
    const int before = TilePropManager::Instance()->GetPropCount(19009);
    // Not on the first level.
    Open(Apart({1, 1, 2, 2}));
    EXPECT_EQ(Overlay("UITileGameGuideProps"), nullptr);
    OpenLater(Apart({1, 1, 2, 2}));
    UITileGameGuide* guide = Overlay("UITileGameGuideProps");
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->MaxStep(), 1);
    EXPECT_EQ(guide->Step(0)->MaskPositionTransform.Get(), page->propRoot->restoreBtn->gameObject());
    EXPECT_EQ(guide->messageText->text(), LocalLanguage::Instance()->Item(95073));
    EXPECT_FALSE(Hub().Guides().CanGuideMajiangFlashlightProp());
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19009), before) << "no gift with this one";
}

}  // namespace
}  // namespace lexora::testing

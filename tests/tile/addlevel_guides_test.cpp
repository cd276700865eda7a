// The start page's add-level guides: which one the opening offers (the add-level guide, its special
// form, the introduction or none) by the two flags, the portrait event's first entry and interleaved
// add levels; the acorn marker on the first add level; the introduction's acorn flight into the
// portrait entrance, after which the map grows to the stage reached and the plane flies on; the input
// lock's count back to 0, also when the page closes mid-flight; flags cleared only once tapped through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/portrait/PortraitApi.h"
#include "tile/StartPageFixture.h"
#include "tile/guide/UITileGameGuide.h"

namespace lexora::testing::addlevel_guides_test {
namespace {

// The portrait mini-game as the map asks it: running, its first entry of the week (in)complete, and an
// area on its entrance for the special guide.
class FakePortrait : public PortraitApi::Absent {
public:
    bool firstEntryComplete = false;
    engine::Handle<engine::GameObject> area;
    bool MiniGameIsOpen() override { return true; }
    bool MiniGameCaseComplete() override { return false; }
    bool GetFirstEnterIsComplete() override { return firstEntryComplete; }
    engine::GameObject* TileEntranceGuideArea(engine::GameObject*) override { return area.Get(); }
};

class AddLevelGuidesTest : public StartPageTest {
protected:
    AddLevelGuidesTest() {
        portrait = std::make_shared<FakePortrait>();
        PortraitApi::Install(portrait);
        SetConstant(33, "0");
    }

    // Eight levels of which the listed ones are add levels; the tower off.
    void Week(const std::string& addIds) {
        std::vector<Row> rows;
        for (int i = 1; i <= 8; ++i) rows.push_back({i, i % 5 == 0 ? 1 : 0, "1001"});
        SetLevels(rows);
        ChangeConfig("UPDATE Tile_LevelConfig SET isAddLevel = 1 WHERE Id IN (" + addIds + ")");
        ChangeConfig("DELETE FROM TowerTopConfig");
        OpenWeek();
        Hub().JoinActivity();
    }
    UITileGameGuide* Guide(UITileGameStart* page) {
        engine::GameObject* go = page ? page->gameObject()->FindChild("UITileGameGuideStartGame") : nullptr;
        return go ? go->GetComponent<UITileGameGuide>() : nullptr;
    }
    std::string Message(UITileGameGuide* guide) { return guide && guide->messageText ? guide->messageText->text() : ""; }
    void TapBackground(UITileGameGuide* guide) { guide->background->GetComponent<engine::Button>()->onClick.Invoke(); }
    float ContentHeight(UITileGameStart* page) { return page->mapScrollRect->content->SizeDelta().y; }

    void Close() {
        if (auto* page = dynamic_cast<UITileGameStart*>(manager->GetCurrentFullPage())) page->Close();
        Seconds(1);
    }

    std::shared_ptr<FakePortrait> portrait;
};

TEST_F(AddLevelGuidesTest, TheOpeningOffersTheGuideTheFlagsTheFirstEntryAndTheStagesCallFor) {
    const std::string addLevel = CommonMethod::GetText(LocalLanguage::Instance()->Item(95144), 5);
    const std::string intro = LocalLanguage::Instance()->Item(95145);
    const std::string special = LocalLanguage::Instance()->Item(95146);
    struct Case {
        bool guidePending, introPending, firstEntryComplete, interleaved;
        int maxReach;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {true, true, false, false, 1, addLevel},
        {true, true, false, false, 6, addLevel},
        {false, true, false, false, 6, intro},
        {false, true, false, false, 5, ""},  // the levels before the add levels not passed yet
        {false, false, false, false, 6, ""},
        {true, false, false, false, 6, ""},  // introduced: the acorn the guide points at is gone
        {true, true, true, false, 6, ""},    // the case was complete at the week's first entry
        {false, true, true, false, 6, ""},
        {true, true, false, true, 1, special},
        {false, true, false, true, 6, ""},   // interleaved add levels have no introduction
        {true, true, true, true, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.guidePending << c.introPending << c.firstEntryComplete << c.interleaved << " max "
                                          << c.maxReach);
        UITileGameStart::showingLevelId = UITileGameStart::showingMaxLevelId = -1;
        portrait->firstEntryComplete = c.firstEntryComplete;
        UPlayerPrefs::SetBool(TileGameManager::kGuideAddLevel, c.guidePending);
        UPlayerPrefs::SetBool(TileGameManager::kGuideAddLevelInit, c.introPending);
        Week(c.interleaved ? "4,5,8" : "6,7,8");
        engine::GameObject* area = engine::GameObject::Create("GuideArea", root);
        area->AddComponent<engine::Image>();
        portrait->area = engine::Handle<engine::GameObject>(area);
        Progress(std::min(c.maxReach, 6), c.maxReach);
        UITileGameStart* page = Open();
        ASSERT_NE(page, nullptr);
        Seconds(0.2);
        UITileGameGuide* guide = Guide(page);
        EXPECT_EQ(Message(guide), c.shown);
        if (guide && c.shown == addLevel) {
            EXPECT_TRUE(page->acornTrans->ActiveSelf()) << "the marker stands on the first add level";
            EXPECT_EQ(engine::RectTransform::Of(page->acornTrans.Get())->AnchoredPosition(), page->getMapItemByLevelIndex(6)->GetLevelPosition());
            EXPECT_FALSE(guide->arrowImage->ActiveSelf());
            EXPECT_TRUE(guide->topMask->gameObject()->ActiveSelf());
        }
        if (guide && c.shown == special) {
            EXPECT_FALSE(page->acornTrans->ActiveSelf()) << "no marker with interleaved add levels";
            EXPECT_EQ(guide->Step(0)->MaskPositionTransform.Get(), area);
            EXPECT_EQ(guide->Step(0)->yOffset, -100);
        }
        page->Close();
        Seconds(1);
        EXPECT_EQ(Locks(), 0);
        engine::Destroy(area);
    }
}

TEST_F(AddLevelGuidesTest, TheAddLevelGuideLeadsToTheIntroductionWhoseAcornFliesIntoTheEntranceAndTheMapGrows) {
    UPlayerPrefs::SetBool(TileGameManager::kGuideAddLevel, true);
    UPlayerPrefs::SetBool(TileGameManager::kGuideAddLevelInit, true);
    Week("6,7,8");
    // Level 5 won: the plane stands on it, level 6 is the current one.
    Progress(5, 5);
    UITileGameStart* page = Open();
    Seconds(2);
    UITileGameStart::showingLevelId = 5;
    // Its checkpoint gift was opened, so no gift claim follows the flight.
    Progress(6, 6, "[5]");
    Close();
    page = Open(OpenReason::LevelPass);
    Seconds(0.2);
    const float before = ContentHeight(page);
    EXPECT_EQ(page->ShownLevelCount(), 5) << "the add levels wait for their introduction";
    UITileGameGuide* guide = Guide(page);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(Message(guide), CommonMethod::GetText(LocalLanguage::Instance()->Item(95144), 5));
    EXPECT_EQ(page->isGuiding, 1);
    TapBackground(guide);
    EXPECT_FALSE(UPlayerPrefs::GetBool(TileGameManager::kGuideAddLevel, true)) << "cleared once tapped through";
    Seconds(0.2);
    guide = Guide(page);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(Message(guide), LocalLanguage::Instance()->Item(95145));
    EXPECT_TRUE(UPlayerPrefs::GetBool(TileGameManager::kGuideAddLevelInit, false)) << "pending until tapped";
    engine::GameObject* entrance = page->portraitEntrance.Get();
    EXPECT_FALSE(entrance->ActiveSelf());
    TapBackground(guide);
    EXPECT_FALSE(UPlayerPrefs::GetBool(TileGameManager::kGuideAddLevelInit, true));
    EXPECT_GT(Locks(), 0) << "the flight holds the input lock";
    Seconds(0.5);
    EXPECT_TRUE(page->acornTrans->ActiveSelf()) << "the acorn is on its way";
    Seconds(0.6);
    EXPECT_FALSE(page->acornTrans->ActiveSelf());
    EXPECT_TRUE(entrance->ActiveSelf()) << "the entrance shows where the acorn landed";
    EXPECT_EQ(page->ShownLevelCount(), 8);
    EXPECT_GT(ContentHeight(page), before) << "the map grew to the add levels";
    EXPECT_TRUE(page->getMapItemByLevelIndex(6)->gameObject()->ActiveSelf());
    // The scroll back to the plane, then the opening goes on: the plane flies onto level 6.
    Seconds(4.5);
    EXPECT_EQ(UITileGameStart::showingLevelId, 6);
    EXPECT_EQ(page->isGuiding, 0);
    EXPECT_EQ(Locks(), 0);

    // The next opening offers neither guide again; the marker stays hidden and the entrance shown.
    Close();
    page = Open();
    Seconds(0.5);
    EXPECT_EQ(Guide(page), nullptr);
    EXPECT_FALSE(page->acornTrans->ActiveSelf());
    EXPECT_TRUE(page->portraitEntrance->ActiveSelf());
    EXPECT_EQ(Locks(), 0);
}

TEST_F(AddLevelGuidesTest, APageClosedMidFlightGivesTheLockBackAndTheIntroductionStaysDone) {
    UPlayerPrefs::SetBool(TileGameManager::kGuideAddLevel, false);
    UPlayerPrefs::SetBool(TileGameManager::kGuideAddLevelInit, true);
    Week("6,7,8");
    Progress(6, 6);
    UITileGameStart* page = Open(OpenReason::LevelPass);
    Seconds(0.2);
    UITileGameGuide* guide = Guide(page);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(Message(guide), LocalLanguage::Instance()->Item(95145));
    // Closed before the tap: the introduction is still to come.
    Close();
    EXPECT_TRUE(UPlayerPrefs::GetBool(TileGameManager::kGuideAddLevelInit, false));
    EXPECT_EQ(Locks(), 0);
    page = Open(OpenReason::LevelPass);
    Seconds(0.2);
    guide = Guide(page);
    ASSERT_NE(guide, nullptr);
    TapBackground(guide);
    Seconds(0.5);
    ASSERT_GT(Locks(), 0);
    Close();
    EXPECT_EQ(Locks(), 0) << "the flight's count went with the page";
    page = Open();
    Seconds(0.5);
    EXPECT_EQ(Guide(page), nullptr);
    EXPECT_EQ(page->ShownLevelCount(), 8);
    EXPECT_TRUE(page->portraitEntrance->ActiveSelf());
}

}  // namespace
}  // namespace lexora::testing::addlevel_guides_test

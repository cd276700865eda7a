// The tile start page on the packaged templates: the map's geometry, the node looks and taps, the plane's
// flights after a win and after a roll-back, the pending checkpoint gift scrolled to and opened once,
// the input lock given back after every sequence (also when the page goes mid-way), and the entrance.
#include <gtest/gtest.h>

#include "app/core/Registrations.h"
#include "app/resources/ResourcesManager.h"
#include "platform/Reachability.h"
#include "support/PageStubs.h"
#include "tile/TileApi.h"
#include "tile/TileFixture.h"
#include "tile/TileRegistration.h"
#include "tile/UIMapSection.h"
#include "tile/UITileGameEntrance.h"
#include "tile/UITileGameStart.h"
#include "tile/UITileRules.h"
#include "tile/UITowerTop.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora::testing {
namespace {

class StartPageTest : public TileHubTest {
protected:
    StartPageTest() {
        RegisterPageComponents();
        RegisterWidgetComponents();
        RegisterMessageComponents();
        RegisterTile();
        InstallNeighbours(neighbours);
        stubs = std::make_unique<PageStubs>(false);
        root = ResourcesManager::Instance()->Instantiate("UI/Root/UIRoot", nullptr, false);
        manager = root->GetComponent<PageManager>();
        manager->Init();
        for (const char* page : {"GameReward", "UITowerTopRule", "UITileGameMain", "UITileGameAllLevelFinish"}) {
            stubs->Add(page);
        }
        UITileGameStart::showingLevelId = UITileGameStart::showingMaxLevelId = -1;
        UIMapSection::ResetPositions();
    }
    ~StartPageTest() override {
        stubs.reset();
        Registrations::ResetAll();
    }

    // A week of n levels with a checkpoint every fifth; the tower switched off unless asked.
    void Week(int n, bool tower = false) {
        std::vector<Row> rows;
        for (int i = 1; i <= n; ++i) rows.push_back({i, i % 5 == 0 ? 1 : 0, "1001"});
        SetLevels(rows);
        if (!tower) ChangeConfig("DELETE FROM TowerTopConfig");
        OpenWeek();
        Hub().JoinActivity();
    }
    void Progress(int cur, int max, const std::string& opened = "[]") {
        Hub().SetCurLevelIndex(cur);
        Hub().SetMaxReachLevelIndex(max);
        UPlayerPrefs::SetString(TileGameManager::kOpenedGifts, opened);
    }
    UITileGameStart* Open(OpenReason reason = OpenReason::Normal) {
        Hub().OpenGameStartPage(TileGameStartParams(reason, -1, 0));
        auto* page = dynamic_cast<UITileGameStart*>(manager->GetCurrentFullPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    int Locks() { return InputLockManager::Instance()->LockTimes(); }
    int Opened(const std::string& page) const {
        int n = 0;
        for (const auto& o : stubs->OpenedPages()) n += o.name == page ? 1 : 0;
        return n;
    }

    std::unique_ptr<PageStubs> stubs;
    engine::GameObject* root = nullptr;
    PageManager* manager = nullptr;
};

TEST_F(StartPageTest, SectionsHoldTenLevelsAndTheHeightFollowsTheLastSlot) {
    Week(23);
    UITileGameStart* page = Open();
    ASSERT_NE(page, nullptr);
    std::vector<size_t> sizes;
    for (int s = 0; s < 3; ++s) sizes.push_back(page->getOrInitSection(s)->items.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{10, 10, 3}));
    UIMapItem* eleven = page->getMapItemByLevelIndex(11);
    ASSERT_NE(eleven, nullptr);
    EXPECT_EQ(eleven->GetLevelPosition().x, 85);
    EXPECT_EQ(eleven->GetLevelPosition().y, 2816);
    EXPECT_EQ(eleven->gameObject()->Name(), "11");
    EXPECT_EQ(page->calculateContentHeight(), 2 * 2560 + 714 + 600) << "23 levels: the height of slot 2";
}

TEST_F(StartPageTest, MapHeightForTwentyAndTwentyFiveLevels) {
    for (auto [levels, height] : {std::pair{20, 5720.0f}, std::pair{25, 1206.0f + 5120 + 600}}) {
        Week(levels);
        UITileGameStart* page = Open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->calculateContentHeight(), height) << levels;
        manager->BackToHomeUI();
        Frames(30);
    }
}

// What a node shows and does: its look, its gift look and its tap action.
TEST_F(StartPageTest, NodeLooksAndTapsFollowTheProgress) {
    Week(23);
    // Level 10 is the current level after a roll-back from 12; gift 5 was claimed.
    Progress(10, 12, "[5]");
    UITileGameStart::showingLevelId = 10;
    UITileGameStart::showingMaxLevelId = 11;
    UITileGameStart* page = Open();
    ASSERT_NE(page, nullptr);
    struct Case {
        int level;
        bool unlocked;
        std::optional<GiftState> gift;
        MapTap tap;
    };
    const Case cases[] = {
        {3, true, std::nullopt, MapTap::CheckOnClick},     // passed
        {5, true, GiftState::Opened, MapTap::CheckOnClick}, // passed checkpoint, claimed
        {10, true, GiftState::Unlock, MapTap::OpenGift},    // current checkpoint already passed once
        {11, true, std::nullopt, MapTap::NotReached},       // revealed by the plane, still ahead
        {13, false, std::nullopt, MapTap::NotReached},      // ahead
        {15, false, GiftState::Lock, MapTap::PreviewRewards},
    };
    for (const Case& c : cases) {
        UIMapItem* item = page->getMapItemByLevelIndex(c.level);
        page->getOrInitSection((c.level - 1) / 10)->RefreshItemState();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isUnlock, c.unlocked) << c.level;
        EXPECT_EQ(item->tapKind, c.tap) << c.level;
        auto* check = dynamic_cast<UIMapItemCheck*>(item);
        EXPECT_EQ(check != nullptr, c.gift.has_value()) << c.level;
        if (check && c.gift) EXPECT_EQ(check->giftState, *c.gift) << c.level;
    }
    // The current checkpoint not yet passed: locked gift, the tap starts the level.
    Progress(10, 10, "[5]");
    page->getOrInitSection(0)->RefreshItemState();
    auto* ten = dynamic_cast<UIMapItemCheck*>(page->getMapItemByLevelIndex(10));
    EXPECT_EQ(ten->giftState, GiftState::Lock);
    EXPECT_EQ(ten->tapKind, MapTap::EnterLevel);
    // A current ordinary level plays; a passed one answers with the toast.
    Progress(8, 8);
    page->getOrInitSection(0)->RefreshItemState();
    EXPECT_EQ(page->getMapItemByLevelIndex(8)->tapKind, MapTap::Play);
    page->getMapItemByLevelIndex(3)->Tap();
    ASSERT_TRUE(Toast::Instance()->Showing() || !Toast::Instance()->Queued().empty());
}

TEST_F(StartPageTest, WhileTheTowerIsConfiguredCheckpointsAreOrdinaryNodes) {
    Week(23, true);
    Progress(8, 8);
    UITileGameStart* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynamic_cast<UIMapItemCheck*>(page->getMapItemByLevelIndex(5)), nullptr);
    EXPECT_EQ(page->getMapItemByLevelIndex(5)->tapKind, MapTap::CheckOnClick);
}

TEST_F(StartPageTest, AWinHopsThePlaneOnceAfterASecond) {
    Week(23);
    Progress(7, 7, "[5]");
    UITileGameStart::showingLevelId = 6;
    UITileGameStart::showingMaxLevelId = 6;
    UITileGameStart* page = Open(OpenReason::LevelPass);
    ASSERT_NE(page, nullptr);
    Seconds(0.9);
    EXPECT_EQ(UITileGameStart::showingLevelId, 6) << "the plane waits 1 s";
    EXPECT_GT(Locks(), 0);
    Seconds(0.4);
    ASSERT_EQ(page->lastFlight.size(), 1u);
    EXPECT_EQ(page->lastFlight[0].level, 7);
    EXPECT_FLOAT_EQ(page->lastFlight[0].duration, 0.5f);
    EXPECT_EQ(page->lastFlight[0].ease, engine::Ease::InSine);
    EXPECT_EQ(UITileGameStart::showingMaxLevelId, 6) << "level 7 counts as reached only when the plane is there";
    Seconds(0.3);
    EXPECT_EQ(UITileGameStart::showingMaxLevelId, 7);
    EXPECT_TRUE(page->getMapItemByLevelIndex(7)->isUnlock);
    Seconds(2);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(StartPageTest, ARollBackFliesBackInTwoQuarterSecondHops) {
    Week(23);
    // The page stays in memory between openings: the plane stood on 12 when the map was left.
    Progress(12, 12, "[5,10]");
    ASSERT_NE(Open(), nullptr);
    Seconds(2);
    manager->BackToHomeUI();
    Seconds(1);
    Progress(10, 12, "[5,10]");
    UITileGameStart* page = Open(OpenReason::LevelFail);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(UITileGameStart::showingLevelId, 12);
    Seconds(2.5);
    ASSERT_EQ(page->lastFlight.size(), 2u);
    EXPECT_EQ(page->lastFlight[0].level, 11);
    EXPECT_EQ(page->lastFlight[1].level, 10);
    for (const auto& hop : page->lastFlight) EXPECT_FLOAT_EQ(hop.duration, 0.25f);
    EXPECT_EQ(page->lastFlight[0].ease, engine::Ease::InSine);
    EXPECT_EQ(page->lastFlight[1].ease, engine::Ease::OutSine);
    EXPECT_EQ(UITileGameStart::showingLevelId, 10);
    EXPECT_EQ(UITileGameStart::showingMaxLevelId, 12) << "the revealed map never shrinks";
    EXPECT_EQ(Locks(), 0);
}

TEST_F(StartPageTest, TheFirstPendingGiftIsScrolledToAndOpenedAlone) {
    Week(23);
    Progress(12, 12);
    UITileGameStart::showingLevelId = 12;
    UITileGameStart::showingMaxLevelId = 12;
    const int props = TilePropManager::Instance()->GetPropCount(19002);
    UITileGameStart* page = Open();
    ASSERT_NE(page, nullptr);
    // 0.5 s under the lock, 7 x 0.4 s of scroll, then the claim's own 0.5 s.
    Seconds(0.5 + 2.7);
    EXPECT_TRUE(Hub().OpenedGifts().empty());
    Seconds(0.2 + 0.6);
    EXPECT_EQ(Hub().OpenedGifts(), (std::vector<int>{5}));
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19002), props + 1);
    EXPECT_EQ(Opened("GameReward"), 1);
    Seconds(1);
    EXPECT_EQ(Hub().OpenedGifts(), (std::vector<int>{5})) << "one gift per opening";
    EXPECT_EQ(Locks(), 0);
    auto* five = dynamic_cast<UIMapItemCheck*>(page->getMapItemByLevelIndex(5));
    EXPECT_EQ(five->giftState, GiftState::Opened);
    EXPECT_EQ(five->tapKind, MapTap::CheckOnClick);
}

TEST_F(StartPageTest, AGiftTappedAgainDuringItsClaimPaysOnce) {
    Week(23);
    Progress(12, 12, "[]");
    UITileGameStart::showingLevelId = 12;
    UITileGameStart::showingMaxLevelId = 12;
    const int props = TilePropManager::Instance()->GetPropCount(19002);
    UITileGameStart* page = Open();
    ASSERT_NE(page, nullptr);
    auto* ten = dynamic_cast<UIMapItemCheck*>(page->getMapItemByLevelIndex(10));
    ASSERT_NE(ten, nullptr);
    ten->Tap();
    ten->Tap();
    Seconds(1);
    ten->OpenGift();
    ten->Tap();
    Seconds(1);
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19002), props + 1);
    EXPECT_EQ(Hub().OpenedGifts(), (std::vector<int>{10}));
}

TEST_F(StartPageTest, APageClosedMidFlightGivesItsLocksBack) {
    Week(23);
    Progress(9, 9, "[5]");
    UITileGameStart::showingLevelId = 6;
    UITileGameStart::showingMaxLevelId = 6;
    ASSERT_NE(Open(OpenReason::LevelPass), nullptr);
    Seconds(1.2);
    EXPECT_GT(Locks(), 0);
    engine::Destroy(manager->GetCurrentFullPage()->gameObject());
    Frames(2);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(StartPageTest, TheStartButtonEntersTheCurrentLevel) {
    Week(23);
    Progress(1, 1);
    UITileGameStart* page = Open();
    ASSERT_NE(page, nullptr);
    Seconds(1);
    page->OnClickStart();
    Frames(5);
    EXPECT_EQ(Opened("UITileGameMain"), 1);
    EXPECT_EQ(Hub().PlayingLevelIndex(), 1);
}

TEST_F(StartPageTest, TheEntranceOpensTheMapOnlineAndShowsTheTowerRewards) {
    Week(23, true);
    Progress(9, 9);
    engine::GameObject* host = engine::GameObject::Create("Host", root);
    TileApi::Current().RefreshEntrance(host);
    UITileGameEntrance* entrance = UITileGameEntrance::In(host);
    ASSERT_NE(entrance, nullptr);
    EXPECT_FALSE(entrance->redPoint->ActiveSelf());
    Hub().towerTop->SetCurrentFloor(5);
    entrance->SetRedPoint();
    EXPECT_TRUE(entrance->redPoint->ActiveSelf());
    platform::Reachability::notReachable = true;
    entrance->OnClick();
    Frames(5);
    EXPECT_EQ(manager->GetCurrentFullPage() ? manager->GetCurrentFullPage()->PageName() : "", "")
        << "offline: nothing opens";
    platform::Reachability::notReachable = false;
    entrance->OnClick();
    Frames(5);
    EXPECT_TRUE(manager->CheckPageIsOpen("UITileGameStart") || manager->CheckPageIsOpen("UITowerTop"))
        << "the map, which hands the pending tower reward to the tower page";
    EXPECT_EQ(UITileGameEntrance::BackgroundIndex(7, 5), 0);
    EXPECT_EQ(UITileGameEntrance::BackgroundIndex(2, 5), 2);
}

TEST_F(StartPageTest, TheRulesPageShowsTheWeeksModeAndTheIntroductionLeadsToTheMap) {
    Week(23);
    auto* rules = dynamic_cast<UITileRules*>(manager->OpenUI(UITileRules::kPageName));
    ASSERT_NE(rules, nullptr);
    Frames(30);
    EXPECT_EQ(rules->titleText->text(), "Tile Journey");
    EXPECT_NE(rules->describeText->text().find("Three tiles of a kind"), std::string::npos);
    EXPECT_TRUE(rules->content->GetChild(0)->ActiveSelf());
    EXPECT_FALSE(rules->content->GetChild(1)->ActiveSelf());
    // Entry i of the lists is play mode i's.
    EXPECT_EQ(UITileRules::IdAt(rules->titleID, 2), 95192);
    EXPECT_EQ(UITileRules::IdAt(rules->titleID, 9), 0);
    rules->Close();
    Frames(30);
    auto* intro = dynamic_cast<UITileGameNewStart*>(manager->OpenUI(UITileGameNewStart::kPageName));
    ASSERT_NE(intro, nullptr);
    Frames(30);
    intro->OnClickStart();
    Frames(30);
    ASSERT_NE(manager->GetCurrentFullPage(), nullptr);
    EXPECT_EQ(manager->GetCurrentFullPage()->PageName(), "UITileGameStart") << "the week's first tutorial is due on the map";
}

// The tower page's visits: what it animates from the stored state of the last visit.
class TowerPageTest : public StartPageTest {
protected:
    TowerPageTest() {
        Week(23, true);
        Progress(9, 9);
        UPlayerPrefs::SetBool(TowerTopManager::kFirst, false);
    }
    TowerTopManager& Tower() { return *Hub().towerTop; }
    UITowerTop* Visit() {
        auto* page = dynamic_cast<UITowerTop*>(manager->OpenUI(UITowerTop::kPageName));
        EXPECT_NE(page, nullptr);
        Seconds(5);
        return page;
    }
    void Win() {
        Hub().SetPlayingLevelIndex(Hub().CurLevelIndex());
        Hub().LevelFinish();
    }
};

TEST_F(TowerPageTest, AClimbThenAGiveUpBurstsOneBalloonWithoutMoving) {
    Tower().SetCurrentFloor(2);
    Tower().SetCacheFloor(2);
    Win();
    Tower().LevelFail();
    UITowerTop* page = Visit();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->lastVisit.moved);
    EXPECT_EQ(page->balloon->number, 3);
    EXPECT_EQ(page->balloon->breakNumber, 1);
    EXPECT_EQ(Tower().CacheFailureNumber(), 2);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(TowerPageTest, AGiveUpThenTwoClimbsBurstsNothingAndRisesTwoFloors) {
    Tower().SetCurrentFloor(1);
    Tower().SetCacheFloor(1);
    Tower().LevelFail();
    Win();
    Win();
    UITowerTop* page = Visit();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->lastVisit.moved);
    EXPECT_FALSE(page->lastVisit.fell);
    EXPECT_EQ(page->balloon->breakNumber, 0) << "each climb stored the count";
    EXPECT_EQ(page->balloon->number, 2);
    EXPECT_FLOAT_EQ(page->lastVisit.scrollTo, page->GetScrollValue(3));
    EXPECT_EQ(Tower().CacheFloor(), 3);
}

TEST_F(TowerPageTest, AFallScrollsDownAndShowsThreeWholeBalloons) {
    Tower().SetCurrentFloor(7);
    Tower().SetCacheFloor(7);
    for (int i = 0; i < 3; ++i) Tower().LevelFail();
    ASSERT_EQ(Tower().CurrentFloor(), 5);
    UITowerTop* page = Visit();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->lastVisit.fell);
    EXPECT_EQ(page->balloon->number, 3);
    EXPECT_EQ(page->balloon->breakNumber, 0);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(TowerPageTest, TwoPendingRewardsAreHandedOutOnePerVisitAndPaidOnce) {
    Tower().SetCurrentFloor(10);
    Tower().SetCacheFloor(10);
    const int coins = Player().GetBalance();
    const int undo = TilePropManager::Instance()->GetPropCount(19002);
    EXPECT_EQ(Tower().GetCanRewardCount(), 2);
    UITowerTop* page = Visit();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->lastVisit.handedFloor, 5);
    EXPECT_EQ(Player().GetBalance(), coins + 50) << "granted when marked collected";
    EXPECT_EQ(Tower().GetCanRewardCount(), 1);
    EXPECT_EQ(Opened("GameReward"), 1);
    page->Close();
    Seconds(1);
    page = Visit();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->lastVisit.handedFloor, 10);
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19002), undo + 1);
    page->Close();
    Seconds(1);
    page = Visit();
    EXPECT_EQ(page->lastVisit.handedFloor, 0);
    EXPECT_EQ(Player().GetBalance(), coins + 50) << "nothing is paid twice";
    EXPECT_EQ(Tower().RewardsOpened(), (std::vector<int>{5, 10}));
}

TEST_F(TowerPageTest, TheFirstVisitScrollsFromTheTopAndThenOffersTheStart) {
    UPlayerPrefs::SetBool(TowerTopManager::kFirst, true);
    auto* page = dynamic_cast<UITowerTop*>(manager->OpenUI(UITowerTop::kPageName));
    ASSERT_NE(page, nullptr);
    Seconds(3);
    EXPECT_TRUE(page->isFirstAni);
    EXPECT_FALSE(page->startBtn->interactable());
    Seconds(2);
    EXPECT_FALSE(UPlayerPrefs::GetBool(TowerTopManager::kFirst, true));
    Seconds(1);
    EXPECT_TRUE(page->startBtn->interactable());
    EXPECT_EQ(page->treeSegments, 5) << "ceil((500 + 295 x 20) / 1280)";
}

}  // namespace
}  // namespace lexora::testing

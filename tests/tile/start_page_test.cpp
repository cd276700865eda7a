// The tile start page on the packaged templates: the map's geometry, the node looks and taps, the plane's
// flights after a win and after a roll-back, the pending checkpoint gift scrolled to and opened once,
// the input lock given back after every sequence (also when the page goes mid-way), and the entrance.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/audio/AudioManager.h"
#include "app/core/Registrations.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "events/portrait/PortraitApi.h"
#include "app/resources/ResourcesManager.h"
#include "platform/Reachability.h"
#include "support/PageStubs.h"
#include "tile/TileApi.h"
#include "tile/StartPageFixture.h"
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
#include "ui/framework/messages/Popup.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora::testing::start_page_test {
namespace {

TEST_F(StartPageTest, SectionsHoldTenLevelsAndTheHeightFollowsTheLastSlot) {
    Week(23);
    UITileGameStart* page = Open();
    ASSERT_NE(page, nullptr);
    std::vector<size_t> sizes;
    // Sections count from 0 while levels count from 1: section 0 holds levels 1 to 10, section 1
    // holds 11 to 20, and section 2 the remaining three. A section is built when it is first asked
    // for.
    for (int s = 0; s < 3; ++s) sizes.push_back(page->getOrInitSection(s)->items.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{10, 10, 3}));
    UIMapItem* eleven = page->getMapItemByLevelIndex(11);
    ASSERT_NE(eleven, nullptr);
    EXPECT_EQ(eleven->GetLevelPosition().x, 85);
    // Level 11 is the first node of section 1, so its height is one full section of 2560 plus 256
    // for its place inside that section.
    EXPECT_EQ(eleven->GetLevelPosition().y, 2816);
    EXPECT_EQ(eleven->gameObject()->Name(), "11");
    EXPECT_EQ(page->calculateContentHeight(), 2 * 2560 + 714 + 600) << "23 levels: the height of slot 2";
}

TEST_F(StartPageTest, MapHeightForTwentyAndTwentyFiveLevels) {
    // Twenty levels fill two sections exactly, so the height is 2 x 2560 + 600 = 5720 with nothing
    // added for a third. Twenty-five end at the fifth slot of the third section, which adds 1206
    // and gives 6926.
    for (auto [levels, height] : {std::pair{20, 5720.0f}, std::pair{25, 1206.0f + 5120 + 600}}) {
        Week(levels);
        UITileGameStart* page = Open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->calculateContentHeight(), height) << levels;
        // Leaves the map before the next round changes the number of levels, so that the height is
        // worked out for a newly opened page.
        manager->BackToHomeUI();
        Frames(30);
    }
}

// What a node shows and does: its look, its gift look and its tap action.
TEST_F(StartPageTest, NodeLooksAndTapsFollowTheProgress) {
    Week(23);
    // Level 10 is the current level after a roll-back from 12; gift 5 was claimed.
    Progress(10, 12, "[5]");
    // These statics are the map's display state and are set before the opening. The plane already
    // stands on the current level, so no flight changes the nodes during the checks, and the map
    // is revealed up to 11, which makes 11 unlocked although it cannot be played yet.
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
    // Level 10 is the subtle row: it is the current level, but the highest level reached is 12, so
    // its checkpoint was passed before the roll-back. Its gift is not among the claimed ones, so
    // the tap opens the gift instead of starting the level.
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
        // Taking one off first keeps level 10 in section 0: (10 - 1) / 10 is 0 and (11 - 1) / 10
        // is 1. A plain division by ten would send level 10 to the next section.
        page->getOrInitSection((c.level - 1) / 10)->RefreshItemState();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isUnlock, c.unlocked) << c.level;
        EXPECT_EQ(item->tapKind, c.tap) << c.level;
        // Checkpoints are nodes of a derived type, so a null cast identifies an ordinary node,
        // which must agree with the empty gift in the table.
        auto* check = dynamic_cast<UIMapItemCheck*>(item);
        EXPECT_EQ(check != nullptr, c.gift.has_value()) << c.level;
        if (check && c.gift) { EXPECT_EQ(check->giftState, *c.gift) << c.level; }
    }
    // The current checkpoint not yet passed: locked gift, the tap starts the level.
    Progress(10, 10, "[5]");
    // The page stays open and only the progress behind it has changed. The refresh has to work out
    // look and tap again, turning the gift from unlocked back to locked.
    page->getOrInitSection(0)->RefreshItemState();
    auto* ten = dynamic_cast<UIMapItemCheck*>(page->getMapItemByLevelIndex(10));
    EXPECT_EQ(ten->giftState, GiftState::Lock);
    EXPECT_EQ(ten->tapKind, MapTap::EnterLevel);
    // A current ordinary level plays; a passed one answers with the toast.
    Progress(8, 8);
    page->getOrInitSection(0)->RefreshItemState();
    EXPECT_EQ(page->getMapItemByLevelIndex(8)->tapKind, MapTap::Play);
    page->getMapItemByLevelIndex(3)->Tap();
    // The toast may be on screen already or still waiting in the queue, and either one proves that
    // the tap answered.
    ASSERT_TRUE(Toast::Instance()->Showing() || !Toast::Instance()->Queued().empty());
}

TEST_F(StartPageTest, WhileTheTowerIsConfiguredCheckpointsAreOrdinaryNodes) {
    Week(23, true);
    Progress(8, 8);
    UITileGameStart* page = Open();
    ASSERT_NE(page, nullptr);
    // Level 5 is a checkpoint by its configuration, as the test above shows. With the tower on,
    // its node must be built as the ordinary type, so the cast gives null.
    EXPECT_EQ(dynamic_cast<UIMapItemCheck*>(page->getMapItemByLevelIndex(5)), nullptr);
    EXPECT_EQ(page->getMapItemByLevelIndex(5)->tapKind, MapTap::CheckOnClick);
}

TEST_F(StartPageTest, AWinHopsThePlaneOnceAfterASecond) {
    Week(23);
    Progress(7, 7, "[5]");
    // The plane stands one level behind the progress, which leaves a single hop from 6 to 7 to be
    // shown.
    UITileGameStart::showingLevelId = 6;
    UITileGameStart::showingMaxLevelId = 6;
    // The play count belongs to the shared audio manager and may already be above zero, so the
    // checks compare against the value taken here.
    const int advance = AudioManager::Instance()->PlayCount(AudioName::Tile_Plane_Advance);
    UITileGameStart* page = Open(OpenReason::LevelPass);
    ASSERT_NE(page, nullptr);
    Seconds(0.9);
    EXPECT_EQ(UITileGameStart::showingLevelId, 6) << "the plane waits 1 s";
    EXPECT_EQ(AudioManager::Instance()->PlayCount(AudioName::Tile_Plane_Advance), advance);
    // Input has to be locked during the wait too, not only while the plane is moving.
    EXPECT_GT(Locks(), 0);
    // This makes 1.3 s in all. The hop began at about 1 s and lasts 0.5 s, so it is recorded while
    // the plane is still in the air.
    Seconds(0.4);
    ASSERT_EQ(page->lastFlight.size(), 1u);
    EXPECT_EQ(page->lastFlight[0].level, 7);
    EXPECT_FLOAT_EQ(page->lastFlight[0].duration, 0.5f);
    EXPECT_EQ(page->lastFlight[0].ease, engine::Ease::InSine);
    EXPECT_EQ(AudioManager::Instance()->PlayCount(AudioName::Tile_Plane_Advance), advance + 1) << "once for the whole flight";
    EXPECT_EQ(UITileGameStart::showingMaxLevelId, 6) << "level 7 counts as reached only when the plane is there";
    // At 1.6 s the hop is over, and only now may the revealed level move on and node 7 unlock.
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
    // The first opening puts the plane on 12 and leaves it there, so the second opening has a real
    // position to fly back from.
    ASSERT_NE(Open(), nullptr);
    Seconds(2);
    manager->BackToHomeUI();
    Seconds(1);
    // Only the current level drops to 10; the highest level reached stays at 12, which is what
    // makes this a roll-back and not a fresh start.
    Progress(10, 12, "[5,10]");
    const int back = AudioManager::Instance()->PlayCount(AudioName::Tile_Plane_GetBack);
    const int advance = AudioManager::Instance()->PlayCount(AudioName::Tile_Plane_Advance);
    UITileGameStart* page = Open(OpenReason::LevelFail);
    ASSERT_NE(page, nullptr);
    // Opening the page must not jump to the new level: the plane is still shown on 12 until its
    // flight begins.
    EXPECT_EQ(UITileGameStart::showingLevelId, 12);
    Seconds(2.5);
    ASSERT_EQ(page->lastFlight.size(), 2u);
    EXPECT_EQ(page->lastFlight[0].level, 11);
    EXPECT_EQ(page->lastFlight[1].level, 10);
    // Two hops of 0.25 s take the same half second in total as the single hop after a win.
    for (const auto& hop : page->lastFlight) EXPECT_FLOAT_EQ(hop.duration, 0.25f);
    EXPECT_EQ(page->lastFlight[0].ease, engine::Ease::InSine);
    // The first hop eases in and the last eases out, so the flight speeds up and slows down once
    // as a whole instead of stopping at level 11.
    EXPECT_EQ(page->lastFlight[1].ease, engine::Ease::OutSine);
    EXPECT_EQ(UITileGameStart::showingLevelId, 10);
    EXPECT_EQ(UITileGameStart::showingMaxLevelId, 12) << "the revealed map never shrinks";
    EXPECT_EQ(AudioManager::Instance()->PlayCount(AudioName::Tile_Plane_GetBack), back + 1);
    EXPECT_EQ(AudioManager::Instance()->PlayCount(AudioName::Tile_Plane_Advance), advance);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(StartPageTest, TheFirstPendingGiftIsScrolledToAndOpenedAlone) {
    Week(23);
    // No gift is marked as claimed, so both 5 and 10 are pending at level 12 and the lower one has
    // to come first.
    Progress(12, 12);
    // The plane already stands on the current level, so no flight delays the timings below.
    UITileGameStart::showingLevelId = 12;
    UITileGameStart::showingMaxLevelId = 12;
    const int props = TilePropManager::Instance()->GetPropCount(19002);
    UITileGameStart* page = Open();
    ASSERT_NE(page, nullptr);
    // 0.5 s under the lock, 7 x 0.4 s of scroll, then the claim's own 0.5 s.
    Seconds(0.5 + 2.7);
    // This is 3.2 s after the opening, while the scroll from level 12 to level 5 ends at 0.5 + 2.8
    // = 3.3 s. Nothing may be granted before the gift has come into view.
    EXPECT_TRUE(Hub().OpenedGifts().empty());
    Seconds(0.2 + 0.6);
    // By now 4.0 s have passed, beyond the 3.8 s at which the claim completes.
    EXPECT_EQ(Hub().OpenedGifts(), (std::vector<int>{5}));
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19002), props + 1);
    EXPECT_EQ(Opened("GameReward"), 1);
    Seconds(1);
    // Gift 10 is still unclaimed, yet the page must not go on to it in the same opening.
    EXPECT_EQ(Hub().OpenedGifts(), (std::vector<int>{5})) << "one gift per opening";
    EXPECT_EQ(Locks(), 0);
    auto* five = dynamic_cast<UIMapItemCheck*>(page->getMapItemByLevelIndex(5));
    EXPECT_EQ(five->giftState, GiftState::Opened);
    // Once claimed, the checkpoint answers a tap like any passed level and offers no further
    // claim.
    EXPECT_EQ(five->tapKind, MapTap::CheckOnClick);
}

// The map streams one section a frame as it scrolls: upwards up to the section past the last level
// (empty when the week's levels are a multiple of ten), downwards to section 0.
TEST_F(StartPageTest, SectionsStreamInOneAFrameAsTheMapScrolls) {
    Week(50);
    Progress(1, 1);
    UITileGameStart* page = Open();
    ASSERT_NE(page, nullptr);
    Seconds(3);
    // Three seconds without scrolling load nothing beyond the section of the current level.
    ASSERT_EQ(page->MapSections().size(), 1u);
    // The content moves down by 3000 as the map scrolls up, past the 2560 of one section, so
    // section 0's upper edge comes into view.
    page->SetContentY(-3000);
    Frames(1);
    EXPECT_EQ(page->MapSections().size(), 2u) << "section 1 once section 0's top is inside the view";
    // Further frames at the same place must add nothing: loading follows the view and not the time
    // that passes.
    Frames(5);
    EXPECT_EQ(page->MapSections().size(), 2u) << "section 1's top is above the view";
    page->SetContentY(-page->calculateContentHeight() + 1500);
    // Sections 2 to 5 are all due at once near the top of the map, so the count rising by one each
    // frame shows the limit at work.
    for (size_t expected = 3; expected <= 6; ++expected) {
        Frames(1);
        // Holds the map in place after each frame, so that nothing that moves the content in
        // between changes which sections are due.
        page->SetContentY(-page->calculateContentHeight() + 1500);
        EXPECT_EQ(page->MapSections().size(), expected) << "one section a frame";
    }
    Frames(5);
    std::vector<size_t> sizes;
    for (UIMapSection* section : page->MapSections()) sizes.push_back(section->items.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{10, 10, 10, 10, 10, 0})) << "50 levels: an empty section past the last";
    manager->BackToHomeUI();
    Seconds(1);
    // From level 45 the map starts on section 4 and streams down to section 0.
    Week(45);
    // All gifts below the current level are claimed, so no pending gift scrolls the map while the
    // test moves it by hand.
    Progress(45, 45, "[5,10,15,20,25,30,35,40]");
    UITileGameStart::showingLevelId = UITileGameStart::showingMaxLevelId = 45;
    page = Open();
    ASSERT_NE(page, nullptr);
    Seconds(3);
    page->SetContentY(0);
    std::vector<int> ids;
    // Four sections are left below section 4, so eight frames at one section a frame are more than
    // enough.
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1);
        page->SetContentY(0);
    }
    for (UIMapSection* section : page->MapSections()) ids.push_back(section->SectionId);
    // The list keeps the order of creation, and (45 - 1) / 10 makes section 4 the starting one.
    // Only this first place matters, so the ids are sorted before the whole set is compared.
    EXPECT_EQ(ids.front(), 4);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4})) << "no section past the last level of 45";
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
    // The tap comes right after the opening. The page's own sequence would need about 3.8 s to
    // claim gift 5, and this test runs for 2 s, so gift 10 is the only one expected in the list.
    ten->Tap();
    // This second tap falls into the half second between the first tap and the grant, when the
    // gift is not yet recorded as opened.
    ten->Tap();
    Seconds(1);
    // The gift has been paid by now. The direct call skips the tap's own choice of action, so the
    // claim itself has to refuse a gift that was already opened.
    ten->OpenGift();
    ten->Tap();
    Seconds(1);
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19002), props + 1);
    EXPECT_EQ(Hub().OpenedGifts(), (std::vector<int>{10}));
}

TEST_F(StartPageTest, APageClosedMidFlightGivesItsLocksBack) {
    Week(23);
    Progress(9, 9, "[5]");
    // Three levels lie between the plane and the progress, so after the 1 s wait the flight is
    // still under way when the page goes at 1.2 s.
    UITileGameStart::showingLevelId = 6;
    UITileGameStart::showingMaxLevelId = 6;
    ASSERT_NE(Open(OpenReason::LevelPass), nullptr);
    Seconds(1.2);
    EXPECT_GT(Locks(), 0);
    // The page is destroyed outright instead of being closed through the manager. No closing
    // sequence can hand the locks back, so the teardown must do it, or input would stay blocked on
    // whatever page comes next.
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
    // Opening the game page is not enough: the hub must also know which level is being played.
    EXPECT_EQ(Hub().PlayingLevelIndex(), 1);
}

TEST_F(StartPageTest, TheEntranceOpensTheMapOnlineAndShowsTheTowerRewards) {
    Week(23, true);
    Progress(9, 9);
    engine::GameObject* host = engine::GameObject::Create("Host", root);
    TileApi::Current().RefreshEntrance(host);
    UITileGameEntrance* entrance = UITileGameEntrance::In(host);
    ASSERT_NE(entrance, nullptr);
    // The tower starts without a reachable gift, so the dot is off at first.
    EXPECT_FALSE(entrance->redPoint->ActiveSelf());
    // Floor 5 is a gift floor and its reward has not been collected. The dot does not follow the
    // floor by itself, so it is refreshed by hand.
    Hub().towerTop->SetCurrentFloor(5);
    entrance->SetRedPoint();
    EXPECT_TRUE(entrance->redPoint->ActiveSelf());
    platform::Reachability::notReachable = true;
    entrance->OnClick();
    Frames(5);
    // With no full page open there is no name to read, so null is turned into an empty string for
    // the comparison.
    EXPECT_EQ(manager->GetCurrentFullPage() ? manager->GetCurrentFullPage()->PageName() : "", "")
        << "offline: nothing opens";
    // The flag is static, so it has to go back before the second click and before later tests run.
    platform::Reachability::notReachable = false;
    entrance->OnClick();
    Frames(5);
    EXPECT_TRUE(manager->CheckPageIsOpen("UITileGameStart") || manager->CheckPageIsOpen("UITowerTop"))
        << "the map, which hands the pending tower reward to the tower page";
    // An index beyond the five backgrounds gives the first one; it does not wrap around to 7 mod 5
    // = 2.
    EXPECT_EQ(UITileGameEntrance::BackgroundIndex(7, 5), 0);
    EXPECT_EQ(UITileGameEntrance::BackgroundIndex(2, 5), 2);
}

TEST_F(StartPageTest, TheRulesPageShowsTheWeeksModeAndTheIntroductionLeadsToTheMap) {
    Week(23);
    // Makes the introduction count as not yet seen, so the start button leads on to the map with
    // its tutorial due.
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::ActivityOpen));
    auto* rules = dynamic_cast<UITileRules*>(manager->OpenUI(UITileRules::kPageName));
    ASSERT_NE(rules, nullptr);
    Frames(30);
    EXPECT_EQ(rules->titleText->text(), "Tile Journey");
    EXPECT_NE(rules->describeText->text().find("Three tiles of a kind"), std::string::npos);
    EXPECT_TRUE(rules->content->GetChild(0)->ActiveSelf());
    EXPECT_FALSE(rules->content->GetChild(1)->ActiveSelf());
    // Entry i of the lists is play mode i's.
    EXPECT_EQ(UITileRules::IdAt(rules->titleID, 2), 95192);
    // A mode without an entry gives the id 0 instead of reading past the end of the list.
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
    // Each test starts with the tower configured and the first visit already behind it, so the
    // long opening scroll does not run. The test for the first visit switches the flag back on
    // itself.
    TowerPageTest() {
        Week(23, true);
        Progress(9, 9);
        UPlayerPrefs::SetBool(TowerTopManager::kFirst, false);
    }
    TowerTopManager& Tower() { return *Hub().towerTop; }
    // Lets five seconds pass so that the visit's animations have ended and lastVisit holds its
    // results. A failed opening is reported with EXPECT, because ASSERT cannot be used in a
    // function that returns a value, so callers check for null.
    UITowerTop* Visit() {
        auto* page = dynamic_cast<UITowerTop*>(manager->OpenUI(UITowerTop::kPageName));
        EXPECT_NE(page, nullptr);
        Seconds(5);
        return page;
    }
    // Finishes the level the player is currently on. The playing level is set first so that the
    // finish counts as progress and lifts the tower by a floor.
    void Win() {
        Hub().SetPlayingLevelIndex(Hub().CurLevelIndex());
        Hub().LevelFinish();
    }
};

TEST_F(TowerPageTest, AClimbThenAGiveUpBurstsOneBalloonWithoutMoving) {
    // The cached floor is the one the last visit showed. Setting both to the same value means that
    // only what happens afterwards can be animated.
    Tower().SetCurrentFloor(2);
    Tower().SetCacheFloor(2);
    Win();
    Tower().LevelFail();
    UITowerTop* page = Visit();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->lastVisit.moved);
    EXPECT_EQ(page->balloon->number, 3);
    EXPECT_EQ(page->balloon->breakNumber, 1);
    // The visit starts with three balloons, bursts one and stores the two that are left, so the
    // next visit does not burst the same balloon again.
    EXPECT_EQ(Tower().CacheFailureNumber(), 2);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(TowerPageTest, AGiveUpThenTwoClimbsBurstsNothingAndRisesTwoFloors) {
    Tower().SetCurrentFloor(1);
    Tower().SetCacheFloor(1);
    // The order is the reverse of the test before: the give-up comes first, and the climbs after
    // it bring the stored count up to date, so the lost balloon is no longer news to the visit.
    // The floor goes from 1 to 3.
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
    // Three failures use up the three balloons, and only then does the tower fall. From floor 7 it
    // lands on 5, the nearest gift floor below, not at the bottom.
    for (int i = 0; i < 3; ++i) Tower().LevelFail();
    ASSERT_EQ(Tower().CurrentFloor(), 5);
    UITowerTop* page = Visit();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->lastVisit.fell);
    // The count starts over after a fall, so the visit shows three balloons again and has none to
    // burst.
    EXPECT_EQ(page->balloon->number, 3);
    EXPECT_EQ(page->balloon->breakNumber, 0);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(TowerPageTest, TwoPendingRewardsAreHandedOutOnePerVisitAndPaidOnce) {
    // Floor 10 has reached the gifts of floors 5 and 10. The cached floor is the same, so the
    // visit has no climb to show and goes straight to the rewards.
    Tower().SetCurrentFloor(10);
    Tower().SetCacheFloor(10);
    const int coins = Player().GetBalance();
    const int undo = TilePropManager::Instance()->GetPropCount(19002);
    EXPECT_EQ(Tower().GetCanRewardCount(), 2);
    UITowerTop* page = Visit();
    ASSERT_NE(page, nullptr);
    // The lowest pending floor is served first; floor 10 has to wait for the next visit.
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
    // 0 stands for a visit that handed out nothing.
    EXPECT_EQ(page->lastVisit.handedFloor, 0);
    EXPECT_EQ(Player().GetBalance(), coins + 50) << "nothing is paid twice";
    EXPECT_EQ(Tower().RewardsOpened(), (std::vector<int>{5, 10}));
}

TEST_F(TowerPageTest, TheFirstVisitScrollsFromTheTopAndThenOffersTheStart) {
    UPlayerPrefs::SetBool(TowerTopManager::kFirst, true);
    // Opened directly, because Visit would let five seconds pass and miss the state halfway
    // through the scroll.
    auto* page = dynamic_cast<UITowerTop*>(manager->OpenUI(UITowerTop::kPageName));
    ASSERT_NE(page, nullptr);
    Seconds(3);
    EXPECT_TRUE(page->isFirstAni);
    // The button stays off while the scroll runs, at 3 s, and is on again by 6 s. The stored flag
    // is already cleared at 5 s, so a later visit does not repeat the scroll.
    EXPECT_FALSE(page->startBtn->interactable());
    Seconds(2);
    EXPECT_FALSE(UPlayerPrefs::GetBool(TowerTopManager::kFirst, true));
    Seconds(1);
    EXPECT_TRUE(page->startBtn->interactable());
    // Here 500 + 295 x 20 = 6400, which is exactly five segments of 1280, so rounding up must not
    // add a sixth.
    EXPECT_EQ(page->treeSegments, 5) << "ceil((500 + 295 x 20) / 1280)";
}

// The gifts' bubbles: their offset by item count, the tap toggling an uncollected gift's bubble only,
// and a press elsewhere closing them.
TEST_F(TowerPageTest, GiftBubblesSitByTheirItemCountAndOnlyUncollectedGiftsToggle) {
    struct Case {
        size_t items;
        float offset;
    };
    // Up to four items need no shift, and each item beyond four moves the bubble 50 further left:
    // six items give 2 x -50 = -100 and eight give -200.
    for (const Case& c : {Case{1, 0}, Case{4, 0}, Case{5, -50}, Case{6, -100}, Case{8, -200}}) {
        EXPECT_FLOAT_EQ(UITowerTop::BubbleOffset(c.items), c.offset) << c.items;
    }
    // The lists between the & signs belong to floors 5, 10 and 20 in that order and hold four,
    // five and six items, so each bubble needs a different offset.
    ChangeConfig("UPDATE TowerTopConfig SET Reward = '10010,1;10003,1;10002,1;10011,1&"
                 "10010,1;10003,1;10002,1;10011,1;19002,1&10010,1;10003,1;10002,1;10011,1;19002,1;19003,1' WHERE Id = 0");
    // The tower reads its configuration in Init, so the changed rewards count only after this
    // call, and the page has to be opened after it.
    Tower().Init(Hub().PlayMode());
    // Marks floor 5 as collected, which is why its button must later leave the bubble shut.
    Tower().SetRewardsOpened({5});
    UITowerTop* page = Visit();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->popups.size(), 3u);
    auto panelX = [&](int floor) { return page->popups[floor]->popup->gameObject()->LocalPosition().x; };
    EXPECT_NEAR(panelX(5), 0, 2) << "four items keep the template's place";
    EXPECT_FLOAT_EQ(panelX(10), -50);
    EXPECT_FLOAT_EQ(panelX(20), -100);
    auto gift = [&](int floor) { return root->FindChild("PageRoot/UITowerTop")->FindChild("Panel/Viewport/Content/Floors/Gift" + std::to_string(floor)); };
    ASSERT_NE(gift(10), nullptr);
    gift(10)->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(page->popups[10]->IsShowing());
    gift(5)->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(page->popups[5]->IsShowing()) << "a collected gift keeps its bubble shut";
    engine::PointerEventData press;
    // The press goes to the page itself and not to a gift, which is how a tap elsewhere reaches
    // it.
    page->OnPointerDown(press);
    EXPECT_FALSE(page->popups[10]->IsShowing());
}

// With constant 26 at 2 a visit hands out every pending reward at once: each floor granted under its
// own source, one reward page with the merged list and the per-floor lists without medals.
TEST_F(TowerPageTest, AllAtOnceHandsOutEveryPendingFloorWithoutMedalsPerFloor) {
    SetConstant(26, "2");
    // Adds an item of the medal type for the reward list below, so there is something for the
    // lists per floor to leave out.
    ChangeConfig("INSERT INTO ItemConfig (Id, NameId, DescribeId, Type, Icon, OriginalId, Price) VALUES (61001, 0, 0, 7, 'Medal', 61001, 0)");
    ChangeConfig("UPDATE TowerTopConfig SET Reward = '10010,50;61001,1&10010,100;19003,1&10010,10' WHERE Id = 0");
    Tower().Init(Hub().PlayMode());
    // Floor 12 is past the gifts of floors 5 and 10 but short of the one at 20, whose 10 coins
    // must not be paid.
    Tower().SetCurrentFloor(12);
    // The cached floor lies well behind, so an ordinary visit would have a climb to show. Here the
    // visit has to bring it level with the current floor instead.
    Tower().SetCacheFloor(4);
    const int coins = Player().GetBalance();
    const int magnets = TilePropManager::Instance()->GetPropCount(19003);
    UITowerTop* page = Visit();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Tower().RewardsOpened(), (std::vector<int>{5, 10}));
    EXPECT_EQ(Player().GetBalance(), coins + 150);
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19003), magnets + 1);
    EXPECT_EQ(Tower().CacheFloor(), 12) << "no climb to animate";
    std::vector<std::pair<int, int>> total;
    for (const PropLocalData& item : page->lastVisit.total) total.emplace_back(item.Id, item.Count);
    // Equal items are added up, 50 + 100 = 150 coins, and keep the place where they first
    // appeared. The medal stays in this merged list and is left out only of the lists per floor.
    EXPECT_EQ(total, (std::vector<std::pair<int, int>>{{10010, 150}, {61001, 1}, {19003, 1}}));
    ASSERT_EQ(page->lastVisit.perFloor.size(), 2u);
    EXPECT_EQ(page->lastVisit.perFloor[5].size(), 1u) << "the medal is left out of floor 5's list";
    EXPECT_EQ(page->lastVisit.perFloor[10].size(), 2u);
    EXPECT_EQ(Opened("GameReward"), 1);
    // The report is not merged: two floors with two items each make four rows, so each grant can
    // be traced to its floor.
    EXPECT_EQ(neighbours->rewardRows.size(), 4u) << "one row an item";
    EXPECT_NE(neighbours->rewardRows[0].find("TowerTop_5"), std::string::npos) << neighbours->rewardRows[0];
    EXPECT_TRUE(page->startBtn->interactable());
    page->Close();
    Seconds(1);
    Visit();
    EXPECT_EQ(Player().GetBalance(), coins + 150) << "nothing twice";
    EXPECT_EQ(Locks(), 0);
}

TEST_F(TowerPageTest, TheRulePagePopsItsItemsInAndSaysWhereAFallLands) {
    UITowerTop* tower = Visit();
    ASSERT_NE(tower, nullptr);
    // Runs both settings of where a fall lands, because the third rule's text depends on it.
    for (bool toBottom : {false, true}) {
        ChangeConfig(std::string("UPDATE TowerTopConfig SET BackToOrigin = ") + (toBottom ? "1" : "0"));
        Tower().Init(Hub().PlayMode());
        tower->helpBtn->Press();
        Frames(1);
        auto* rules = dynamic_cast<UITowerTopRule*>(manager->CurrentPage());
        ASSERT_NE(rules, nullptr);
        ASSERT_EQ(rules->objs.size(), 3u);
        Seconds(0.6);
        // About 0.6 s after the opening the second item is still waiting, so its scale is zero.
        // After another 0.6 s all three items must have reached full size.
        EXPECT_NEAR(rules->objs[1]->LocalScale().x, 0, 0.01) << "the second item waits 0.7 s";
        Seconds(0.6);
        for (const auto& item : rules->objs) EXPECT_FLOAT_EQ(item->LocalScale().x, 1);
        const int text = toBottom ? UITowerTopRule::kFallToBottomText : UITowerTopRule::kFallToRewardFloorText;
        EXPECT_EQ(rules->rule3->text(), LocalLanguage::Instance()->Item(text));
        EXPECT_NE(rules->rule3->text().find(toBottom ? "bottom" : "gift floor"), std::string::npos);
        // The page is closed before the next round, or the current page found there could still be
        // this one with the other setting's text.
        rules->Close();
        Seconds(1);
    }
}

// The floor node's contract: its number, its floor's reward bubble toggled by its button, its looks.
TEST_F(TowerPageTest, ATreeNodeShowsItsFloorAndTogglesItsRewards) {
    engine::GameObject* go = engine::GameObject::Create("Node", root);
    // The node is put together by hand, so each part it uses has to be set before Init is called.
    auto* node = go->AddComponent<TreeNode>();
    engine::GameObject* text = engine::GameObject::Create("Floor", go);
    node->floor = text->AddComponent<engine::Text>();
    node->normalImage = engine::GameObject::Create("Normal", go);
    node->rewardImage = engine::GameObject::Create("Reward", go);
    node->checkPoint = engine::GameObject::Create("Check", go);
    node->rewardImage->SetActive(false);
    node->checkPoint->SetActive(false);
    // The map's checkpoint prefab lends its bubble and button. The search includes inactive
    // children because a bubble can be hidden at the start.
    engine::GameObject* check = ResourcesManager::Instance()->Instantiate(UIMapSection::mapItemCheckPath, go);
    node->popup = check->GetComponentInChildren<Popup>(true);
    node->rewardBtn = check->GetComponentInChildren<engine::Button>(true);
    ASSERT_TRUE(node->popup && node->rewardBtn);
    node->Init(10);
    EXPECT_EQ(node->floor->text(), "10");
    EXPECT_EQ(node->popup->RewardId(), 10);
    // The bubble takes its list from the tower by floor number, so its size must match the
    // configured rewards of floor 10.
    EXPECT_EQ(node->popup->rewards.size(), Tower().rewards[10].size());
    node->rewardBtn->Press();
    EXPECT_TRUE(node->popup->IsShowing());
    // Called directly, the method closes the bubble that the button has just opened, so both act
    // as the same toggle.
    node->PreviewRewards();
    EXPECT_FALSE(node->popup->IsShowing());
    // The reward look replaces the normal one, while the checkpoint mark is shown in addition to
    // it.
    node->SetReward();
    node->ShowCheckPoint();
    EXPECT_TRUE(node->rewardImage->ActiveSelf());
    EXPECT_FALSE(node->normalImage->ActiveSelf());
    EXPECT_TRUE(node->checkPoint->ActiveSelf());
    EXPECT_EQ(node->GetPos(go).y, text->LocalPosition().y);
}

// The acorn mini-game answers through a fake: its gifts count on the entrance's red dot.
class FakePortrait : public PortraitApi::Absent {
public:
    int acorns = 0;
    bool MiniGameCaseComplete() override { return false; }
    // Ten acorns make one gift. The division drops the rest, so 9 acorns give no gift and 23 give
    // two.
    bool MiniGameCanOpenGift() override { return acorns >= 10; }
    int MiniGameGiftTips() override { return acorns / 10; }
};

TEST_F(StartPageTest, TheEntranceCountsAcornGiftsOnItsRedDot) {
    // Levels 21 to 23 are add levels of a mode with add levels, already showable; the tower is off.
    std::vector<Row> rows;
    // Every fifth level is marked as a checkpoint, as on the map of the other tests.
    for (int i = 1; i <= 23; ++i) rows.push_back({i, i % 5 == 0 ? 1 : 0, "1001"});
    SetLevels(rows);
    ChangeConfig("UPDATE Tile_LevelConfig SET isAddLevel = 1 WHERE Id > 20");
    // Without tower rows no tower reward can light the dot, so what it shows comes from the acorns
    // alone.
    ChangeConfig("DELETE FROM TowerTopConfig");
    SetConstant(33, "0");
    UPlayerPrefs::SetBool("TileGameAddLevelInit", false);
    auto portrait = std::make_shared<FakePortrait>();
    // Installed before the week opens and the entrance is built, so both already get the fake's
    // answers.
    PortraitApi::Install(portrait);
    OpenWeek();
    Hub().JoinActivity();
    engine::GameObject* host = engine::GameObject::Create("Host", root);
    TileApi::Current().RefreshEntrance(host);
    UITileGameEntrance* entrance = UITileGameEntrance::In(host);
    ASSERT_NE(entrance, nullptr);
    struct Case {
        int acorns;
        bool dot;
        std::string number;
    };
    for (const Case& c : {Case{9, false, "0"}, Case{10, true, "1"}, Case{23, true, "2"}}) {
        // The test shares ownership of the fake with the installed API, so it can change the
        // acorns afterwards. The entrance takes up the new number only through SetRedPoint.
        portrait->acorns = c.acorns;
        entrance->SetRedPoint();
        EXPECT_EQ(entrance->redPoint->ActiveSelf(), c.dot) << c.acorns;
        EXPECT_EQ(entrance->redNum->text(), c.number) << c.acorns;
    }
    // The installed API outlives the test, so it is taken out again to keep later tests from
    // getting the fake's answers.
    PortraitApi::Install(nullptr);
}

// Every item the packaged week hands out on the map and the tower has its icon packaged.
TEST_F(StartPageTest, ThePackagedRewardsHaveTheirIcons) {
    OpenWeek();
    std::set<int> ids;
    for (const TileLevelConfig& level : Hub().GetAllLevelConfigs()) {
        // A comma parts an item's id from its count and a semicolon parts the items. The set keeps
        // each id once, however many levels hand it out.
        for (const PropLocalData& item : CommonMethod::ParsePropListString(level.CheckpointReward(), ',', ';')) ids.insert(item.Id);
    }
    ASSERT_TRUE(Hub().towerTop);
    // The tower's rewards are already parsed and grouped by floor, so only their ids are added to
    // those from the map.
    for (const auto& [floor, list] : Hub().towerTop->rewards) {
        for (const PropLocalData& item : list) ids.insert(item.Id);
    }
    // Keeps the loop below from passing with nothing to check, should the configuration yield no
    // rewards.
    EXPECT_TRUE(ids.count(19002) && ids.count(19003)) << "the tile props among them";
    for (int id : ids) {
        // Icons are looked up as files named after the item id in the built assets, so a new
        // reward item needs its prefab packaged there before this passes.
        EXPECT_TRUE(std::filesystem::exists(std::string(LEXORA_BUILD_ASSETS) + "/Bundles/UI/Prop/" + std::to_string(id) + ".prefab.json")) << id;
    }
}

}  // namespace
}  // namespace lexora::testing::start_page_test

// The tutorial overlays on the play page: the swipe tutorial's two words with the input locked while
// the first flies, the highlight over board cells, the prop tutorials' flags and the icon that flies to
// its button and bursts there, the bee and bonus-word explanations; and the tile level replay pop-up.
#include <gtest/gtest.h>

#include "app/items/ItemIds.h"
#include "tile/TileApi.h"
#include "word/WordGameApi.h"
#include "GuideFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "home/UIGuidePages.h"
#include "home/UIGuideProps.h"
#include "home/UIGuideSwipe.h"
#include "home/UIMapReplayPopup.h"
#include "support/PageStubs.h"
#include "word/GameController.h"
#include "word/ui/UiGameMenu.h"

namespace lexora::testing {
namespace {

// Puts a settled play page in front and counts prop-button refreshes, so each test can open one
// overlay over it and watch flags, analytics events and input locks. ReplayPopupTest builds on the
// same start.
class TutorialOverlaysTest : public GuideGameTest {
protected:
    TutorialOverlaysTest() {
        // The shipped first level's start is over, its swipe tutorial closed unfinished, with no bee
        // tutorial to come with the boards below.
        Frames(240);
        CloseFirstLevelSwipeTutorial();
        Player().SyncPropFromFirebase(PlayerData::kBee, 0);
        // Registered after the 240 start frames and the bee sync, so refreshes raised during them
        // are not counted and a test begins at 0.
        refresh_ = Callback<>::Make([this] { ++refreshes; });
        EventDispatcher::AddEventListener(EventKey::E_RefreshPropsActiveState, refresh_);
    }
    // FINGER on the bottom row, SWIPE above it, CAT on top: a level that is not a tutorial level.
    void StartTutorialBoard() {
        // The last string is the bottom row, and cells count x from the left and y from the
        // bottom: FINGER is (0,0) to (5,0), SWIPE (0,1) to (4,1). The dots are empty cells.
        StartBoard({"CAT...", "SWIPE.", "FINGER"}, {"FINGER", "SWIPE", "CAT"}, 40001);
        SettleStart();
        // A failed ASSERT leaves just this helper; the test that called it still runs on.
        ASSERT_EQ(CurrentPage(), "UIGameMenu");
    }
    // An empty handle counts as inactive, so EXPECT_FALSE(Active(x)) also passes when the object
    // does not exist.
    static bool Active(const engine::Handle<engine::GameObject>& go) { return go && go->ActiveSelf(); }
    // Runs frames until the condition holds (at most 3 s).
    template <class F>
    bool Until(F done) {
        // The condition is tested before the first frame, so one that already holds costs no time.
        // It is evaluated many times and must have no side effects.
        for (int i = 0; i < 180 && !done(); ++i) Frames(1);
        // Asked once more after the loop, so a condition met in the 180th frame still counts.
        return done();
    }
    // Runs frames until the page has closed (a page that is not kept goes with its object).
    bool Closes(const std::string& name) {
        // Asks by name, because a pointer to the page may no longer be valid once the page has
        // closed.
        return Until([&] { return !Pages()->CheckPageIsOpen(name); });
    }

    int refreshes = 0;

private:
    Callback<> refresh_;
};

TEST_F(TutorialOverlaysTest, TheSwipeTutorialShowsFingerThenSwipeWithInputLockedWhileTheFirstWordFlies) {
    StartTutorialBoard();
    // Switched off first, so that isStrict being true below shows that opening the tutorial turned
    // it on.
    Board()->EnableStrictArea(false);
    sink->events.clear();
    auto* swipe = Opened<UIGuideSwipe>("UIGuideSwipe");
    ASSERT_TRUE(swipe);
    EXPECT_TRUE(Board()->isStrict);
    EXPECT_EQ(sink->Count("tutorial_swipe_show"), 1);
    EXPECT_TRUE(Active(swipe->word1));
    EXPECT_TRUE(Active(swipe->text1));
    EXPECT_FALSE(Active(swipe->word2));
    EXPECT_FALSE(Active(swipe->gotItButton));

    // Taken with the tutorial already open. Later checks compare with this count and not with
    // zero, so a lock held for another reason does not disturb them.
    const int unlocked = LockCount();
    Swipe(0, 0, 5, 0);
    // During the flight neither word is highlighted: the first goes as soon as it is found, the
    // second waits for the landing.
    EXPECT_FALSE(Active(swipe->word1));
    EXPECT_FALSE(Active(swipe->word2));
    EXPECT_TRUE(swipe->mWordIsFlying);
    EXPECT_GT(LockCount(), unlocked);
    // The word lands in the answer list: the second word shows and input is free again.
    ASSERT_TRUE(Until([&] { return !swipe->mWordIsFlying; }));
    // One more frame after the flying flag falls, so that what follows the landing is done before
    // it is checked.
    Frames(1);
    EXPECT_TRUE(Active(swipe->word2));
    EXPECT_TRUE(Active(swipe->text2));
    EXPECT_EQ(LockCount(), unlocked);
    // Still true after FINGER: a tutorial left halfway does not count as shown. The fallback is
    // true as well, so a flag that was never stored passes too.
    EXPECT_TRUE(Archive().GetBool("GuideSwipeWord", true));

    // SWIPE has fallen to the bottom row; finding it ends the tutorial.
    ASSERT_EQ(Grid().back().substr(0, 5), "SWIPE");
    // SWIPE was at y 1; with FINGER gone from below it, the same five cells are now (0,0) to
    // (4,0).
    Swipe(0, 0, 4, 0);
    // With true as the fallback, reading false proves that the flag was really stored.
    EXPECT_FALSE(Archive().GetBool("GuideSwipeWord", true));
    EXPECT_EQ(sink->Count("tutorial_swipe_finish"), 1);
    ASSERT_TRUE(Closes("UIGuideSwipe"));
    // A second for the found word's own animation to end; the lock count must then be back at its
    // starting value, or input would stay blocked after the tutorial.
    Frames(60);
    EXPECT_EQ(LockCount(), unlocked);
}

TEST_F(TutorialOverlaysTest, FindingSwipeBeforeFingerEndsTheSwipeTutorialAtOnce) {
    StartTutorialBoard();
    sink->events.clear();
    auto* swipe = Opened<UIGuideSwipe>("UIGuideSwipe");
    ASSERT_TRUE(swipe);
    const int unlocked = LockCount();
    // SWIPE is still in the second row, since FINGER has not been found. Finding it out of order
    // must finish the tutorial instead of leaving it waiting for FINGER.
    Swipe(0, 1, 4, 1);
    EXPECT_FALSE(Archive().GetBool("GuideSwipeWord", true));
    EXPECT_EQ(sink->Count("tutorial_swipe_finish"), 1);
    ASSERT_TRUE(Closes("UIGuideSwipe"));
    Frames(60);
    EXPECT_EQ(LockCount(), unlocked);
}

TEST_F(TutorialOverlaysTest, ASwipeTutorialWithoutItsWordsToFindClosesAtOnceAndKeepsItsFlag) {
    StartBoard({"CAT"}, {"CAT"}, 40001);
    SettleStart();
    sink->events.clear();
    // The fixture's start already opened and closed this page once, so the test looks for one more
    // opening and not for a total of one.
    const int before = OpenedCount("UIGuideSwipe");
    Pages()->OpenUI("UIGuideSwipe");
    EXPECT_EQ(OpenedCount("UIGuideSwipe"), before + 1);
    ASSERT_TRUE(Closes("UIGuideSwipe"));
    // The show event is reported even though the page closes itself, but neither the finish event
    // nor the cleared flag follows, so the tutorial can still come on a later board.
    EXPECT_EQ(sink->Count("tutorial_swipe_show"), 1);
    EXPECT_TRUE(Archive().GetBool("GuideSwipeWord", true));
    EXPECT_EQ(sink->Count("tutorial_swipe_finish"), 0);
    EXPECT_EQ(CurrentPage(), "UIGameMenu");
}

// The band measures 1.5 cells for each cell of the word, in both directions. From (2,3) to (5,3)
// is 4 cells by 1, so 6.0 by 1.5; from (0,0) to (0,4) is 1 by 5, so 1.5 by 7.5.
TEST_F(TutorialOverlaysTest, AWordHighlightCoversItsCellsOneAndAHalfCellsAround) {
    StartBoard({"ABCDEF", "GHIJKL", "MNOPQR", "STUVWX", "YZABCD"}, {"ABCDEF"}, 40001);
    SettleStart();
    const MapSizeConfig* size = Board()->GetMapSizeConfig();
    ASSERT_TRUE(size);
    struct Case {
        int startX, startY, endX, endY;
        float widthCells, heightCells;
        int ax, ay, bx, by;  // the cells whose positions are averaged
    };
    // Inside an area larger than any band, which cuts none.
    engine::GameObject* area = engine::CreateUINode("Area", Page()->gameObject());
    engine::RectTransform::Of(area)->SetSizeDelta({20000, 20000});
    // The third case runs from y 4 down to y 1: the size must come out positive whichever end is
    // given first, here 4 cells and 6.0 high.
    for (const Case& c : {Case{2, 3, 5, 3, 6.0f, 1.5f, 3, 3, 4, 3}, Case{0, 0, 0, 4, 1.5f, 7.5f, 0, 2, 0, 2},
                          Case{1, 4, 1, 1, 1.5f, 6.0f, 1, 2, 1, 3}}) {
        engine::GameObject* go = engine::CreateUINode("Highlight", area);
        // The object is inactive while the cells are filled in, because the highlight places
        // itself on activation. Activated first, it would use cells not yet set.
        go->SetActive(false);
        auto* word = go->AddComponent<UIGuideSwipeWord>();
        word->wordStartCellX = c.startX, word->wordStartCellY = c.startY, word->wordEndCellX = c.endX, word->wordEndCellY = c.endY;
        go->SetActive(true);
        auto* rect = engine::RectTransform::Of(go);
        ASSERT_TRUE(rect);
        EXPECT_NEAR(rect->Width(), size->CellWidth * c.widthCells, 1e-3) << c.startX << "," << c.startY;
        EXPECT_NEAR(rect->Height(), size->CellHeight * c.heightCells, 1e-3) << c.startX << "," << c.startY;
        // The centre is the mean of the two middle cells: x 2 to 5 gives cells 3 and 4, while y 0
        // to 4 has one middle cell, 2, which is therefore named twice.
        const engine::Vec3 centre = (Board()->GetCellPosition(c.ax, c.ay) + Board()->GetCellPosition(c.bx, c.by)) * 0.5f;
        EXPECT_NEAR(go->Position().x, centre.x, 1e-3) << c.startX << "," << c.startY;
        EXPECT_NEAR(go->Position().y, centre.y, 1e-3) << c.startX << "," << c.startY;
        EXPECT_FLOAT_EQ(go->LocalPosition().z, 0);
    }

    // On the page, a band wider than the room beside its word is cut at the page's edge, not moved off it.
    for (const Case& c : {Case{2, 3, 5, 3, 6.0f, 1.5f, 3, 3, 4, 3}, Case{0, 0, 0, 4, 1.5f, 7.5f, 0, 2, 0, 2}}) {
        engine::GameObject* go = engine::CreateUINode("Highlight", Page()->gameObject());
        go->SetActive(false);
        auto* word = go->AddComponent<UIGuideSwipeWord>();
        word->wordStartCellX = c.startX, word->wordStartCellY = c.startY, word->wordEndCellX = c.endX, word->wordEndCellY = c.endY;
        go->SetActive(true);
        // The highlight is a direct child of the page, so its local position and the page's
        // rectangle are in the same coordinates and the edges can be compared directly.
        const engine::Rect page = engine::RectTransform::Of(Page()->gameObject())->GetRect();
        const engine::Vec2 band = engine::RectTransform::Of(go)->SizeDelta();
        const engine::Vec3 at = go->LocalPosition();
        EXPECT_GE(at.x - band.x / 2, page.x - 1e-3) << c.startX << "," << c.startY;
        EXPECT_LE(at.x + band.x / 2, page.xMax() + 1e-3) << c.startX << "," << c.startY;
        EXPECT_GE(at.y - band.y / 2, page.y - 1e-3) << c.startX << "," << c.startY;
        EXPECT_LE(at.y + band.y / 2, page.yMax() + 1e-3) << c.startX << "," << c.startY;
        // Just an upper bound, as the cut may leave the band narrower than its full width.
        EXPECT_LE(band.x, size->CellWidth * c.widthCells + 1e-3);
    }
}

TEST_F(TutorialOverlaysTest, AWordHighlightWithoutABoardStaysWhereItIsAndSaysWhy) {
    WordGameApi::Install(nullptr);
    engine::GameObject* go = engine::CreateUINode("Highlight", Page()->gameObject());
    go->SetActive(false);
    // Values a placed highlight would not keep: placing sets the local z to 0, so a z still at 9
    // shows that nothing was moved.
    go->SetLocalPosition({7, 8, 9});
    go->AddComponent<UIGuideSwipeWord>()->wordEndCellX = 3;
    go->SetActive(true);
    EXPECT_TRUE(log.Contains("UIGuideSwipeWord: GameController == null"));
    EXPECT_FLOAT_EQ(go->LocalPosition().x, 7);
    EXPECT_FLOAT_EQ(go->LocalPosition().z, 9);
}

TEST_F(TutorialOverlaysTest, EachPropTutorialClearsItsFlagAndReportsItsShowAndFinish) {
    struct Case {
        const char* page;
        const char* flag;
        const char* show;
        const char* finish;
        const char* button;  // the play page's button its icon flies to
    };
    for (const Case& c : {Case{"UIGuideHint", "GuideHint", "tutorial_hint_show", "tutorial_hint_finish", "10011"},
                          Case{"UIGuideShuffle", "GuideShuffle", "tutorial_shuffle_show", "tutorial_shuffle_finish", "10003"},
                          Case{"UIGuideSpyglass", "GuideSpyglass", "tutorial_spyglass_show", "tutorial_spyglass_finish", "10002"}}) {
        ASSERT_TRUE(Opened(c.page)) << c.page;
        // The flag falls when the page opens, not when it closes, so a tutorial interrupted before
        // its end does not come back. The finish event waits for the close.
        EXPECT_FALSE(Archive().GetBool(c.flag, true)) << c.page;
        EXPECT_EQ(sink->Count(c.show), 1) << c.page;
        EXPECT_EQ(sink->Count(c.finish), 0) << c.page;
        Pages()->CloseCurrentPage();
        EXPECT_EQ(sink->Count(c.finish), 1) << c.page;
        // Searched under the play page, because the icon outlives the tutorial page that launched
        // it.
        engine::Handle<UIGuidePropFly> fly = Page()->gameObject()->GetComponentInChildren<UIGuidePropFly>(true);
        engine::GameObject* button = Page()->gameObject()->FindChild(std::string("Panel/Props/Root/") + c.button);
        ASSERT_TRUE(fly && button) << c.page;
        EXPECT_NEAR(fly->endPosition.x, button->Position().x, 1e-3) << c.page;
        EXPECT_NEAR(fly->endPosition.y, button->Position().y, 1e-3) << c.page;
        // 180 frames are 3 s, longer than the 1.7 s an icon exists, so the next round's search
        // cannot find the previous icon.
        Frames(180);  // the icon's flight ends
        EXPECT_EQ(CurrentPage(), "UIGameMenu") << c.page;
    }
}

// Traced at 60 frames a second: 75 frames are 1.25 s, 80 are 1.33 s (landed), 89 are 1.48 s (burst
// at 1.4 s done), 159 are 2.65 s (icon destroyed). Changing one of the flight's times means
// recounting these frames.
TEST_F(TutorialOverlaysTest, ClosingTheShuffleTutorialFliesItsIconToTheShuffleButtonWhichShowsAtTheBurst) {
    engine::GameObject* button = Page()->gameObject()->FindChild("Panel/Props/Root/10003");
    ASSERT_TRUE(button);
    ASSERT_TRUE(Opened("UIGuideShuffle"));
    Pages()->CloseCurrentPage();
    engine::Handle<UIGuidePropFly> fly = Page()->gameObject()->GetComponentInChildren<UIGuidePropFly>(true);
    ASSERT_TRUE(fly);
    EXPECT_TRUE(fly->gameObject()->ActiveSelf());
    // 0.4 s of growth, 0.3 s of stay, 0.6 s of flight: not landed at 1.25 s.
    Frames(75);
    EXPECT_EQ(refreshes, 0);
    ASSERT_TRUE(fly);
    EXPECT_FALSE(fly->BoomParticleSystem->gameObject()->ActiveSelf());
    // Landed at 1.3 s; the burst and the buttons' refresh 0.1 s later.
    Frames(5);
    EXPECT_NEAR(fly->gameObject()->Position().x, button->Position().x, 1e-2);
    EXPECT_NEAR(fly->gameObject()->Position().y, button->Position().y, 1e-2);
    // On landing the picture is hidden while its parent object stays alive, as the burst still has
    // to play there.
    EXPECT_FALSE(fly->guideProp->ActiveSelf());
    EXPECT_EQ(refreshes, 0);
    Frames(9);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(fly->BoomParticleSystem->gameObject()->ActiveSelf());
    // 1.7 s after the flight began the icon is gone.
    Frames(70);
    // The handle turns empty when its object is destroyed, so it can be tested here where a plain
    // pointer could not.
    EXPECT_FALSE(fly);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(TutorialOverlaysTest, TheBeeTutorialMarksItselfShownAndRefreshesThePropButtons) {
    auto* bee = Opened<UIGuideBee>("UIGuideBee");
    ASSERT_TRUE(bee);
    // This flag works the other way round from those of the other tutorials: false until shown,
    // then true.
    EXPECT_TRUE(Archive().GetBool("GuideBee", false));
    EXPECT_EQ(sink->Count("tutorial_bee_finish"), 1);
    EXPECT_EQ(refreshes, 1);
    ASSERT_TRUE(bee->closeBtn);
    bee->closeBtn->Press();
    // The finish event is reported once on opening and once more by the close button, hence 2.
    EXPECT_EQ(sink->Count("tutorial_bee_finish"), 2);
    ASSERT_TRUE(Closes("UIGuideBee"));
}

TEST_F(TutorialOverlaysTest, TheBonusWordTutorialHidesUnderTheBonusWordPageAndClosesWithIt) {
    auto* guide = Opened<UIGuideExtraWord>("UIGuideExtraWord");
    ASSERT_TRUE(guide);
    EXPECT_FALSE(Archive().GetBool("GuideExtra", true));
    EXPECT_EQ(sink->Count("tutorial_bonus_show"), 1);
    PageBase* words = Opened("ExtraWord");
    ASSERT_TRUE(words);
    // Hidden but still open: the guide gives way to the page it explains and stays among the open
    // pages until that page closes.
    EXPECT_FALSE(guide->gameObject()->ActiveSelf());
    EXPECT_TRUE(guide->isOpen);
    words->Close();
    ASSERT_TRUE(Closes("UIGuideExtraWord"));
    EXPECT_EQ(sink->Count("tutorial_bonus_finish"), 1);
}

// --- Tile level replay pop-up ------------------------------------------------------------------------------------

struct FakeTile : TileApi::Absent {
    // Each entry attempt as level and heart check. Nothing really starts, so the pop-up stays in
    // front for the checks that follow.
    std::vector<std::pair<int, bool>> entered;
    void EnterLevel(int levelIndex, bool checkHeart) override { entered.emplace_back(levelIndex, checkHeart); }
};

// Replaces the tile activity with a recorder and the shop with a stub page, so that paying,
// entering and being sent to the shop can be told apart.
class ReplayPopupTest : public TutorialOverlaysTest {
protected:
    ReplayPopupTest() : stubs(false) {
        stubs.Add("LexoraShop", false, 50);
        // The fixture keeps its own share of the recorder, so the entries can still be read after
        // another tile activity is installed.
        tile = std::make_shared<FakeTile>();
        TileApi::Install(tile);
    }
    UIMapReplayPopup* OpenPopup(int coins, int levelIndex, int cost) {
        // Sets the balance instead of adding to it, so each opening starts from exactly this many
        // coins.
        Player().SyncPropFromFirebase(kCoinItemId, coins);
        return Opened<UIMapReplayPopup>(UIMapReplayPopup::kPageName, UIMapReplayPopupParam{levelIndex, cost});
    }
    int ShopOpenings() const {
        int n = 0;
        for (const auto& page : stubs.OpenedPages()) n += page.name == "LexoraShop" ? 1 : 0;
        return n;
    }

    PageStubs stubs;
    std::shared_ptr<FakeTile> tile;
};

// A balance equal to the price is enough: 300 coins against 300 leave 0. The false in the recorded
// entry is the heart check, left out since the replay is paid in coins.
TEST_F(ReplayPopupTest, ShowsThePriceAndPaysAnExactBalanceToEnterTheLevelWithoutTheHeartCheck) {
    UIMapReplayPopup* popup = OpenPopup(300, 4, 300);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->titleText->text(), "Replay Level");
    EXPECT_EQ(popup->describe->text(), "Play this level again for coins?");
    EXPECT_EQ(popup->confirmText->text(), "Play");
    EXPECT_EQ(popup->repeatPlayCost->text(), "300");
    popup->confirmBtn->Press();
    EXPECT_EQ(Player().GetBalance(), 0);
    EXPECT_EQ(tile->entered, (std::vector<std::pair<int, bool>>{{4, false}}));
    EXPECT_EQ(ShopOpenings(), 0);
    EXPECT_TRUE(popup->isOpen);
}

// The other side of the boundary: 299 is less than 300, so the shop opens, the level is not
// entered and the pop-up stays for another try.
TEST_F(ReplayPopupTest, OneCoinShortOpensTheShopAndDebitsNothing) {
    UIMapReplayPopup* popup = OpenPopup(299, 4, 300);
    ASSERT_TRUE(popup);
    popup->confirmBtn->Press();
    EXPECT_EQ(Player().GetBalance(), 299);
    EXPECT_TRUE(tile->entered.empty());
    EXPECT_EQ(ShopOpenings(), 1);
    EXPECT_TRUE(popup->isOpen);
}

TEST_F(ReplayPopupTest, ClosingCostsNothingAndNeitherDoesANegativePriceOrALevelThatCannotStart) {
    UIMapReplayPopup* popup = OpenPopup(100, 2, 50);
    ASSERT_TRUE(popup);
    popup->closeBtn->Press();
    ASSERT_TRUE(Closes(UIMapReplayPopup::kPageName));
    EXPECT_EQ(Player().GetBalance(), 100);
    EXPECT_TRUE(tile->entered.empty());

    // Any balance covers a price of -50, and debiting it would raise 100 coins to 150. The press
    // must therefore neither change the balance nor enter the level.
    popup = OpenPopup(100, 2, -50);
    ASSERT_TRUE(popup);
    popup->confirmBtn->Press();
    EXPECT_EQ(Player().GetBalance(), 100);
    EXPECT_TRUE(tile->entered.empty());

    // Without the tile activity no level can start: nothing is paid and no shop is offered.
    TileApi::Install(nullptr);
    // The refused press left the pop-up open, so it is closed before a new one is opened with
    // other values.
    popup->Close();
    ASSERT_TRUE(Closes(UIMapReplayPopup::kPageName));
    popup = OpenPopup(100, 2, 50);
    ASSERT_TRUE(popup);
    popup->confirmBtn->Press();
    // 100 coins cover the price of 50, so the missing activity alone stops the replay. Whether the
    // level can start has to be settled before the debit, or the coins would be gone for nothing.
    EXPECT_EQ(Player().GetBalance(), 100);
    EXPECT_EQ(ShopOpenings(), 0);
}

}  // namespace
}  // namespace lexora::testing

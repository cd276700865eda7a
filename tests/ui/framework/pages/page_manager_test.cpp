// The page stack: opening, reopening, covering and closing full pages and pop-ups, with the active list,
// the history, the cache, the top bar's place and the input-lock count after each step.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PagesFixture.h"
#include "home/UIHomePage.h"
#include "word/ui/UiGameSucceed.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/anim/Animator.h"
#include "ui/framework/messages/ToastType2.h"

namespace lexora::testing {
namespace {

struct Note {
    int id = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Note, id)
};

class PageManagerTest : public UiPagesTest {
protected:
    PageManagerTest() {
        Page("UIHomePage", true, true, 0, "1&0&1&1&1&0");
        Page("A", true, true, 0, "0&1&1");
        Page("B", true, true);
        Page("P", false, true, 0, "1&1");
        Page("Q", false, true);
        Page("R", false, true);
        Page("Cached", false, true, 0, "", -1, true);
        Page("NoBack", false, true, 0, "", -1, false, false);
        MakeUiRoot();
    }
    engine::GameObject* BarParent() const { return bar->gameObject()->Parent(); }
};

// A pop-up whose template sorts it draws above every page without a canvas of its own: a page opened over
// it (its reward page, the shop) is raised just above it, and only while such a page is open; a page with
// its own order keeps it.
TEST_F(PageManagerTest, APageOpenedOverASortedPageDrawsAboveIt) {
    auto sortedCanvas = [](PageBase* page, int order) {
        auto* canvas = page->gameObject()->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = order;
    };
    auto order = [](PageBase* page) {
        const auto* canvas = page ? page->gameObject()->GetComponent<engine::Canvas>() : nullptr;
        return canvas && canvas->overrideSorting ? canvas->sortingOrder : -1;
    };
    Open("A");
    Frames(1);
    EXPECT_EQ(order(Open("Q")), -1) << "nothing sorted is open";
    Frames(1);
    Active("Q")->Close();
    // A kept page sorted by its own canvas, below the pop-up's order.
    sortedCanvas(Open("Cached"), 5);
    Frames(1);
    Active("Cached")->Close();
    Frames(1);
    PageBase* p = Open("P");
    sortedCanvas(p, 30);
    Frames(1);
    EXPECT_EQ(order(Open("Q")), 31);
    Frames(1);
    EXPECT_EQ(order(Open("Cached")), 5) << "a template's own order holds";
    Frames(1);
    Active("Cached")->Close();
    Active("Q")->Close();
    Active("P")->Close();
    Frames(1);
    EXPECT_EQ(order(Open("Q")), -1) << "raised only while a sorted page is open";
    Frames(1);
    EXPECT_EQ(lock->LockTimes(), 0);
}

TEST_F(PageManagerTest, FullPageOverAScreenSavesItAndBringsItBack) {
    auto param = std::make_shared<Note>(Note{1});
    Open("A");
    Open("P", param);
    Frames(1);
    EXPECT_EQ(Active(), (Lines{"A", "P"}));
    EXPECT_EQ(BarParent(), Active("P")->gameObject());  // P shows the bar
    Take();

    Open("B");
    EXPECT_EQ(Take(), (Lines{"B.OnAwake",
                             "P.UnregisterEvents", "P.OnBeginClose", "event BeginClose P", "P.OnBeginHide(true)",
                             "P.OnHided", "P.OnClosed", "event Closed P",
                             "A.UnregisterEvents", "A.OnBeginClose", "event BeginClose A", "A.OnBeginHide(true)",
                             "A.OnHided", "A.OnClosed", "event Closed A",
                             "B.OnBeginOpen(false)", "event BeginOpen B", "B.RegisterEvents", "B.OnBeginShow(true)",
                             "B.OnShowed", "B.OnOpened(false)", "event Opened B"}));
    EXPECT_EQ(Active(), (Lines{"B"}));
    EXPECT_EQ(History(), (Lines{"P", "A*"}));
    EXPECT_EQ(BarParent(), root);  // back under the manager, not into another page
    EXPECT_EQ(lock->LockTimes(), 0);
    Frames(1);
    EXPECT_EQ(manager->hiddenPageRoot->ChildCount(), 0u);  // closed pages that are not cached are gone

    param->id = 2;  // the entry keeps the object itself
    Active("B")->Close();
    EXPECT_EQ(Take(), (Lines{"B.UnregisterEvents", "B.OnBeginClose", "event BeginClose B", "B.OnBeginHide(true)",
                             "B.OnHided", "B.OnClosed", "event Closed B",
                             "A.OnAwake", "A.OnBeginOpen(true)", "event BeginOpen A", "A.RegisterEvents",
                             "A.OnBeginShow(true)", "A.OnShowed", "A.OnOpened(true)", "event Opened A",
                             "P.OnAwake", "P.OnBeginOpen(true)", "event BeginOpen P", "P.RegisterEvents",
                             "P.OnBeginShow(false)", "P.OnShowed", "P.OnOpened(true)", "event Opened P"}));
    EXPECT_EQ(Active(), (Lines{"A", "P"}));
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(Active("P")->pageParam.As<Note>()->id, 2);
    EXPECT_EQ(manager->CurrentPage(), Active("P"));
    EXPECT_EQ(BarParent(), Active("P")->gameObject());
    EXPECT_TRUE(bar->settingShown && bar->backShown && !bar->shopShown);  // P's flags, set last
    EXPECT_EQ(lock->LockTimes(), 0);
}

TEST_F(PageManagerTest, PopupWithoutAFullPageStandsAlone) {
    Open("Q");
    EXPECT_EQ(Active(), (Lines{"Q"}));
    EXPECT_EQ(manager->GetCurrentFullPage(), nullptr);
    EXPECT_FALSE(manager->PopTaskRunning());
    // Closing the only page when it is a pop-up leaves it open.
    LogCapture log;
    Active("Q")->Close();
    EXPECT_TRUE(log.Contains("After the cover page closed there is no active page"));
    EXPECT_EQ(Active(), (Lines{"Q"}));
    EXPECT_TRUE(Active("Q")->isOpen);
}

TEST_F(PageManagerTest, ReopeningAPopupMovesItUpAndAFullPageDropsItsPopups) {
    Open("A");
    Open("P", Note{1});
    Open("Q");
    Take();
    RecordingPage* p = Active("P");
    EXPECT_EQ(Open("P", Note{5}), p);
    EXPECT_EQ(Take(), (Lines{"P.OnReopen"}));  // no page events
    EXPECT_EQ(Active(), (Lines{"A", "Q", "P"}));
    EXPECT_EQ(p->pageParam.As<Note>()->id, 5);
    EXPECT_EQ(manager->CurrentPage(), p);
    EXPECT_EQ(p->gameObject()->SiblingIndex(), static_cast<int>(p->gameObject()->Parent()->ChildCount()) - 1);

    Open("A");
    Lines lines = Take();
    EXPECT_EQ(lines.front(), "Q.UnregisterEvents");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Q.OnBeginHide(false)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "P.OnBeginHide(false)"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "A.OnReopen"), lines.end());
    EXPECT_EQ(Active(), (Lines{"A"}));
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(manager->CurrentPage(), Active("A"));
}

TEST_F(PageManagerTest, ClosingTheMiddlePopupClosesTheOneAboveWithoutAnimation) {
    Open("A");
    Open("P");
    Open("Q");
    Open("R");
    Take();
    Active("Q")->Close();
    EXPECT_EQ(Take(), (Lines{"R.UnregisterEvents", "R.OnBeginClose", "event BeginClose R", "R.OnBeginHide(false)",
                             "R.OnHided", "R.OnClosed", "event Closed R", "P.OnCoverPageRemove(Q)",
                             "Q.UnregisterEvents", "Q.OnBeginClose", "event BeginClose Q", "Q.OnBeginHide(true)",
                             "Q.OnHided", "Q.OnClosed", "event Closed Q"}));
    EXPECT_EQ(Active(), (Lines{"A", "P"}));
    EXPECT_EQ(manager->CurrentPage(), Active("P"));
    EXPECT_TRUE(History().empty());  // closing pop-ups never touches it
    EXPECT_EQ(manager->GetCoverPage(Active("A")), (std::vector<PageBase*>{Active("P")}));
    EXPECT_TRUE(manager->GetCoverPage(nullptr).empty());
}

TEST_F(PageManagerTest, CoveringAPopupCallsItsHookAndTheBarGoesBackToTheManager) {
    Open("A");
    Open("P");
    EXPECT_EQ(BarParent(), Active("P")->gameObject());
    Take();
    Open("Q");
    EXPECT_EQ(Take().at(1), "P.OnCoveredByOtherPage");  // after Q's creation hook
    EXPECT_EQ(BarParent(), Active("P")->gameObject());  // Q leaves the bar alone
    Active("Q")->Close();
    Active("P")->Close();
    EXPECT_EQ(Active(), (Lines{"A"}));
    EXPECT_EQ(BarParent(), root);
}

TEST_F(PageManagerTest, EmptyHistoryFallsBackToTheHomePage) {
    Open("A");
    LogCapture log;
    Active("A")->Close();
    EXPECT_TRUE(log.Contains("History wrong! Prepage is not full page?"));
    EXPECT_EQ(Active(), (Lines{"UIHomePage"}));
    EXPECT_TRUE(bar->settingShown && bar->shopShown && bar->mapShown && bar->infoShown && !bar->backShown);
}

TEST_F(PageManagerTest, PopupsThatDoNotWantToComeBackOrCannotBeMadeAreSkipped) {
    Open("A");
    Open("NoBack");
    Open("P");
    Open("B");
    EXPECT_EQ(History(), (Lines{"P", "NoBack", "A*"}));
    // P's row is gone before B closes.
    ASSERT_TRUE(db->Exec("DELETE FROM UISystemConfig WHERE Name = 'P'"));
    LogCapture log;
    Active("B")->Close();
    EXPECT_EQ(Active(), (Lines{"A"}));
    EXPECT_TRUE(History().empty());
    EXPECT_TRUE(log.Contains("the page P of the history cannot be made, skipped"));
    EXPECT_TRUE(log.Contains("Cannot load 'UiLayerConfig' named P"));
    Frames(1);
    EXPECT_EQ(manager->hiddenPageRoot->ChildCount(), 0u);  // the made but unwanted NoBack is not left behind
}

TEST_F(PageManagerTest, AFullPageOfTheHistoryThatCannotBeMadeGoesBackFurther) {
    Open("UIHomePage");
    Open("A");
    Open("P");
    Open("B");
    EXPECT_EQ(History(), (Lines{"UIHomePage*", "P", "A*"}));
    ASSERT_TRUE(db->Exec("DELETE FROM UISystemConfig WHERE Name = 'A'"));
    LogCapture log;
    Active("B")->Close();
    EXPECT_TRUE(log.Contains("the page A of the history cannot be made, skipped"));
    EXPECT_FALSE(log.Contains("History wrong!"));
    EXPECT_EQ(Active(), (Lines{"UIHomePage"}));
    EXPECT_TRUE(History().empty());
}

TEST_F(PageManagerTest, CachedPagesAreKeptUnderTheHiddenRootAndReused) {
    Open("A");
    RecordingPage* cached = Open("Cached");
    EXPECT_EQ(manager->CachedPage("Cached"), cached);
    cached->Close();
    Frames(1);
    ASSERT_TRUE(engine::Handle<RecordingPage>(cached));
    EXPECT_EQ(cached->gameObject()->Parent(), manager->hiddenPageRoot.Get());
    EXPECT_FALSE(cached->isOpen);
    EXPECT_EQ(Open("Cached"), cached);
    EXPECT_EQ(cached->awakeCount, 1);
    EXPECT_EQ(cached->gameObject()->Parent(), manager->pageRoot.Get());
    EXPECT_EQ(manager->CachedPageCount(), 1u);
}

TEST_F(PageManagerTest, BackToHomeClearsTheHistoryAndCloseAndRemoveCutsIt) {
    Open("UIHomePage");
    Open("P");
    Open("A");
    Open("Q");
    Open("B");
    EXPECT_EQ(History(), (Lines{"P", "UIHomePage*", "Q", "A*"}));
    manager->CloseAndRemoveFromHistory("Q");
    EXPECT_EQ(History(), (Lines{"P", "UIHomePage*"}));
    Open("A");
    Open("Q");
    Open("B");
    EXPECT_EQ(History(), (Lines{"P", "UIHomePage*", "B*", "Q", "A*"}));
    // A full-page entry goes with every newer entry and its own pop-ups.
    manager->CloseAndRemoveFromHistory("UIHomePage");
    EXPECT_TRUE(History().empty());
    Open("A");
    Open("B");
    manager->CloseAndRemoveFromHistory("NotThere");
    EXPECT_EQ(History(), (Lines{"B*", "A*"}));
    manager->CloseAndRemoveFromHistory("B");  // open: closed as well
    EXPECT_EQ(Active(), (Lines{"A"}));
    EXPECT_TRUE(History().empty());
    Open("B");
    manager->BackToHomeUI();
    EXPECT_EQ(Active(), (Lines{"UIHomePage"}));
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(lock->LockTimes(), 0);
}

TEST_F(PageManagerTest, QueriesHideShowAndUninit) {
    EXPECT_EQ(manager->GetCurrentUIName(), "");
    Open("A");
    Open("P");
    EXPECT_EQ(manager->GetCurrentUIName(), "P");
    EXPECT_TRUE(manager->CheckPageIsOpen("A"));
    EXPECT_FALSE(manager->CheckPageIsOpen("B"));
    EXPECT_EQ(manager->ActivePageCount(), 2);
    EXPECT_EQ(manager->GetGameMenuGuidePos("UIGuideHint"), engine::Vec3());
    EXPECT_EQ(manager->GetGuidePos("UIGuideAchievement"), engine::Vec3());  // no home page in the scene
    auto* home = engine::GameObject::Create("Home")->AddComponent<UIHomePage>();
    home->achivimentRoot = engine::GameObject::Create("Achievement");
    home->achivimentRoot->SetPosition(engine::Vec3(10, 20, 0));
    EXPECT_EQ(manager->GetGuidePos("UIGuideAchievement"), engine::Vec3(10, 20, 0));
    EXPECT_EQ(manager->GetGuidePos("UIGuideHint"), engine::Vec3());
    auto* succeed = engine::GameObject::Create("Succeed")->AddComponent<UiGameSucceed>();
    succeed->miningEntry = home->achivimentRoot;
    EXPECT_EQ(manager->GetSucceedGuidePos("UIMiningStartGuide"), engine::Vec3(10, 20, 0));
    Frames(1);
    EXPECT_EQ(manager->GetUIWidth(), 720);
    EXPECT_EQ(manager->GetUIHeight(), 1280);
    Take();
    manager->HideUI(true);
    EXPECT_EQ(Take(), (Lines{"P.OnBeginHide(false)", "P.OnHided", "A.OnBeginHide(true)", "A.OnHided"}));
    manager->ShowUI();
    EXPECT_EQ(Take(), (Lines{"A.OnBeginShow(true)", "A.OnShowed", "P.OnBeginShow(false)", "P.OnShowed"}));
    EXPECT_EQ(Active(), (Lines{"A", "P"}));
    Open("Cached");
    manager->Uninit();
    Frames(2);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(manager->ActivePageCount(), 0);
    EXPECT_EQ(manager->CachedPageCount(), 0u);
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(manager->hiddenPageRoot->ChildCount(), 0u);
    EXPECT_EQ(lock->LockTimes(), 0);
}

}  // namespace
}  // namespace lexora::testing

namespace lexora::testing {
namespace {

// The reference order with animations: the closes of P and A and the open of B start in that order and
// run side by side; each page's closed or opened hooks follow when its own animation ends.
TEST_F(UiPagesTest, AnimatedFullPageOverAScreenAndBackRecordsEveryHookInOrder) {
    AnimatedPage("A", true, true, 0.4f, 0.2f);
    AnimatedPage("P", false, true, 0.3f, 0.1f, -1, "1&1");
    AnimatedPage("B", true, true, 0.5f, 0.3f);
    MakeUiRoot();
    auto param = std::make_shared<Note>(Note{7});
    Open("A");
    Frames(30);
    Open("P", param);
    Frames(30);
    ASSERT_EQ(Active(), (Lines{"A", "P"}));
    Take();

    Open("B");
    EXPECT_EQ(Take(), (Lines{"B.OnAwake",
                             "P.UnregisterEvents", "P.OnBeginClose", "event BeginClose P", "P.OnBeginHide(true)",
                             "A.UnregisterEvents", "A.OnBeginClose", "event BeginClose A", "A.OnBeginHide(true)",
                             "B.OnBeginOpen(false)", "event BeginOpen B", "B.RegisterEvents", "B.OnBeginShow(true)"}));
    EXPECT_EQ(Active(), (Lines{"B"}));
    EXPECT_EQ(History(), (Lines{"P", "A*"}));
    EXPECT_EQ(lock->LockTimes(), 4);  // the locked task, B's open, P's and A's closes
    Frames(7);                        // 0.117 s
    EXPECT_EQ(Take(), (Lines{"P.OnHided", "P.OnClosed", "event Closed P"}));
    EXPECT_EQ(bar->gameObject()->Parent(), root);  // P gave the bar back to the manager
    Frames(6);                                      // 0.217 s
    EXPECT_EQ(Take(), (Lines{"A.OnHided", "A.OnClosed", "event Closed A"}));
    EXPECT_EQ(lock->LockTimes(), 2);
    Frames(18);  // 0.517 s
    EXPECT_EQ(Take(), (Lines{"B.OnShowed", "B.OnOpened(false)", "event Opened B"}));
    EXPECT_EQ(lock->LockTimes(), 0);

    Active("B")->Close();
    EXPECT_EQ(Take(), (Lines{"B.UnregisterEvents", "B.OnBeginClose", "event BeginClose B", "B.OnBeginHide(true)",
                             "A.OnAwake", "A.OnBeginOpen(true)", "event BeginOpen A", "A.RegisterEvents",
                             "A.OnBeginShow(true)"}));
    EXPECT_EQ(Active(), (Lines{"A"}));
    EXPECT_EQ(History(), (Lines{"P"}));  // P waits for A to finish opening
    Frames(19);                                // 0.317 s
    EXPECT_EQ(Take(), (Lines{"B.OnHided", "B.OnClosed", "event Closed B"}));
    Frames(6);  // 0.417 s: A is open, then P comes back at once, without animation
    EXPECT_EQ(Take(), (Lines{"A.OnShowed", "A.OnOpened(true)", "event Opened A",
                             "P.OnAwake", "P.OnBeginOpen(true)", "event BeginOpen P", "P.RegisterEvents",
                             "P.OnBeginShow(false)", "P.OnShowed", "P.OnOpened(true)", "event Opened P"}));
    EXPECT_EQ(Active(), (Lines{"A", "P"}));
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(Active("P")->pageParam.As<Note>(), param.get());
    EXPECT_EQ(bar->gameObject()->Parent(), Active("P")->gameObject());
    EXPECT_EQ(lock->LockTimes(), 0);
}

}  // namespace
}  // namespace lexora::testing

namespace lexora::testing {
namespace {

TEST_F(UiPagesTest, CoinFlyRunsTheWindZoneTheEffectAndTheTemporaryShopButton) {
    MakeUiRoot();
    int refreshes = 0;
    EventDispatcher::AddEventListener(EventKey::E_RefreshGoldCount, Callback<>::Make([&] { ++refreshes; }));
    engine::GameObject* wind = bar->windZone.Get();
    ASSERT_NE(wind, nullptr);
    bar->SetShopButtonActive(false);

    manager->FlyGold(engine::Vec3(100, 200, 0), 30, PropFrom::Shop, false, false);
    EXPECT_TRUE(wind->ActiveSelf());
    engine::GameObject* effect = bar->gameObject()->FindChild("Taril_wind");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->Position().x, 100, 1e-3);
    EXPECT_FLOAT_EQ(effect->FindChild("coin")->GetComponent<engine::ParticleSystem>()->startLifetime, 0.9f);
    Frames(37);  // 0.617 s
    EXPECT_EQ(refreshes, 1);
    Frames(18);  // 0.917 s: a 0.9 s flight lands at once
    EXPECT_FALSE(wind->ActiveSelf());
    EXPECT_TRUE(bar->GetShopButtonActive());  // shown for the moment
    EXPECT_FALSE(bar->goldBg->ActiveSelf());
    Frames(60);  // 1.917 s
    EXPECT_FALSE(bar->GetShopButtonActive());

    // A bonus-word flight lasts 1.5 s; with the shop button shown it only waits for the landing.
    bar->SetShopButtonActive(true);
    manager->FlyGold(engine::Vec3(), 5, PropFrom::ExtraWord, false, true);
    Frames(80);  // 1.333 s
    EXPECT_TRUE(wind->ActiveSelf());
    Frames(6);  // 1.433 s
    EXPECT_FALSE(wind->ActiveSelf());
    EXPECT_EQ(refreshes, 2);
}

// A second flight that shows the shop button while the first one's fade-out runs keeps the counter's
// parts hidden: they come back only when a fade-out ends.
TEST_F(UiPagesTest, OverlappingCoinFliesKeepTheCounterPartsHiddenUntilTheLastFadeOutEnds) {
    MakeUiRoot();
    bar->SetShopButtonActive(false);
    manager->FlyGold(engine::Vec3(), 1, PropFrom::Shop, false, false);
    Frames(63);  // 1.05 s
    manager->FlyGold(engine::Vec3(), 1, PropFrom::Shop, false, false);
    Frames(77);  // 2.333 s: the first fade-out was cut short at 1.95 s
    EXPECT_FALSE(bar->goldBg->ActiveSelf());
    Frames(64);  // 3.4 s: the second fade-out (1.9 s after it began, 0.416 s long) ended
    EXPECT_TRUE(bar->goldBg->ActiveSelf());
    EXPECT_FALSE(bar->GetShopButtonActive());
}

TEST_F(UiPagesTest, ToastLineStaysOneAndAHalfSecondsFromTheLatestToast) {
    MakeUiRoot();
    auto* animator = bar->toast->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    manager->ShowToast(1, "x");
    EXPECT_TRUE(animator->GetBool("on"));
    EXPECT_FLOAT_EQ(bar->toastText->gameObject()->LocalScale().x, 1.0f);
    Frames(60);
    manager->ShowToast(2, "y");
    Frames(60);
    EXPECT_TRUE(animator->GetBool("on"));
    Frames(32);
    EXPECT_FALSE(animator->GetBool("on"));
}

TEST_F(UiPagesTest, SecondToastPanelReplacesTheLineForFourSecondsAndKeepsItsIcon) {
    MakeUiRoot();
    engine::GameObject* line = bar->toastText->gameObject();
    ToastType2* panel = bar->toastType2.Get();
    ASSERT_NE(panel, nullptr);
    auto* animator = bar->toast->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    engine::GameObject* iconRoot = panel->iconRoot->gameObject();

    engine::GameObject* icon = engine::CreateUINode("Badge");
    bar->ShowToast2(50003, 50004, "Title", icon, {});
    EXPECT_EQ(icon->Parent(), iconRoot);
    EXPECT_FLOAT_EQ(panel->gameObject()->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(line->LocalScale().x, 0.0f);
    EXPECT_TRUE(animator->GetBool("on"));
    Frames(230);
    EXPECT_TRUE(animator->GetBool("on"));
    Frames(12);  // 4 s
    EXPECT_FALSE(animator->GetBool("on"));

    // No icon keeps the last one; a plain toast takes the place back and cancels the panel's timer.
    bar->ShowToast2(50005, 50004, "Title", nullptr, {"x", "50%"});
    EXPECT_EQ(iconRoot->ChildCount(), 1u);
    EXPECT_EQ(iconRoot->Children()[0], icon);
    bar->ShowToast(1, "x");
    EXPECT_FLOAT_EQ(line->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel->gameObject()->LocalScale().x, 0.0f);
    Frames(80);  // 1.33 s: the line's 1.5 s decide, not the panel's 4 s
    EXPECT_TRUE(animator->GetBool("on"));
    Frames(12);
    EXPECT_FALSE(animator->GetBool("on"));
}

}  // namespace
}  // namespace lexora::testing

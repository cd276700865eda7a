// The info page's sub-tab framework and tab row: which rows are offered (the CanShowSubtubPage truth
// table and its order of questions), the first tab, the separators, the lock overlay, the sub-pages'
// lifecycle (loaded once, hidden not destroyed, the old tab closed before the new one opens), refused
// template paths and templates without a sub-page.
#include <gtest/gtest.h>

#include "InfoFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/info/InfoTabs.h"
#include "ui/framework/widgets/ToggleExtend.h"

namespace lexora::testing {
namespace {

using infotabs::Candidate;

// ChooseFirstTab returns an index into the offered list, not a function id, and -1 when no tab may
// open by itself.
TEST(InfoTabsTest, TheFirstTabIsTheRunningOneWithTheLowestPriorityElseTheFirstAlwaysShown) {
    struct Case {
        std::vector<Candidate> offered;
        int expected;
        const char* why;
    };
    // A candidate's fields are always-shown, running and PrivateShow, in that order. PrivateShow
    // ranks running tabs only: in the fourth case nothing runs, so index 1 with priority 5 wins
    // over index 2 with priority 2 because it comes first.
    const Case cases[] = {
        {{{true, false, 1}, {false, true, 2}}, 1, "a running tab beats the always-shown one"},
        {{{true, true, 3}, {false, true, 2}}, 1, "the lowest PrivateShow among running tabs"},
        {{{false, true, 2}, {true, true, 2}}, 0, "equal priorities keep row order"},
        {{{false, false, 1}, {true, false, 5}, {true, false, 2}}, 1, "none running: the first always-shown in row order"},
        {{{false, false, 1}}, -1, "none running, none always shown"},
        {{}, -1, "nothing offered"},
    };
    for (const Case& c : cases) EXPECT_EQ(infotabs::ChooseFirstTab(c.offered), c.expected) << c.why;
}

// Each tab is given as its centre and width, followed by the spacing. left and right hold, for
// each tab, the index of the separator on that side, or -1 at the ends of the row.
TEST(InfoTabsTest, NTabsGetNMinusOneSeparatorsBoundLeftAndRight) {
    const infotabs::Separators none = infotabs::LayOutSeparators({{0, 200}}, 24);
    EXPECT_TRUE(none.x.empty());
    EXPECT_EQ(none.left, std::vector<int>{-1});
    EXPECT_EQ(none.right, std::vector<int>{-1});
    EXPECT_TRUE(infotabs::LayOutSeparators({}, 24).x.empty());

    const infotabs::Separators two = infotabs::LayOutSeparators({{-112, 200}, {112, 200}}, 24);
    ASSERT_EQ(two.x.size(), 1u);
    // This comes to 0, the middle of the gap: the first tab ends at -12 and the second begins at
    // 12.
    EXPECT_FLOAT_EQ(two.x[0], -112 + 12 + 100) << "half the spacing plus half the first tab's width";
    EXPECT_EQ(two.left, (std::vector<int>{-1, 0}));
    EXPECT_EQ(two.right, (std::vector<int>{0, -1}));

    const infotabs::Separators four = infotabs::LayOutSeparators({{0, 100}, {130, 120}, {270, 100}, {400, 100}}, 30);
    ASSERT_EQ(four.x.size(), 3u);
    // This gives 205, halfway between the second tab's right edge at 190 and the third tab's left
    // edge at 220. The tabs differ in width, so the tab's own width has to be used.
    EXPECT_FLOAT_EQ(four.x[1], 130 + 15 + 60);
    EXPECT_EQ(four.left, (std::vector<int>{-1, 0, 1, 2}));
    EXPECT_EQ(four.right, (std::vector<int>{0, 1, 2, -1}));
}

// Segments of letters, digits, underscores and hyphens, joined by single slashes, pass. A dot is
// refused wherever it stands, which rules out "." and ".." segments as well as file extensions.
TEST(InfoTabsTest, OnlyPlainRelativeTemplatePathsAreLoaded) {
    for (const char* ok : {"UI/Info/BadgeCasePage", "UI/Test/Fake_Sub-Page2", "Page"}) EXPECT_TRUE(InfoSubtubDataBase::IsSafeTemplatePath(ok)) << ok;
    for (const char* bad : {"", "/etc/passwd", "UI/../../secret", "..", "UI/./Page", "UI//Page", "UI/Page/", "UI\\Page", "C:/Page",
                            "UI/Pa ge", "UI/Info/Page.json"}) {
        EXPECT_FALSE(InfoSubtubDataBase::IsSafeTemplatePath(bad)) << bad;
    }
}

class InfoFrameworkTest : public InfoTest {};

// Each case makes a fresh data object and checks both the answer and how often the collected
// question was asked. The count shows the order: always-shown, ShowToggle and the level are
// settled first, and collected is asked only if they leave the answer open.
TEST_F(InfoFrameworkTest, TheRowsOfferedFollowTheTruthTableAskingInOrder) {
    FakeTabs({25});
    Player().CurrentLevel = 40030;  // past the butterfly's unlock (40022)
    struct Case {
        int always, showToggle, level;
        bool collected, offered;
        int asked;  // times the collected question was asked
        const char* why;
    };
    // Columns: AlwaysShow, ShowToggle, player level, collected, offered, times asked. Level 40000
    // is below the unlock level 40022 and 40030 is past it.
    const Case cases[] = {
        {1, 0, 40000, false, true, 0, "always shown: locked and with nothing collected"},
        {0, 0, 40030, true, false, 0, "neither switch: never, nothing asked"},
        {0, 1, 40000, true, false, 0, "locked: the collected question is not asked"},
        {0, 1, 40030, false, false, 1, "unlocked without anything collected"},
        {0, 1, 40030, true, true, 1, "unlocked and collected"},
    };
    for (const Case& c : cases) {
        Player().CurrentLevel = c.level;
        FakeSubtubData::collected[25] = c.collected;
        // The counter is static and shared by all fake tabs, so it has to restart for each case.
        FakeSubtubData::collectedAsked = 0;
        auto row = std::make_shared<InfoSubtubConfig>(3, 25, c.always, c.showToggle, 3, 74103, "UI/Test/FakeSubPage");
        std::unique_ptr<InfoSubtubDataBase> data = InfoPageFactory::CreatePageComponent(row);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->CanShowSubtubPage(), c.offered) << c.why;
        EXPECT_EQ(FakeSubtubData::collectedAsked, c.asked) << c.why;
        // The row carries neither the unlock level nor the name text. Both come from the packaged
        // data and stay the same whether or not the tab is offered.
        EXPECT_EQ(data->unlockLevel, 40022);
        EXPECT_EQ(data->toggleName, "Butterflies");
        EXPECT_EQ(data->toggleOrder, 3);
    }
    // Function ids without a tab kind make no data object: a function without a tab, an unknown id.
    for (int event : {33, 99}) {
        // The factory returns null here although the row itself is well formed, so callers must
        // check the result before using it.
        EXPECT_FALSE(InfoPageFactory::CreatePageComponent(std::make_shared<InfoSubtubConfig>(1, event, 1, 1, 1, 74101, "UI/Test/FakeSubPage")));
    }
    EXPECT_TRUE(InfoPageFactory::CreatePageComponent(10)) << "the badge tab from its function id's row";
    EXPECT_TRUE(InfoPageFactory::CreatePageComponent(29)) << "the portrait tab from its function id's row";
    EXPECT_FALSE(InfoPageFactory::CreatePageComponent(99));
    EXPECT_EQ(InfoSubtubConfig(1, 10, 1, 1, 1, 74101, "UI/Info/BadgeCasePage").ToString(),
              "InfoSubtubConfig : ID = 1, EventID = 10, AlwaysShow = 1, ShowToggle = 1, PrivateShow = 1, ToggleNameID = 74101, "
              "PrefabPath = UI/Info/BadgeCasePage");
}

// Walks one sub-page through load, a repeated open, a close without hiding, a close with hiding,
// and a reopening after the level is reached.
TEST_F(InfoFrameworkTest, ASubPageIsInitialisedOnceHiddenNotDestroyedAndLockedBelowItsLevel) {
    FakeTabs({25});
    Player().CurrentLevel = 40000;
    auto data = InfoPageFactory::CreatePageComponent(std::make_shared<InfoSubtubConfig>(3, 25, 1, 1, 3, 74103, "UI/Test/FakeSubPage"));
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    ASSERT_TRUE(data->LoadPage(parent));
    auto* page = dynamic_cast<FakeSubPage*>(data->page());
    ASSERT_TRUE(page);
    // The page wakes during LoadPage, before the first open, so its lock widgets are already found
    // when OnBeginOpen needs them.
    EXPECT_EQ(page->awakes, 1);
    page->OnBeginOpen(false);
    page->OnBeginOpen(false);
    EXPECT_EQ(page->awakes, 1) << "initialised once";
    EXPECT_TRUE(page->PageIsOpen);
    EXPECT_TRUE(page->lockMask->gameObject()->ActiveSelf()) << "locked below level 40022";
    // Level id 40022 is shown to the player as 23; the raw id must not reach the text.
    EXPECT_EQ(page->lockText->text(), "Unlocks at level 23") << "the level's displayed number";
    engine::CanvasGroup* group = page->canvasGroup.Get();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->alpha, 1);

    InfoJournal().clear();
    page->OnBeginClose(false);
    EXPECT_FALSE(page->PageIsOpen);
    EXPECT_EQ(group->alpha, 1) << "without hiding the page stays visible";
    page->OnBeginClose(true);
    // Closing with hide = false leaves OnClosed to the caller. With hide = true the base class
    // runs OnClosed itself, and the fake notes its own hook before calling the base, which fixes
    // this order.
    EXPECT_EQ(InfoJournal(), (std::vector<std::string>{"25.OnBeginClose(false)", "25.OnBeginClose(true)", "25.OnClosed"}));
    // Hiding works through the canvas group: alpha 0 makes the page invisible and blocksRaycasts =
    // false keeps it from catching taps meant for the tab now on top.
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_TRUE(page->gameObject()->ActiveSelf()) << "hidden, still active";

    // The lock is worked out again on each open, so the same page object unlocks without being
    // reloaded. Reaching exactly 40022 is enough.
    Player().CurrentLevel = 40022;
    page->OnBeginOpen(false);
    EXPECT_FALSE(page->lockMask->gameObject()->ActiveSelf());
    EXPECT_FALSE(page->lockText->gameObject()->ActiveSelf());
}

// Each failure must leave page() null as well as return false, so no half-loaded sub-page stays on
// the data object.
TEST_F(InfoFrameworkTest, RefusedPathsAndTemplatesWithoutASubPageLoadNothing) {
    FakeTabs({25});
    LogCapture log;
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // The first path would lead to a real template once its ".." was resolved, so only the path
    // check can refuse it. The second names no template. The third loads, but its root carries
    // just an Image and no sub-page component.
    for (const char* path : {"UI/../UI/Test/FakeSubPage", "UI/Test/Missing", "UI/Test/NoSubPage"}) {
        auto data = InfoPageFactory::CreatePageComponent(std::make_shared<InfoSubtubConfig>(3, 25, 1, 1, 3, 74103, path));
        EXPECT_FALSE(data->LoadPage(parent)) << path;
        EXPECT_FALSE(data->page()) << path;
    }
    EXPECT_TRUE(log.Contains("Load UI/../UI/Test/FakeSubPage fail !!!!!!!!!!!!!"));
    EXPECT_TRUE(log.Contains("Load UI/Test/Missing fail !!!!!!!!!!!!!"));
    EXPECT_TRUE(log.Contains("UI/Test/NoSubPage"));
}

class InfoPageTest : public InfoTest {};

// Follows the journal through a first opening, two tab switches, a close and reopen, and an
// opening after the running features have ended.
TEST_F(InfoPageTest, ARunningTabOpensFirstAndASwitchClosesTheOldSubPageBeforeOpeningTheNew) {
    FakeTabs({10, 25});
    // Function 33 has the lowest PrivateShow and is always shown, yet it must not affect the
    // choice because no tab kind is registered for it.
    Rows("(1, 10, 1, 1, 5, 74101, 'UI/Test/FakeSubPage'), (3, 25, 0, 1, 2, 74103, 'UI/Test/FakeSubPage'), "
         "(2, 33, 1, 1, 1, 74104, 'UI/Test/FakeSubPage')");
    Player().CurrentLevel = 40030;
    FakeSubtubData::running = {{10, true}, {25, true}};
    // Tab 25 is not always shown, so it needs both the level and something collected to be
    // offered. Tab 10 is always shown and needs neither.
    FakeSubtubData::collected = {{25, true}};
    UIInfoNew* info = MakeInfoPage();
    ASSERT_TRUE(info);
    ASSERT_EQ(info->subtubs().size(), 2u) << "function 33 has no tab kind";
    info->OnBeginOpen(false);
    info->OnOpened(false);
    EXPECT_EQ(info->showingPage()->config->EventID, 25) << "running with the lower PrivateShow";
    // Nothing from tab 10 appears here: a sub-page is loaded when its tab is first chosen, not
    // when the info page opens.
    EXPECT_EQ(InfoJournal(), (std::vector<std::string>{"25.OnAwake", "25.OnBeginOpen(false)", "25.OnOpened(false)"}))
        << "the tab handler does not open it a second time";
    ASSERT_EQ(info->clapBoards().size(), 1u);
    EXPECT_FALSE(info->clapBoards()[0]->gameObject()->ActiveSelf()) << "the separator beside the selected tab hides";
    // The tab's index follows the row's ID, 1 and 3, and not PrivateShow, which is 5 and 2.
    EXPECT_EQ(info->subtubs()[0].tab->index, 1);
    EXPECT_EQ(info->subtubs()[1].tab->index, 3);

    InfoJournal().clear();
    // SelectTab takes the function id. The old page is closed with hide = true, so it is out of
    // sight before the new one opens.
    ASSERT_TRUE(info->SelectTab(10));
    EXPECT_EQ(InfoJournal(), (std::vector<std::string>{"25.OnBeginClose(true)", "25.OnClosed", "10.OnAwake", "10.OnBeginOpen(false)",
                                                       "10.OnOpened(false)"}));
    InfoJournal().clear();
    ASSERT_TRUE(info->SelectTab(25));
    // Tab 25 has no OnAwake this time, because its page was kept when it was hidden.
    EXPECT_EQ(InfoJournal(), (std::vector<std::string>{"10.OnBeginClose(true)", "10.OnClosed", "25.OnBeginOpen(false)", "25.OnOpened(false)"}));
    EXPECT_EQ(info->activityPages().size(), 2u) << "each loaded once";

    // Closing, then opening again with the same tab chosen: begin-open again, no second opened from the tab.
    InfoJournal().clear();
    info->OnBeginClose();
    info->OnClosed();
    info->OnBeginOpen(true);
    // The info page closes its sub-page without hiding it and then passes on its own OnClosed. The
    // back flag reaches the sub-page unchanged. OnOpened is missing because the test does not call
    // it on the info page.
    EXPECT_EQ(InfoJournal(), (std::vector<std::string>{"25.OnBeginClose(false)", "25.OnClosed", "25.OnBeginOpen(true)"}));

    // Nothing running any more: the first always-shown tab opens; the old one closes first.
    FakeSubtubData::running.clear();
    info->OnBeginClose();
    info->OnClosed();
    // Cleared after the close, so what follows comes from the new opening alone. The previous
    // close left page 25 visible, which is why OnBeginOpen has to close it again with hide = true
    // before showing page 10.
    InfoJournal().clear();
    info->OnBeginOpen(false);
    EXPECT_EQ(info->showingPage()->config->EventID, 10);
    EXPECT_EQ(InfoJournal(), (std::vector<std::string>{"25.OnBeginClose(true)", "25.OnClosed", "10.OnBeginOpen(false)"}));
}

// The row for a feature that does not qualify still has its entry in subtubs(), with a null tab.
// Each opening asks again and fills in the tabs that now qualify.
TEST_F(InfoPageTest, AFeatureThatStartsQualifyingGetsItsTabAtItsPlaceOnTheNextOpening) {
    FakeTabs({10, 25});
    Rows("(1, 10, 1, 1, 5, 74101, 'UI/Test/FakeSubPage'), (3, 25, 0, 1, 2, 74103, 'UI/Test/FakeSubPage')");
    Player().CurrentLevel = 40030;
    UIInfoNew* info = MakeInfoPage();
    info->OnBeginOpen(false);
    EXPECT_TRUE(info->subtubs()[0].tab);
    EXPECT_FALSE(info->subtubs()[1].tab) << "nothing collected yet";
    EXPECT_FALSE(info->clapBoards()[0]->gameObject()->ActiveSelf()) << "one tab: no separator";
    info->OnBeginClose();
    info->OnClosed();

    FakeSubtubData::collected = {{25, true}};
    info->OnBeginOpen(false);
    ASSERT_TRUE(info->subtubs()[1].tab);
    // The new tab must be placed by row order and not merely appended; the separators are bound
    // from that order.
    EXPECT_LT(info->subtubs()[0].tab->gameObject()->SiblingIndex(), info->subtubs()[1].tab->gameObject()->SiblingIndex());
    // Neighbouring tabs share one separator: it is the right one of the first tab and the left one
    // of the second. The last tab has none on its right.
    EXPECT_EQ(info->subtubs()[0].tab->rightClapBoard.Get(), info->clapBoards()[0]);
    EXPECT_EQ(info->subtubs()[1].tab->leftClapBoard.Get(), info->clapBoards()[0]);
    EXPECT_FALSE(info->subtubs()[1].tab->rightClapBoard);

    // Once made, a tab stays when its feature stops qualifying.
    FakeSubtubData::collected.clear();
    info->OnBeginClose();
    info->OnClosed();
    info->OnBeginOpen(false);
    EXPECT_TRUE(info->subtubs()[1].tab);
}

// Tab 25 is not always shown and has nothing collected, so it is refused at any player level.
// showingPage() is then null, and code that uses it has to allow for that.
TEST_F(InfoPageTest, NoTabQualifyingLogsAndShowsNoSubPage) {
    FakeTabs({25});
    Rows("(3, 25, 0, 1, 2, 74103, 'UI/Test/FakeSubPage')");
    // The capture starts before the page is made, so messages from creation and from opening are
    // both caught.
    LogCapture log;
    UIInfoNew* info = MakeInfoPage();
    info->OnBeginOpen(false);
    EXPECT_FALSE(info->showingPage());
    EXPECT_TRUE(log.Contains("UIInfoNew: No Effective SubPage To Show!!!!!!!!!!!!!"));
}

}  // namespace
}  // namespace lexora::testing

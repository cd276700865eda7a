// The butterfly tab of the info page, built from the shipped template over the packaged tree: when the
// tab is offered and counted as running; the scene list in its order (the running scene first, then by
// id from the highest) with the rows' states and progress; the recycling of a long list as it scrolls;
// a tap on an open or a hatched-in past scene opens its scene page, a locked one nothing; a hatch
// refreshes the rows, also after the scenes were rebuilt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ButterflyFixture.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/butterfly/ButterflyNaming.h"
#include "events/butterfly/ButterflySceneList.h"
#include "events/butterfly/ButterflySceneListPage.h"
#include "meta/info/InfoApi.h"
#include "support/PageStubs.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/widgets/ScrollMovePro.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora::testing::butterfly_info_tab_test {
namespace {

// Runs the scene list tab from its factory to a tapped row. Data() makes the tab, Open() loads and
// opens its page, and the tests read the rows through Shown() and Row() while PageStubs records
// the pages that taps open. Rows come from the scene collection, so a test changes hatches or
// config first and then opens the page, reopens it or fires the hatch event to see the effect.
// Scene 102 is the one that is not running, which leaves it locked until it has a hatch.
constexpr int kPastScene = 102;

class ButterflyInfoTabTest : public ButterflyTest {
protected:
    ButterflyInfoTabTest() {
        // Registered in the constructor, before any test loads the page template that uses these
        // components.
        RegisterPageComponents();
        RegisterWidgetComponents();
        // A pop-up here, so that every opening is recorded, also of the page already open.
        pages.Add("Butterfly_Scene");
    }

    // The function id decides which class the factory makes. Only alwaysShow varies between tests;
    // the other config values stay fixed.
    static std::unique_ptr<InfoSubtubDataBase> Data(int alwaysShow = 0) {
        return InfoPageFactory::CreatePageComponent(
            std::make_shared<InfoSubtubConfig>(3, ButterflySubtubData::kFunctionId, alwaysShow, 1, 3, 74103, "UI/Info/ButterflyPage"));
    }
    // The tab's sub-page loaded under a parent of the info page's sub-page size, and opened.
    ButterflySceneListPage* Open() {
        // Kept in the fixture because the returned page belongs to this tab and is used long after
        // Open() returns.
        data = Data();
        parent = engine::GameObject::Create("SubPageRoot");
        parent->AddComponent<engine::RectTransform>()->SetSizeDelta({720, 710});
        // An EXPECT, since ASSERT cannot be used in a function that returns a value. On failure
        // the result is null, so callers must check it before use.
        EXPECT_TRUE(data && data->LoadPage(parent));
        auto* page = data ? dynamic_cast<ButterflySceneListPage*>(data->page()) : nullptr;
        if (page) page->OnBeginOpen(false);
        Frames(1);
        return page;
    }
    // Scene rows copied from the past scene under new ids, the collection built again.
    void AddScenes(int first, int last) {
        for (int id = first; id <= last; ++id) {
            // The copy goes through a temporary table so that only the id needs changing and no
            // other column has to be named. Dropping it at the end frees the name for the next
            // pass of the loop.
            ChangeConfig("CREATE TEMP TABLE copied AS SELECT * FROM ButterflySceneConfig WHERE id = 102; UPDATE copied SET id = " +
                         std::to_string(id) + "; INSERT INTO ButterflySceneConfig SELECT * FROM copied; DROP TABLE copied;");
        }
        Rebuild();
    }
    // Lists the scene ids in row order, with 0 for a row that holds no scene.
    static std::vector<int> Shown(ButterflySceneListPage* page) {
        std::vector<int> ids;
        for (ButterFlySceneItem* item : page->Items()) ids.push_back(item->scene ? item->scene->Id : 0);
        return ids;
    }
    // Finds only scenes that have a row at the moment, so a scene scrolled out of a long list
    // gives null. Since rows are recycled, a row kept across a scroll may show another scene.
    static ButterFlySceneItem* Row(ButterflySceneListPage* page, int sceneId) {
        for (ButterFlySceneItem* item : page->Items()) {
            if (item->scene && item->scene->Id == sceneId) return item;
        }
        return nullptr;
    }
    static std::string Progress(ButterFlySceneItem* item) { return item && item->progress ? item->progress->text() : "?"; }
    // Writes the live scene and the database alike: the rows read the first, and a later Rebuild()
    // loads the second. A failed ASSERT here leaves only this helper, not the calling test.
    void SetHatches(int sceneId, int hatches) {
        ButterflyScene* scene = Scenes().GetScene(sceneId);
        ASSERT_TRUE(scene);
        scene->LocalData.HatchCount = hatches;
        ASSERT_TRUE(Db().UpdateOrInsert(scene->LocalData));
    }
    // Gives the scene pages in the order they were opened, with -1 for an opening whose parameter
    // is not an int, so a wrong parameter shows up in the comparison.
    std::vector<int> OpenedScenes() const {
        std::vector<int> ids;
        for (const auto& o : pages.OpenedPages()) {
            if (o.name == "Butterfly_Scene") ids.push_back(o.param.As<int>() ? *o.param.As<int>() : -1);
        }
        return ids;
    }

    PageStubs pages;
    std::unique_ptr<InfoSubtubDataBase> data;
    engine::GameObject* parent = nullptr;
};

TEST_F(ButterflyInfoTabTest, TheTabIsOfferedOnceAButterflyHatchedAndRunsWhileASceneIsActive) {
    struct Case {
        const char* what;
        int level;
        int hatches;
        int alwaysShow;
        bool offered;
    };
    // Level 40010 lies below the unlock level of 40022. It hides the tab despite two hatches, yet
    // alwaysShow offers it with no hatch at all.
    const Case cases[] = {
        {"never hatched", 40030, 0, 0, false},
        {"hatched in a scene", 40030, 2, 0, true},
        {"hatched, below the unlock level", 40010, 2, 0, false},
        {"always shown", 40010, 0, 1, true},
    };
    for (const Case& c : cases) {
        // The hatches go to the scene that is not running, so the tab must count hatches of past
        // scenes too.
        SetHatches(kPastScene, c.hatches);
        Player().CurrentLevel = c.level;
        auto tab = Data(c.alwaysShow);
        ASSERT_TRUE(dynamic_cast<ButterflySubtubData*>(tab.get())) << "function 25 makes the butterfly tab";
        EXPECT_EQ(tab->CanShowSubtubPage(), c.offered) << c.what;
        EXPECT_TRUE(tab->ActivityIsRuning()) << c.what;
    }
    Scenes().OnInActiveScene(kScene);
    EXPECT_FALSE(Data()->ActivityIsRuning()) << "no active scene";
}

TEST_F(ButterflyInfoTabTest, TheRunningSceneComesFirstThenTheOthersFromTheHighestIdWithTheirStates) {
    SetHatches(kScene, 4);
    ButterflySceneListPage* page = Open();
    ASSERT_TRUE(page);
    EXPECT_EQ(Shown(page), (std::vector<int>{kScene, kPastScene})) << "the active scene first though its id is lower";

    ButterFlySceneItem* open = Row(page, kScene);
    ButterFlySceneItem* past = Row(page, kPastScene);
    ASSERT_TRUE(open && past);
    EXPECT_TRUE(open->isOpeningImg->ActiveSelf());
    EXPECT_FALSE(open->mask->ActiveSelf());
    // Guards the next line: a larger maximum rules out a division by zero and keeps the share
    // under 100. The percentage is cut, not rounded: 4 of 30 would give 13 %.
    ASSERT_GT(open->maxButterflyNum, 4);
    EXPECT_EQ(Progress(open), std::to_string(4 * 100 / open->maxButterflyNum) + " %");
    EXPECT_EQ(open->title->text(), LocalLanguage::Instance()->Item(open->scene->SceneCfgData.Config.sceneName));
    EXPECT_FALSE(past->isOpeningImg->ActiveSelf());
    EXPECT_TRUE(past->mask->ActiveSelf()) << "a past scene never hatched in is locked";
    EXPECT_FALSE(past->butterflyScene->IsInteractable());
    EXPECT_EQ(Progress(past), "0 %");

    // A hatch refreshes the rows, also after the collection rebuilt its scenes.
    SetHatches(kScene, 5);
    // The rebuild replaces the scene objects, so the row's old pointer must not be used until the
    // event makes the row look its scene up again. The 5 hatches come back from the database.
    Rebuild();
    EventDispatcher::TriggerEvent<EventKey::E_ButterflyHatchDone>();
    EXPECT_EQ(Progress(open), std::to_string(5 * 100 / open->maxButterflyNum) + " %");
    EXPECT_EQ(open->scene, Scenes().GetScene(kScene)) << "the row shows the rebuilt scene";
}

TEST_F(ButterflyInfoTabTest, ATapOnAnOpenOrAHatchedInPastSceneOpensItsScenePage) {
    ButterflySceneListPage* page = Open();
    ASSERT_TRUE(page);
    Row(page, kPastScene)->butterflyScene->Press();
    EXPECT_TRUE(OpenedScenes().empty()) << "a locked scene opens nothing";
    Row(page, kScene)->butterflyScene->Press();
    EXPECT_EQ(OpenedScenes(), std::vector<int>{kScene});

    SetHatches(kPastScene, 3);
    // SetHatches fires no event, so the page is closed and opened again to make the rows read the
    // new count.
    page->OnBeginClose(true);
    page->OnBeginOpen(false);
    ButterFlySceneItem* past = Row(page, kPastScene);
    ASSERT_TRUE(past);
    EXPECT_FALSE(past->mask->ActiveSelf()) << "a past scene the player hatched in stays tappable";
    past->butterflyScene->Press();
    // The record still includes the first tap, so this also shows that the locked tap added
    // nothing.
    EXPECT_EQ(OpenedScenes(), (std::vector<int>{kScene, kPastScene}));
}

TEST_F(ButterflyInfoTabTest, ALongListKeepsAFewRowsThatFollowTheScrollToTheLastScene) {
    // Adds 14 scenes to the two shipped ones, 16 in all. This has to happen before Open(), which
    // builds the list.
    AddScenes(103, 116);
    ButterflySceneListPage* page = Open();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->totalNumber(), 16);
    ScrollMovePro* list = page->scrollRect.Get();
    ASSERT_TRUE(list);
    EXPECT_LT(list->PoolSize(), 16) << "rows are recycled, not one per scene";
    std::vector<int> top = Shown(page);
    ASSERT_GE(top.size(), 3u);
    EXPECT_EQ(top[0], kScene);
    EXPECT_EQ(top[1], 116);
    EXPECT_EQ(top[2], 115);

    engine::ScrollRect* scroll = list->P_ScrollRect.Get();
    ASSERT_TRUE(scroll);
    // Position 0 is the bottom of the list and 1 the top. The frames after each move give the list
    // time to hand its rows to other scenes.
    scroll->SetVerticalNormalizedPosition(0);
    Frames(2);
    // Indexes start at 0, so 15 is the last of the 16. A top index above 0 then shows that the
    // first rows were given up.
    EXPECT_EQ(list->GetBottomIndex(), 15);
    EXPECT_EQ(Shown(page).back(), kPastScene) << "the lowest id ends the list";
    EXPECT_GT(list->GetTopIndex(), 0);

    scroll->SetVerticalNormalizedPosition(1);
    Frames(2);
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_EQ(Shown(page).front(), kScene);
}

}  // namespace
}  // namespace lexora::testing::butterfly_info_tab_test

// The portrait tab of the info page, built from the shipped template over the packaged tree: when the tab
// is offered and counted as running; its albums (case 18 and cases that may not show left out, the tile
// activity's cases serving its copy, the current case first once shown) against those of
// "UIPortraitShow" from the same album code; the word-game module shown while the tile activity's copy
// is hidden; a changed portrait refreshes the groups while the tab shows.
#include <gtest/gtest.h>

#include <cstdio>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "app/resources/ResourcesManager.h"
#include "engine/ui/RectTransform.h"
#include "events/portrait/PortraitInfoTab.h"
#include "events/portrait/PortraitRegistration.h"
#include "events/portrait/PortraitShowPages.h"
#include "events/portrait/PortraitViews.h"
#include "meta/info/InfoApi.h"
#include "events/portrait/PortraitFixture.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/widgets/WidgetComponents.h"
#include "engine/ui/Image.h"
#include "ui/framework/widgets/Gradient.h"

namespace lexora::testing::portrait_info_tab_test {
namespace {

class PortraitInfoTabTest : public PortraitTest {
protected:
    PortraitInfoTabTest() {
        RegisterPageComponents();
        RegisterWidgetComponents();
        RegisterPortrait();
    }

    static std::unique_ptr<InfoSubtubDataBase> Data(int alwaysShow = 0) {
        return InfoPageFactory::CreatePageComponent(
            std::make_shared<InfoSubtubConfig>(4, PortraitSubtubData::kFunctionId, alwaysShow, 1, 4, 74104, "UI/Info/PortraitPage"));
    }
    // The tab's sub-page loaded (made, not yet shown) under a parent of the info page's sub-page size.
    PortraitPage* Load() {
        data = Data();
        engine::GameObject* parent = engine::GameObject::Create("SubPageRoot");
        parent->AddComponent<engine::RectTransform>()->SetSizeDelta({720, 710});
        EXPECT_TRUE(data && data->LoadPage(parent));
        return data ? dynamic_cast<PortraitPage*>(data->page()) : nullptr;
    }
    // The case rows in this table order: 5 (may not show) and 6 before the shipped 7, 16 and 17, then 18;
    // the added cases have no portraits.
    void MoreCases() {
        auto copyOf7 = [](int id, int canShow) {
            return "INSERT INTO PortraitCaseConfig SELECT " + std::to_string(id) +
                   ", EventNameId, PatternType, ColorTitleTop, ColorTitleBottom, ColorBgBoardTop, ColorBgBoardBottom, '{}', PopupsId, "
                   "BackgroundId, BoxSkinName, " + std::to_string(canShow) + " FROM shipped WHERE Id = 7;";
        };
        ChangeConfig("CREATE TEMP TABLE shipped AS SELECT * FROM PortraitCaseConfig; DELETE FROM PortraitCaseConfig;" + copyOf7(5, 0) +
                     copyOf7(6, 1) + "INSERT INTO PortraitCaseConfig SELECT * FROM shipped;" + copyOf7(18, 1) + "DROP TABLE shipped;");
        Manager().InitData();
    }

    std::unique_ptr<InfoSubtubDataBase> data;
};

TEST_F(PortraitInfoTabTest, TheTabIsOfferedOnceAChipIsOwnedAndRunsWhileTheEventIsOpen) {
    struct Case {
        const char* what;
        int level;
        int chips;
        int alwaysShow;
        bool offered;
    };
    const Case cases[] = {
        {"no chip", 40040, 0, 0, false},
        {"a chip owned", 40040, 1, 0, true},
        {"a chip owned, below the unlock level", 40001, 1, 0, false},
        {"always shown", 40001, 0, 1, true},
    };
    for (const Case& c : cases) {
        SetChips({c.chips});
        Player().CurrentLevel = c.level;
        auto tab = Data(c.alwaysShow);
        ASSERT_TRUE(dynamic_cast<PortraitSubtubData*>(tab.get())) << "function 29 makes the portrait tab";
        EXPECT_EQ(tab->CanShowSubtubPage(), c.offered) << c.what;
        EXPECT_FALSE(tab->ActivityIsRuning()) << "no window open: " << c.what;
    }
    Player().CurrentLevel = 40040;
    Open(Row(1));
    EXPECT_TRUE(Data()->ActivityIsRuning());
}

TEST_F(PortraitInfoTabTest, TheAlbumsLeaveOutCase18AndShowTheCurrentCaseFirstWhereTheShowPageKeepsIt) {
    MoreCases();
    Open(Row(1));
    PortraitPage* tab = Load();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->CaseOrder(), (std::vector<int>{6, 7, 8, 9, 16, 17})) << "made in table order, without 18 and the hidden case";
    const std::vector<std::pair<int, int>> served = {{6, 0}, {7, 0}, {8, 0}, {9, 0}, {16, 1}, {17, 1}};
    EXPECT_EQ(tab->album().EnterTypes(), served) << "the tile activity's cases serve its copy";
    // The show page's album, from the same code, for comparison.
    engine::GameObject* made = ResourcesManager::Instance()->Instantiate("UI/Portraits/UIPortraitShow", nullptr, true);
    ASSERT_TRUE(made);
    auto* show = made->GetComponent<UIPortraitShow>();
    ASSERT_TRUE(show);
    show->PageAwake();
    EXPECT_EQ(show->CaseOrder(), (std::vector<int>{7, 6, 8, 9, 16, 17, 18})) << "the show page lists 18, the current case first";
    const std::vector<std::pair<int, int>> normal = {{6, 0}, {7, 0}, {8, 0}, {9, 0}, {16, 0}, {17, 0}, {18, 0}};
    EXPECT_EQ(show->album().EnterTypes(), normal) << "every group of the show page serves the word-game event";

    tab->OnBeginOpen(false);
    EXPECT_EQ(tab->CaseOrder(), (std::vector<int>{7, 6, 8, 9, 16, 17})) << "shown: the current case's group moves first";
    float last = 1;
    for (int caseId : tab->CaseOrder()) {
        engine::GameObject* group = tab->gameObject()->FindChild("Scroll View/Viewport/Content/Case_" + std::to_string(caseId));
        ASSERT_TRUE(group);
        const float y = engine::RectTransform::Of(group)->AnchoredPosition().y;
        EXPECT_LT(y, last) << "the groups stand one under the other in their order";
        last = y;
    }

    ASSERT_TRUE(tab->module.Get() && tab->miniGameModule.Get());
    EXPECT_TRUE(tab->module->gameObject()->ActiveSelf());
    EXPECT_EQ(tab->module->CaseShown(), kCase);
    EXPECT_FALSE(tab->miniGameModule->gameObject()->ActiveSelf()) << "the tile activity's copy runs not";
}

TEST_F(PortraitInfoTabTest, AChangedPortraitRefreshesTheGroupsWhileShownOnly) {
    Open(Row(1));
    PortraitPage* tab = Load();
    ASSERT_TRUE(tab);
    tab->OnBeginOpen(false);
    PortraitGroup* group = nullptr;
    if (engine::GameObject* go = tab->gameObject()->FindChild("Scroll View/Viewport/Content/Case_7")) group = go->GetComponent<PortraitGroup>();
    ASSERT_TRUE(group);
    // The case's colours as two-colour gradients on the board and the title band.
    auto painted = [](const engine::Handle<engine::Image>& image) {
        const Gradient* g = image.Get() ? image->gameObject()->GetComponent<Gradient>() : nullptr;
        if (!g) return std::string("none");
        auto hex = [](engine::Color32 c) {
            char text[8];
            std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
            return std::string(text);
        };
        return hex(g->topColor) + "-" + hex(g->bottomColor);
    };
    EXPECT_EQ(painted(group->bg), "FFE8C2-F7C59F");
    EXPECT_EQ(painted(group->titleBg), "F4A259-E76F51");
    const std::string before = group->ProgressText();
    SetChips({3, 3, 3});
    EventDispatcher::TriggerEvent<EventKey::E_PortraitItemStateChange>();
    EXPECT_NE(group->ProgressText(), before) << "refreshed while shown";
    const std::string shown = group->ProgressText();

    tab->OnBeginClose(true);
    SetChips({3, 3, 3, 3});
    EventDispatcher::TriggerEvent<EventKey::E_PortraitItemStateChange>();
    EXPECT_EQ(group->ProgressText(), shown) << "hidden: no refresh";
}

}  // namespace
}  // namespace lexora::testing::portrait_info_tab_test

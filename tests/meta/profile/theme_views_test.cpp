// Themed views: the background host's queue of cross-fades, a graphic coloured from one theme column,
// the themed images (registered or on a shared material) and the logo, which follows the applied theme.
#include <gtest/gtest.h>

#include "data/records/ThemeTextColorConfig.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/profile/ThemeManager.h"
#include "meta/profile/ThemedViews.h"
#include "meta/profile/UIThemeChoose.h"
#include "support/HelpersFixture.h"
#include "ui/framework/widgets/Gradient.h"

using namespace lexora;
using lexora::testing::LogCapture;

namespace {

// Checks themed views against a small in-memory theme table whose rows differ only in the Cell and
// BtnTop colours, apart from the extra daily and endless rows of the last test. The fixture fills
// the table and initialises the theme manager; each view test then calls UpdateTheme and reads the
// colours, materials or child nodes the views ended up with. Fades need simulated time, so those
// tests run frames between the change and the check. The row built here leaves MapIcon unset and
// gives Hint3 text that does not parse, which the colour error cases depend on.
ThemeConfig Theme(int id, const std::string& cell, const std::string& btnTop) {
    ThemeConfig row(id, "icon", 0);
    row.ThemeType = 0;
    row.UnlockLevel = 39990 + id;
    row.BgTop = "#102030";
    row.BgBottom = "#405060";
    row.CloseBtn = "#AABBCC";
    row.CharColor = "#111111";
    row.SelectCellBg = "#FFFFFF";
    row.Cell = cell;
    row.CellSelected = "#FF0000";
    row.BtnTop = btnTop;
    row.BtnBottom = "#000000";
    row.Hint3 = "not a colour";
    return row;
}

class ThemeViewsTest : public lexora::testing::HelpersTest {
protected:
    // The rows go in before Init, so the manager starts with themes 1 to 4 available. Their unlock
    // levels are 39991 to 39994, all below the player's level of 40000.
    ThemeViewsTest() {
        config = std::make_shared<SQLite3Operate>(":memory:", SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
        config->CreateTable<ThemeConfig>(true);
        config->CreateTable<ThemeTextColorConfig>(true);
        DataManager::Instance()->ConfigSQLite3Operate = config;
        for (const auto& r : {Theme(1, "#EEEEEE", "#00FF00"), Theme(2, "#DDDDDD", "#0000FF"), Theme(3, "#CCCCCC", "#FF00FF"),
                              Theme(4, "#BBBBBB", "#FFFF00")}) {
            EXPECT_TRUE(config->InsertT(r));
        }
        DataManager::Player->CurrentLevel = 40000;
        ThemeManager::Instance()->Init();
    }
    ThemeManager* Themes() { return ThemeManager::Instance(); }
    // A background host whose pictures are plain named nodes; a missing effect for the listed themes.
    ThemeChange* Host(std::vector<int> noEffect = {}) {
        engine::GameObject* go = engine::CreateUINode("Host");
        auto* host = go->AddComponent<ThemeChange>();
        // Counts the backgrounds it makes, so a test can tell that no new one was requested. The
        // effect loader does not add to this count.
        host->bgLoader = [this](int id) {
            ++made;
            return engine::CreateUINode("Bg" + std::to_string(id));
        };
        // Captures the list by value, because the host calls the loader long after this function
        // has returned.
        host->effectLoader = [noEffect](int id) -> engine::GameObject* {
            for (int missing : noEffect)
                if (missing == id) return nullptr;
            return engine::CreateUINode("Effect" + std::to_string(id));
        };
        // Both loaders must be set before this frame, in which the host shows its first theme
        // through them.
        Frames(1);  // started
        return host;
    }
    static std::vector<std::string> Children(engine::GameObject* go) {
        std::vector<std::string> names;
        for (size_t i = 0; i < go->ChildCount(); ++i) {
            // Skips destroyed nodes that are still in the child list, so a faded-out picture does
            // not count as shown.
            if (go->GetChild(i)->IsAlive()) names.push_back(go->GetChild(i)->Name());
        }
        return names;
    }
    std::shared_ptr<SQLite3Operate> config;
    int made = 0;
};

TEST_F(ThemeViewsTest, ChangesDuringAFadeAreShownOneAfterAnotherAndEndOnTheLast) {
    ThemeChange* host = Host();
    EXPECT_EQ(host->CurrentThemeID(), 1);
    EXPECT_EQ(Children(host->gameObject()), (std::vector<std::string>{"Bg1", "Effect1"}));
    EXPECT_FALSE(host->IsChanging());  // nothing to fade out at the first one

    Themes()->UpdateTheme(2);
    EXPECT_TRUE(host->IsChanging());
    Themes()->UpdateTheme(3);
    Themes()->UpdateTheme(4);
    // Theme 2 is already fading in and is not part of the queue; only 3 and 4 wait.
    EXPECT_EQ(host->Queued(), 2u);
    EXPECT_EQ(host->CurrentThemeID(), 2);
    Frames(33);  // 0.55 s: the first fade is over, the next one runs
    // The id moves on when a fade begins, while CurrentBG still returns the outgoing picture. In
    // mid-fade the two therefore disagree: id 3 with Bg2.
    EXPECT_EQ(host->CurrentThemeID(), 3);
    EXPECT_EQ(host->CurrentBG()->Name(), "Bg2");
    // Brings the total to 99 frames, 1.65 s, enough for all three fades to run in turn.
    Frames(66);
    EXPECT_FALSE(host->IsChanging());
    EXPECT_EQ(host->CurrentThemeID(), 4);
    // Only the last pair is left, so each fade has also removed the nodes it replaced.
    EXPECT_EQ(Children(host->gameObject()), (std::vector<std::string>{"Bg4", "Effect4"}));
    EXPECT_FLOAT_EQ(host->CurrentBG()->GetComponent<engine::CanvasGroup>()->alpha, 1);

    // The theme already shown draws nothing and does not fade.
    made = 0;
    Themes()->UpdateTheme(4);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(host->IsChanging());
}

TEST_F(ThemeViewsTest, AMissingEffectIsLoggedAndTheBackgroundStillChangesAndHidesForTheButterflyScene) {
    ThemeChange* host = Host({2});
    LogCapture log;
    Themes()->UpdateTheme(2);
    Frames(40);
    EXPECT_TRUE(log.Contains("themeEffect load fail : 2"));
    // The old Effect1 is gone as well: a failed load leaves no effect rather than the previous
    // one.
    EXPECT_EQ(Children(host->gameObject()), (std::vector<std::string>{"Bg2"}));

    // Entering a different activity scene leaves the background visible; the next event shows that
    // the scene name decides.
    EventDispatcher::TriggerEvent<EventKey::E_EnterActivityScene>(std::string("Tile"));
    Frames(40);
    EXPECT_FLOAT_EQ(host->CurrentBG()->GetComponent<engine::CanvasGroup>()->alpha, 1);
    EventDispatcher::TriggerEvent<EventKey::E_EnterActivityScene>(std::string("Butterfly"));
    Frames(40);
    EXPECT_FLOAT_EQ(host->CurrentBG()->GetComponent<engine::CanvasGroup>()->alpha, 0);
    EventDispatcher::TriggerEvent<EventKey::E_LeaveActivityScene>(std::string("Butterfly"));
    Frames(40);
    EXPECT_FLOAT_EQ(host->CurrentBG()->GetComponent<engine::CanvasGroup>()->alpha, 1);
}

TEST_F(ThemeViewsTest, AColourBoundGraphicTakesItsColumnAndWhiteWithAnErrorForOtherColumns) {
    auto make = [](ThemeConfigEnum column) {
        engine::GameObject* go = engine::CreateUINode("Coloured");
        // The node stays inactive until the column and the graphic are set, so the view finds both
        // when it is activated and colours the graphic straight away.
        go->SetActive(false);
        auto* image = go->AddComponent<engine::Image>();
        auto* view = go->AddComponent<ThemeConfigColor>();
        view->colorType = column;
        view->bindGraphic = image;
        go->SetActive(true);
        return view;
    };
    Themes()->UpdateTheme(2);
    ThemeConfigColor* cell = make(ThemeConfigEnum::Cell);
    EXPECT_EQ(engine::Color32::From(cell->bindGraphic->color()), engine::Color32(0xDD, 0xDD, 0xDD));
    EXPECT_TRUE(Themes()->IsRegistered(cell));
    // No new view is made here: the existing one is registered and is recoloured by the change
    // itself.
    Themes()->UpdateTheme(3);
    EXPECT_EQ(engine::Color32::From(cell->bindGraphic->color()), engine::Color32(0xCC, 0xCC, 0xCC));

    const struct {
        ThemeConfigEnum column;
        const char* logged;
    } bad[] = {{ThemeConfigEnum::MapIcon, "\"\" is no colour"}, {ThemeConfigEnum::Hint3, "\"not a colour\" is no colour"}};
    for (const auto& c : bad) {
        // A fresh capture for each column, so the message of the first case cannot satisfy the
        // second.
        LogCapture log;
        ThemeConfigColor* view = make(c.column);
        EXPECT_EQ(engine::Color32::From(view->bindGraphic->color()), engine::Color32(255, 255, 255));
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

TEST_F(ThemeViewsTest, MaterialBoundImagesFollowTheirMaterialOutsideTheRegistryAndTheLogoTheAppliedRow) {
    auto image = [](ThemeImgType type) {
        engine::GameObject* go = engine::CreateUINode("Img");
        go->AddComponent<engine::Image>();
        auto* view = go->AddComponent<ThemeImg>();
        view->typeId = type;
        return view;
    };
    ThemeImg* button = image(ThemeImgType::Button);
    ThemeImg* constant = image(ThemeImgType::ConstColorButton);
    ThemeImg* close = image(ThemeImgType::CloseBtnColor);
    ThemeImg* gradient = image(ThemeImgType::Gradient);
    // The type is set after the component was added to an active node; this frame lets the views
    // act on it before they are checked.
    Frames(1);
    EXPECT_FALSE(Themes()->IsRegistered(button));
    EXPECT_TRUE(Themes()->IsRegistered(close));
    // Held across the theme change, so the check below proves that the shared material is
    // recoloured in place and not swapped for another.
    const auto material = button->GetComponent<engine::Image>()->material();
    ASSERT_EQ(material, Themes()->MaterialOf(ThemeImgType::Button));
    Themes()->UpdateTheme(3);
    EXPECT_EQ(engine::Color32::From(material->GetColor("_MainColor")), engine::Color32(0xFF, 0x00, 0xFF));
    // The constant material keeps theme 1's colours.
    EXPECT_EQ(engine::Color32::From(constant->GetComponent<engine::Image>()->material()->GetColor("_MainColor")),
              engine::Color32(0x00, 0xFF, 0x00));
    // CloseBtn is the same in every row, so this colour holds whichever theme is applied.
    EXPECT_EQ(engine::Color32::From(close->GetComponent<engine::Image>()->color()), engine::Color32(0xAA, 0xBB, 0xCC));
    // The view added this component itself, since the helper only adds an Image. The assertion
    // stops the test before the next line would dereference null.
    ASSERT_NE(gradient->GetComponent<Gradient>(), nullptr);
    EXPECT_EQ(gradient->GetComponent<Gradient>()->topColor, engine::Color32(0x10, 0x20, 0x30));

    // The logo reads the applied row: a preview's theme, then the stored one again.
    engine::GameObject* logo = engine::CreateUINode("Logo");
    // Inactive while its lists are filled, as with the coloured graphic above; on activation the
    // tile takes theme 3's Cell colour.
    logo->SetActive(false);
    auto* tile = engine::CreateUINode("Tile", logo)->AddComponent<engine::Image>();
    auto* letter = engine::CreateUINode("Char", logo)->AddComponent<engine::Text>();
    auto* view = logo->AddComponent<LogoTheme>();
    view->logoImage_low = {engine::Handle<engine::Image>(tile)};
    view->logoChar = {engine::Handle<engine::Text>(letter)};
    logo->SetActive(true);
    EXPECT_EQ(engine::Color32::From(tile->color()), engine::Color32(0xCC, 0xCC, 0xCC));
    Themes()->UpdateTheme(4);
    // The tile has its new colour without a frame having run; the letter is read only after 30
    // more.
    EXPECT_EQ(engine::Color32::From(tile->color()), engine::Color32(0xBB, 0xBB, 0xBB));
    Frames(30);
    EXPECT_EQ(engine::Color32::From(letter->color()), engine::Color32(0x11, 0x11, 0x11));
}

// The theme page shows the owned daily themes, the owned endless theme, every common theme and the
// coming-soon card, three to a row.
TEST_F(ThemeViewsTest, TheThemePageOrdersItsCardsAndGroupsThemThreeToARow) {
    ThemeConfig daily1 = Theme(301, "#FFFFFF", "#FFFFFF"), daily2 = Theme(302, "#FFFFFF", "#FFFFFF"), daily3 = Theme(303, "#FFFFFF", "#FFFFFF"),
                endless = Theme(401, "#FFFFFF", "#FFFFFF");
    // Types 1 and 2 keep these rows off the page until they are unlocked, unlike the common themes
    // of type 0.
    daily1.ThemeType = daily2.ThemeType = daily3.ThemeType = 1;
    endless.ThemeType = 2;
    for (const auto& r : {daily1, daily2, daily3, endless}) ASSERT_TRUE(config->InsertT(r));
    // Init runs again because the fixture's call came before these rows were inserted.
    Themes()->Init();
    EXPECT_EQ(UIThemeChoose::ShownThemeIDs(), (std::vector<int>{1, 2, 3, 4, -1}));
    // Unlocked out of order on purpose: 302 comes before 301 here, yet the page lists 301 first.
    // Theme 303 is never unlocked and stays absent.
    Themes()->UnlockTheme(302, false);
    Themes()->UnlockTheme(401, false);
    Themes()->UnlockTheme(301, false);
    EXPECT_EQ(UIThemeChoose::ShownThemeIDs(), (std::vector<int>{301, 302, 401, 1, 2, 3, 4, -1}));
    // Seven entries split into 3, 3 and 1; the last row is left short, not padded. The coming-soon
    // card, -1, takes a place like any theme.
    EXPECT_EQ(UIThemeChoose::GroupRows({301, 302, 401, 1, 2, 3, -1}),
              (std::vector<std::vector<int>>{{301, 302, 401}, {1, 2, 3}, {-1}}));
    EXPECT_TRUE(UIThemeChoose::GroupRows({}).empty());
}

}  // namespace

// A test page composed of the widgets from their packaged templates, driven and photographed through
// the automation driver (the picture is left in the build folder as widget_gallery.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/SingletonPool.h"
#include "app/helpers/IConfigDatabase.h"
#include "app/items/ItemType.h"
#include "app/time/TimerManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "main/FeatureRegistration.h"
#include "support/HelpersFixture.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/messages/Popup.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/AnimatedText.h"
#include "ui/framework/widgets/Gradient.h"
#include "ui/framework/widgets/GridLayouyGroupMid.h"
#include "ui/framework/widgets/HrefText.h"
#include "ui/framework/widgets/RewardItem.h"
#include "ui/framework/widgets/ScrollMovePro.h"
#include "ui/framework/widgets/TextSpacing.h"
#include "ui/framework/widgets/UICountDown.h"
#include "ui/framework/widgets/UIFlyObject.h"
#include "ui/framework/widgets/WidgetSound.h"
#include "WidgetFixture.h"

using namespace lexora;
using lexora::testing::FakeConfigDatabase;
using lexora::testing::WidgetTest;

namespace {

// Builds one page holding many widgets at once, lets engine time pass, then judges the result from
// outside through the script driver's picture and text dump. The fixture restarts the engine on
// the packaged assets, registers the component types and creates the page with a routine host. The
// test hangs the widgets under that page and starts two of their animations on the host.
// Expectations find nodes by path, so object names matter as much as texts. The steps must keep
// their order (set up, wait, photograph, dump, wait again), because several expected values depend
// on how much time has passed.
class GalleryTest : public WidgetTest {
protected:
    GalleryTest() {
        // The folder is set before Restart() so that the engine brought up there starts with the
        // packaged templates.
        options_.assetsDir = LEXORA_BUILD_ASSETS;
        Restart();
        RegisterWidgetComponents();
        RegisterMessageComponents();
        // The first engine's singletons go with the one reset; the features are wired again.
        RegisterFeatures();
        ConfigDatabase::Install(db);
        // The kind registered for an id decides how its reward item formats the count: below,
        // 10010 (Gold) with 200 reads X200, while 20002 (LimitHint1) with 30 reads 30MIN.
        for (auto [id, type] : std::vector<std::pair<int, ItemType>>{
                 {10010, ItemType::Gold}, {10002, ItemType::Hint1}, {20002, ItemType::LimitHint1}, {10013, ItemType::BeeHint}}) {
            db->itemTypes[id] = static_cast<int>(type);
        }
        engine::AssetStore::Get().Initialize();
        TimerManager::Instance();
        // The name is the root of the dump command and the first part of each path looked up at
        // the end of the test; renaming it means changing both.
        page = engine::CreateUINode("Gallery");
        page->AddComponent<engine::Canvas>();
        page->AddComponent<engine::CanvasScaler>();
        Stretch(Node("Background", page))->AddComponent<engine::Image>()->SetColor({0.13f, 0.15f, 0.23f, 1});
        // Widget animations such as ChangeProgress() are routines that make no progress until
        // something runs them; this host on the page does that for the progress bar and the
        // counter.
        pageHost = page->AddComponent<lexora::testing::RoutineHost>();
    }
    // Anchors at opposite corners with a zero size delta make the node take its parent's full
    // size.
    engine::GameObject* Stretch(engine::GameObject* go) {
        go->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        return go;
    }
    engine::GameObject* Place(engine::GameObject* go, float x, float y) {
        go->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, y});
        return go;
    }
    // Returns null when the template cannot be loaded; the expectation then records the path,
    // which tells which of the many templates was missing.
    engine::GameObject* FromTemplate(const std::string& path, engine::GameObject* parent) {
        auto t = engine::AssetStore::Get().Load<engine::Template>(engine::AssetStore::BundlePath(path));
        EXPECT_TRUE(t) << path;
        return t ? t->Instantiate(parent) : nullptr;
    }
    // The box is 20 units taller than the font size, so the title at size 44 gets a box 660 by 64.
    engine::Text* Label(const std::string& value, float x, float y, int size = 28) {
        engine::Text* t = TextNode("Label", page);
        Place(t->gameObject(), x, y);
        t->rectTransform()->SetSizeDelta({660, static_cast<float>(size) + 20});
        t->SetText(value);
        t->SetFontSize(size);
        t->SetColor({0.85f, 0.88f, 0.95f, 1});
        return t;
    }

    // The default initializer runs before the constructor body, so db already exists when the body
    // installs and fills it.
    std::shared_ptr<FakeConfigDatabase> db = std::make_shared<FakeConfigDatabase>();
    engine::GameObject* page = nullptr;
    lexora::testing::RoutineHost* pageHost = nullptr;
};

TEST_F(GalleryTest, PageOfWidgetsThroughTheDriver) {
    Label("Widget gallery", 0, 590, 44)->SetAlignment(engine::TextAnchor::MiddleCenter);

    // Reward items: plain, rich count, grey, claimed with a star, time-limited.
    std::vector<RewardItem*> items;
    std::vector<PropLocalData> rewards = {{10010, 200}, {10002, 3}, {10013, 1}, {20002, 30}};
    for (size_t i = 0; i < rewards.size(); ++i) {
        engine::GameObject* go = FromTemplate("UI/RewardPopup/RewardItem", page);
        // Four items 170 apart starting at -255 land at -255, -85, 85 and 255, a row centred on
        // the page.
        Place(go, -255 + 170.0f * static_cast<float>(i), 450);
        auto* item = go->GetComponent<RewardItem>();
        ASSERT_TRUE(item);
        // Only the second item passes true for the third argument, which switches its count to the
        // rich text form: the dump shows sized "x" and "3" parts for 10002 instead of X3.
        item->SetDataWithScale(rewards[i], 0.5f, i == 1, false);
        items.push_back(item);
    }
    items[0]->ShowEffect();
    items[2]->EnableGray();
    items[3]->SetGetState(true);
    items[3]->ShowStar();

    auto* bar = FromTemplate("UI/Widgets/ProgressBar", page)->GetComponent<AnimatedSlider>();
    Place(bar->gameObject(), 0, 330);
    bar->SetProgress(3, 10);
    // The bar starts at 3 of 10 and is animated to 7. The dump expects "7/10", so the animation
    // has to be over by the end of the first wait.
    pageHost->StartRoutine(bar->ChangeProgress(7, kAudioNone));

    auto* countDown = FromTemplate("UI/Widgets/CountDown", page)->GetComponent<UICountDown>();
    Place(countDown->gameObject(), -200, 260);
    // 3725 seconds are 1 h 2 min 5 s. The dump is taken after at least 0.6 s and expects 1:02:04,
    // which shows that the countdown runs and is not just printed once.
    countDown->Show(3725, "Ended");

    engine::Text* counterText = TextNode("Counter", page);
    Place(counterText->gameObject(), 150, 260);
    counterText->rectTransform()->SetSizeDelta({300, 50});
    counterText->SetFontSize(32);
    auto* counter = counterText->gameObject()->AddComponent<AnimatedText>();
    // The postfix is set before the routine starts, so it is in place for the texts the animation
    // writes. The run to 1500 takes 0.4 s and ends inside the 0.6 s wait, giving "1500 coins".
    counter->postfix = " coins";
    pageHost->StartRoutine(counter->ChangeToTargetWithAni(1500, 0.4f, false));

    engine::GameObject* linkNode = Node("Link", page, {660, 44});
    Place(linkNode, 0, 190);
    auto* link = linkNode->AddComponent<HrefText>();
    link->SetFontSize(28);
    // No expectation reads the link, the spaced text, the gradient or the grid; they are there for
    // the picture.
    link->SetText("Read the <a href=https://lexora.example/privacy>privacy policy</a> here");

    engine::GameObject* spacedNode = Node("Spaced", page, {660, 44});
    Place(spacedNode, 0, 140);
    auto* spaced = spacedNode->AddComponent<engine::Text>();
    spaced->SetFontSize(28);
    spaced->SetText("LETTER SPACING");
    spacedNode->AddComponent<TextSpacing>()->_textSpacing = 6;

    engine::GameObject* band = Node("Gradient", page, {660, 40});
    Place(band, 0, 85);
    band->AddComponent<engine::Image>();
    auto* gradient = band->AddComponent<Gradient>();
    gradient->topColor = {255, 210, 74, 255};
    gradient->bottomColor = {200, 60, 40, 255};

    // A centred grid of 7 cells in 3 columns.
    engine::GameObject* gridNode = Node("Grid", page, {330, 250});
    Place(gridNode, -170, -80);
    auto* grid = gridNode->AddComponent<GridLayouyGroupMid>();
    grid->cellSize = {100, 70};
    grid->spacing = {10, 10};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    // Seven cells in three columns leave one cell in the third line, the case where this grid
    // centres an incomplete line. Three columns need 3 * 100 + 2 * 10 = 320 of the 330 width.
    for (int i = 0; i < 7; ++i) {
        Node("Cell" + std::to_string(i), gridNode)->AddComponent<engine::Image>()->SetColor({0.32f, 0.55f, 1.0f, 1});
    }

    // A recycling list of 50 rows in a view of about 4 rows.
    engine::GameObject* view = Node("List", page, {300, 240});
    Place(view, 180, -80);
    view->AddComponent<engine::Image>()->SetColor({0.1f, 0.11f, 0.17f, 1});
    view->AddComponent<engine::Mask>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* contentNode = Node("Content", view);
    auto* content = contentNode->GetComponent<engine::RectTransform>();
    // The content is stretched across the view's width and pinned to its top edge, with the pivot
    // on that edge, so it grows downward as rows are added.
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    scroll->content = content;
    engine::GameObject* prefab = FromTemplate("UI/Widgets/ListItem", view);
    // The list's fields are assigned within one batch, so that the component is fully wired when
    // the batch ends. Init() needs the prefab, scroll view and content and therefore comes after
    // it.
    Eng().BeginBatch();
    auto* list = view->AddComponent<ScrollMovePro>();
    list->P_FromBottomToTop = false;
    list->P_Spacing = {0, 4};
    list->P_Prefab = prefab;
    list->P_ScrollRect = scroll;
    list->P_GridRect = content;
    Eng().EndBatch();
    // Starting at row 12 of 50 puts a pooled object named "12" under Content; the dump looks for
    // it by that name and checks that its label agrees.
    list->Init(50, {}, 12);

    // The reward preview bubble with three rewards, claimed.
    engine::GameObject* popupNode = FromTemplate("UI/RewardPopup/Popup", page);
    Place(popupNode, 0, -330);
    auto* popup = popupNode->GetComponent<Popup>();
    popup->SetReward(3, {{10010, 50}, {10002, 1}, {10013, 2}}, 0.0f);
    popup->Show(true);

    engine::GameObject* toastNode = FromTemplate("UI/Widgets/Toast", page);
    Place(toastNode, 0, -520);
    Toast::Instance()->ShowMessage("Reward claimed!", 2.5f);

    engine::GameObject* flyNode = FromTemplate("UI/Widgets/FlyObject", page);
    Place(flyNode, -300, -200);
    auto* fly = flyNode->GetComponent<UIFlyObject>();
    bool arrived = false;
    // The callback holds a reference to the local flag, so the flag must live until the flight has
    // ended; the second wait below sees to that.
    fly->DoFly(items[0]->gameObject(), [&] { arrived = true; });

    std::ostringstream out, err;
    engine::ScriptDriver driver(Eng(), out, err);
    // 0.6 s is a compromise: long enough for the 0.4 s counter to finish, short enough that the
    // flying object, due after 0.9 s, is still on its way.
    ASSERT_TRUE(driver.Execute("wait 0.6", 1)) << err.str();
    const std::string picture = std::string(LEXORA_BINARY_DIR) + "/widget_gallery.png";
    // A picture left by an earlier run would satisfy the existence check, so it is removed first.
    // Removing a file that is not there is no error.
    std::filesystem::remove(picture);
    ASSERT_TRUE(driver.Execute("screenshot " + picture, 2)) << err.str();
    EXPECT_TRUE(std::filesystem::exists(picture));
    // The size limit only rules out an empty or tiny file; how the page looks is not compared with
    // anything.
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);

    // What the page shows, read through the driver's dump.
    ASSERT_TRUE(driver.Execute("dump Gallery", 3)) << err.str();
    std::map<std::string, nlohmann::json> nodes;
    std::istringstream lines(out.str());
    // The dump writes one JSON object per line. They are keyed by path, so of two nodes with the
    // same path only the later one is kept; siblings that are to be checked need different names.
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        nodes[j["path"].get<std::string>()] = j;
    }
    // Looking up a path that was not dumped yields a null value, which differs from the expected
    // text, so a missing node shows up as a failed expectation.
    EXPECT_EQ(nodes["Gallery/ProgressBar/Text"]["text"], "7/10");
    EXPECT_EQ(nodes["Gallery/CountDown"]["text"], "1:02:04");
    EXPECT_EQ(nodes["Gallery/Counter"]["text"], "1500 coins");
    // A reward item renames its object to the item id when it is filled, which is why the path
    // holds 10010 and not the template's name.
    EXPECT_EQ(nodes["Gallery/10010/CountBg/Count"]["text"], "X200");
    EXPECT_EQ(nodes["Gallery/10002/CountBg/Count"]["text"], "<size=15>x</size><size=30>3</size>");
    EXPECT_EQ(nodes["Gallery/20002/CountBg/Count"]["text"], "30MIN");
    EXPECT_EQ(nodes["Gallery/20002/Get"]["active"], true);
    EXPECT_EQ(nodes["Gallery/Toast/Background/Text"]["text"], "Reward claimed!");
    EXPECT_EQ(nodes["Gallery/List/Content/12/Label"]["text"], "12");
    EXPECT_EQ(nodes["Gallery/Popup/Root"]["active"], true);
    EXPECT_TRUE(items[2]->IsGray());
    EXPECT_FALSE(arrived);  // 0.1 s wait + 0.8 s flight
    // The two waits add up to 1.1 s, beyond the 0.9 s the flight needs, so the callback must have
    // run by now.
    ASSERT_TRUE(driver.Execute("wait 0.5", 4)) << err.str();
    EXPECT_TRUE(arrived);
}

}  // namespace

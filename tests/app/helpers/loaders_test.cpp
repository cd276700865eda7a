// Icons and templates loaded by id, prefab instancing with a component, and the main camera switch.
#include <gtest/gtest.h>

#include <fstream>

#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "meta/profile/ThemeManager.h"
#include "support/AssetFixture.h"
#include "ui/framework/widgets/RewardItem.h"
#include "ui/framework/widgets/WidgetComponents.h"

using namespace lexora;
using lexora::testing::AssetTest;
using lexora::testing::LogCapture;

namespace {

// Checks how the CommonMethod loaders treat prefabs that are complete, lack the expected component
// or do not exist. The constructor registers the widget types, writes the prefab files and then
// initialises ResourcesManager. The tests judge the outcome by return values, by logged errors and
// by which children end up in the scene.
class LoadersTest : public AssetTest {
protected:
    LoadersTest() {
        RegisterWidgetComponents();
        WriteAsset("Bundles/UI/Prop/10010.prefab.json", R"({"name": "10010", "components": [{"type": "Image"}]})");
        // This prefab can be loaded but has no Image, which separates a missing component from a
        // missing prefab.
        WriteTemplate("UI/Prop/777", "NoImage");
        WriteAsset("Bundles/UI/Portraits/Popups/5.prefab.json", R"({"name": "5", "components": [{"type": "Image"}]})");
        WriteTemplate("UI/Portraits/GiftPackAvatar/3", "Avatar3");
        // Copies the RewardItem prefab from the project's content under the name RewardItem2, so
        // the reward test works on the real widget layout.
        std::ifstream item(std::string(LEXORA_SOURCE_DIR) + "/content/assets/Bundles/UI/RewardPopup/RewardItem.prefab.json");
        WriteAsset("Bundles/UI/RewardPopup/RewardItem2.prefab.json", std::string(std::istreambuf_iterator<char>(item), {}));
        ResourcesManager::Instance()->Init(10);
    }
};

TEST_F(LoadersTest, IconsByIdLogTheirFailures) {
    LogCapture log;
    EXPECT_EQ(CommonMethod::LoadPropIcon(kCoinItemId), nullptr);  // an image without a picture: no sprite, no error
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
    // 777 loads but has no Image, while 999 has no prefab at all; the two cases log different
    // messages.
    CommonMethod::LoadPropIcon(777);
    CommonMethod::LoadPropIcon(999);
    // Popup 5 has its prefab and must stay silent; only 6 may add an error.
    CommonMethod::LoadPopups(5);
    CommonMethod::LoadPopups(6);
    CommonMethod::LoadInfoEntry(1);
    EXPECT_TRUE(CommonMethod::LoadSellPortrait(3));
    EXPECT_FALSE(CommonMethod::LoadSellPortrait(4));
    EXPECT_EQ(CommonMethod::LoadThemeIcon(42), nullptr);  // not a theme: silent
    std::vector<std::string> errors;
    for (const std::string& e : log.Of(engine::LogType::Error)) {
        // Searching at position 0 only tests the prefix. General "Load: pPath" errors are dropped
        // so that the list holds just the messages that name an id.
        if (e.rfind("Load: pPath", 0) != 0) errors.push_back(e);
    }
    // The whole list is compared, so order matters and an extra error from popup 5, portrait 3 or
    // theme 42 would fail the test.
    EXPECT_EQ(errors, (std::vector<std::string>{"Prop Icon GetComponent fail, ID: 777", "Load Prop Icon fail, ID: 999",
                                                "Load popups fail, ID:6", "Load InfoEntry fail, ID:1",
                                                "Load SellPortrait fail, ID:4"}));
}

TEST_F(LoadersTest, PrefabsRewardSpritesAndTheCamera) {
    LogCapture log;
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    EXPECT_NE(CommonMethod::CreatePrefab<engine::Image>("UI/Prop/10010", parent), nullptr);
    EXPECT_EQ(CommonMethod::CreatePrefab<engine::Image>("UI/Prop/777", parent), nullptr);
    EXPECT_EQ(CommonMethod::CreatePrefab<engine::Image>("UI/Nothing", parent), nullptr);
    // 10010 and 777 each left an instance; the unknown path created nothing.
    EXPECT_EQ(parent->ChildCount(), 2u);  // the instance without the component stays
    // The message joins the object's name and the type name without a separator. The name is the
    // "NoImage" given to the template, not the 777 of its path.
    EXPECT_EQ(log.Count("Prefab Missing Component : NoImageengine::Image"), 1u);
    EXPECT_EQ(log.Count("Load Prefab Fail! Path : UI/Nothing"), 1u);

    RewardItem* item = CommonMethod::CreateRewardSprite(kCoinItemId, 25, parent);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->count->text(), "<size=15>x</size><size=30>25</size>");  // font-size control: the rich form
    ASSERT_EQ(item->GetIconObj()->ChildCount(), 1u);
    // The icon is a prefab instance placed under the icon object, so its name shows which item was
    // loaded.
    EXPECT_EQ(item->GetIconObj()->GetChild(0)->Name(), "10010");

    CommonMethod::SetMainCameraEnable(false);  // no camera: nothing
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    // The object is tagged before the switch is used again, since the switch works on the main
    // camera.
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    CommonMethod::SetMainCameraEnable(false);
    EXPECT_FALSE(camera->Enabled());
    // The camera is already disabled at this point, so the switch must also find a disabled
    // camera; a search among enabled ones could never turn it back on.
    CommonMethod::SetMainCameraEnable(true);
    EXPECT_TRUE(camera->Enabled());
}

}  // namespace

// The resource manager's owner bookkeeping, instancing, and the scripted games' loading bridge.
#include <gtest/gtest.h>

#include "app/resources/AddressablesLoader.h"
#include "app/resources/ResourcesManager.h"
#include "support/AssetFixture.h"

using namespace lexora;
using engine::AssetStore;
using engine::AssetType;
using lexora::testing::AssetTest;
using lexora::testing::LogCapture;

namespace {

class Marker : public engine::Component {};

class ResourcesTest : public AssetTest {
protected:
    ResourcesTest() {
        for (const char* name : {"a", "b", "c"}) WriteAsset(std::string("Bundles/UI/Text/") + name + ".txt", name);
        WriteTemplate("UI/Game/Cell", "Cell");
        Resources()->Init(10);
    }
    ResourcesManager* Resources() { return ResourcesManager::Instance(); }
    int Refs(const std::string& path, AssetType type = AssetType::Text) {
        return AssetStore::Get().ReferenceCount("Assets/Bundles/" + path, type);
    }
};

TEST_F(ResourcesTest, OneReferencePerOwnerAndPath) {
    int page = 0, other = 0;
    auto first = Resources()->Load<engine::TextAsset>("UI/Text/a", &page);
    auto again = Resources()->Load<engine::TextAsset>("UI/Text/a", &page);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->Text(), "a");
    EXPECT_EQ(Refs("UI/Text/a"), 1);
    Resources()->Load<engine::TextAsset>("UI/Text/a", &other);
    Resources()->Load<engine::TextAsset>("UI/Text/b", &page);
    EXPECT_EQ(Refs("UI/Text/a"), 2);

    Resources()->ReleaseAssets(&page);
    EXPECT_EQ(Refs("UI/Text/a"), 1);
    EXPECT_EQ(Refs("UI/Text/b"), 0);
    EXPECT_FALSE(Resources()->HasOwnerEntry(&page));
    Resources()->ReleaseAsset("UI/Text/b", &other);  // not held: nothing
    EXPECT_EQ(Refs("UI/Text/a"), 1);
    Resources()->ReleaseAsset("UI/Text/a", &other);
    EXPECT_EQ(Refs("UI/Text/a"), 0);
    EXPECT_FALSE(Resources()->HasOwnerEntry(&other));
    // A later load under a released owner starts afresh.
    Resources()->Load<engine::TextAsset>("UI/Text/a", &page);
    EXPECT_EQ(Refs("UI/Text/a"), 1);
}

TEST_F(ResourcesTest, TextOwnersCommonAndTypeMismatch) {
    Resources()->Load<engine::TextAsset>("UI/Text/a", std::string("UIShop"));
    Resources()->Load<engine::TextAsset>("UI/Text/a", std::string("UIShop"));
    EXPECT_EQ(Refs("UI/Text/a"), 1);  // texts are owners by value
    Resources()->Load<engine::TextAsset>("UI/Text/b");
    Resources()->ReleaseAssets(AssetOwner());
    Resources()->ReleaseAssets("Common");
    Resources()->ReleaseAsset("UI/Text/b", AssetOwner());
    EXPECT_EQ(Refs("UI/Text/b"), 1);  // never released
    Resources()->ReleaseAssets(std::string("UIShop"));
    EXPECT_EQ(Refs("UI/Text/a"), 0);

    // The same path as another type under the same owner gives nothing and asks for nothing.
    int owner = 0;
    ASSERT_TRUE(Resources()->Load<engine::Template>("UI/Game/Cell", &owner));
    EXPECT_EQ(Resources()->Load<engine::TextAsset>("UI/Game/Cell", &owner), nullptr);
    EXPECT_EQ(Refs("UI/Game/Cell", AssetType::Text), 0);
    EXPECT_EQ(Refs("UI/Game/Cell", AssetType::Template), 1);

    LogCapture log;
    EXPECT_EQ(Resources()->Load<engine::TextAsset>("UI/Text/none", &owner), nullptr);
    EXPECT_EQ(log.Of(engine::LogType::Error), (std::vector<std::string>{"Load: pPath = UI/Text/none Not Found!"}));
}

TEST_F(ResourcesTest, ComponentOwnersAreReleasedWithTheirSceneObject) {
    engine::GameObject* go = engine::GameObject::Create("Widget");
    Marker* widget = go->AddComponent<Marker>();
    Resources()->Load<engine::TextAsset>("UI/Text/a", widget);
    Resources()->Load<engine::TextAsset>("UI/Text/b", go);
    Resources()->Load<engine::TextAsset>("UI/Text/c", widget);
    EXPECT_EQ(go->GetComponents<AutoReleaseAssetsOnDestroy>().size(), 1u);
    EXPECT_EQ(Refs("UI/Text/a") + Refs("UI/Text/b") + Refs("UI/Text/c"), 3);
    const AssetOwner widgetOwner(widget);
    engine::Destroy(go);
    Frames(1);
    EXPECT_EQ(Refs("UI/Text/a") + Refs("UI/Text/b") + Refs("UI/Text/c"), 0);
    EXPECT_FALSE(Resources()->HasOwnerEntry(widgetOwner));
}

TEST_F(ResourcesTest, Instancing) {
    LogCapture log;
    // Pooled: a missing template is asked for once and remembered.
    EXPECT_EQ(Resources()->Instantiate("UI/Missing", nullptr, true), nullptr);
    EXPECT_EQ(Resources()->Instantiate("UI/Missing", nullptr, true), nullptr);
    EXPECT_EQ(log.Count("Load: pPath = UI/Missing Not Found!"), 1u);
    engine::GameObject* pooled = Resources()->Instantiate("UI/Game/Cell", nullptr, true);
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->Name(), "Cell");
    EXPECT_EQ(Refs("UI/Game/Cell", AssetType::Template), 1);  // kept under Common

    // Not pooled: each instance holds its own reference until it is destroyed.
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* one = Resources()->Instantiate("UI/Game/Cell", parent);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Parent(), parent);
    EXPECT_EQ(Refs("UI/Game/Cell", AssetType::Template), 2);
    engine::Destroy(one);
    Frames(1);
    EXPECT_EQ(Refs("UI/Game/Cell", AssetType::Template), 1);
}

TEST_F(ResourcesTest, AsynchronousInstancing) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    std::vector<engine::GameObject*> got;
    Resources()->InstantiateAsync("UI/Game/Cell", parent, [&](engine::GameObject* go) { got.push_back(go); });
    EXPECT_TRUE(got.empty());
    Frames(3);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->Parent(), parent);
    EXPECT_EQ(Refs("UI/Game/Cell", AssetType::Template), 1);

    // The parent destroyed while loading: nothing is handed over and the reference is released.
    engine::GameObject* doomed = engine::GameObject::Create("Doomed");
    Resources()->InstantiateAsync("UI/Game/Cell", doomed, [&](engine::GameObject* go) { got.push_back(go); });
    engine::Destroy(doomed);
    Frames(3);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], nullptr);
    EXPECT_EQ(Refs("UI/Game/Cell", AssetType::Template), 1);

    // A parent already gone: nothing at once, nothing loaded.
    Resources()->InstantiateAsync("UI/Game/Cell", nullptr, [&](engine::GameObject* go) { got.push_back(go); });
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2], nullptr);

    std::shared_ptr<engine::TextAsset> text;
    bool called = false;
    Resources()->LoadAsync<engine::TextAsset>("UI/Text/c", [&](std::shared_ptr<engine::TextAsset> t) {
        text = t;
        called = true;
    });
    Frames(3);
    EXPECT_TRUE(called);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "c");
}

TEST_F(ResourcesTest, BoardCellsComeFromTheCellPool) {
    engine::GameObject* cell = Resources()->LoadCellPrefab("UI/Game/Cell");
    ASSERT_NE(cell, nullptr);
    Resources()->UnloadCellPrefab(cell);
    EXPECT_FALSE(cell->ActiveSelf());
    EXPECT_EQ(Resources()->LoadCellPrefab("UI/Game/Cell"), cell);
    EXPECT_TRUE(cell->ActiveSelf());
    EXPECT_NE(Resources()->LoadCellPrefab("UI/Game/Cell"), cell);  // in use: a second one
}

TEST_F(ResourcesTest, ScriptedGameLoadingBridge) {
    struct Case {
        const char* path;
        const char* dir;
        const char* pic;
    } cases[] = {{"Assets/Art/Fruits/apple.png", "Fruits", "apple"}, {"ab/c.png", "b", "c"}, {"apple.png", "", "apple"}};
    for (const Case& c : cases) {
        std::string dir, pic;
        AddressablesLoader::GetSpritePath(c.path, dir, pic);
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(pic, c.pic) << c.path;
    }
    struct Recorder : IResourceLoader {
        std::vector<std::string> paths;
        std::shared_ptr<engine::Asset> Load(const std::string& path, AssetType) override {
            paths.push_back(path);
            return nullptr;
        }
    };
    auto recorder = std::make_shared<Recorder>();
    AddressablesLoader::SetResourceLoader(recorder);
    int calls = 0;
    auto count = [&](std::shared_ptr<engine::Asset>) { ++calls; };
    EXPECT_TRUE(AddressablesLoader::LoadAsset("Assets/Art/Pebblix//Level.prefab", count));
    EXPECT_TRUE(AddressablesLoader::LoadAssetT("Assets/Art/Pebblix/Rules.lua.txt", AssetType::Text, "TextAsset", count));
    LogCapture log;
    EXPECT_TRUE(AddressablesLoader::LoadAssetSprite("Assets/Art/Fruits/apple.png", [&](std::shared_ptr<engine::Sprite>) { ++calls; }));
    EXPECT_EQ(recorder->paths,
              (std::vector<std::string>{"Pebblix/Level", "/Pebblix/Rules.lua.txt", "Pebblix/Atlas/Fruits"}));
    EXPECT_EQ(calls, 2);  // a missing atlas skips the callback
    EXPECT_EQ(log.Count("=== path:Assets/Art/Fruits/apple.png,\tdirName:Fruits,\tpicName:apple"), 1u);
    AddressablesLoader::SetResourceLoader(nullptr);
}

}  // namespace

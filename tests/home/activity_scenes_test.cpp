// The additive activity scenes: loading and unloading by name, the root bound to its controller, the
// enter and leave events, the main camera, and the leftover scene unloaded when the home page opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "framework/activities/ActivityScene.h"
#include "framework/activities/ActivitySceneManager.h"
#include "tile/TileApi.h"
#include "support/EngineFixture.h"

namespace lexora::testing {
namespace {

// Controllers are looked up by the root's class, so the two scenes need different classes even
// though both are empty. TileRoot has a registered controller and JamRoot has none.
class TileRoot : public ActivityScene {};
class JamRoot : public ActivityScene {};

class TileController : public ActivityGameController<TileController, TileRoot> {
public:
    void OnGameLoaded(ActivityScene* loaded) override {
        // The base class sets game to the loaded root, which the tests read afterwards. Without
        // this call only the counter would change.
        ActivityGameController::OnGameLoaded(loaded);
        ++loads;
    }
    void OnGameUnload() override {
        // The base class must run here too, as it lets go of the root; the tests expect game to be
        // null after an unload.
        ActivityGameController::OnGameUnload();
        ++unloads;
    }
    int loads = 0, unloads = 0;
};

struct FakeTileActivity : TileApi::Absent {
    int mode = -1;
    int PlayMode() override { return mode; }
};

class ScenesTest : public EngineTest {
protected:
    ScenesTest() {
        // The game's play state over the features' wiring, without the managers and listeners their
        // registration made: only this test's controller and listeners see the scenes.
        Registrations::ResetPlayState();
        ActivityGameControllers::Register<TileController>();
        // Tile and Jam scenes have a root below a plain object; Screw has none.
        Eng().RegisterScene("Tile", [](engine::Scene&) {
            // The inner object is the parent, so the TileRoot component sits on Board, one level
            // below the scene's top object TileGame. This makes the binding look further than the
            // top objects.
            engine::GameObject::Create("Board", engine::GameObject::Create("TileGame"))->AddComponent<TileRoot>();
        });
        Eng().RegisterScene("Jam", [](engine::Scene&) { engine::GameObject::Create("JamGame")->AddComponent<JamRoot>(); });
        Eng().RegisterScene("Screw", [](engine::Scene&) { engine::GameObject::Create("ScrewGame"); });
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        // The listeners and the load and unload completions write to the same list, so the tests
        // can check the order between them.
        enter = Callback<std::string>::Make([this](const std::string& name) { events.push_back("enter " + name); });
        leave = Callback<std::string>::Make([this](const std::string& name) { events.push_back("leave " + name); });
        EventDispatcher::AddEventListener(EventKey::E_EnterActivityScene, enter);
        EventDispatcher::AddEventListener(EventKey::E_LeaveActivityScene, leave);
    }
    ActivitySceneManager& Scenes() { return *ActivitySceneManager::Instance(); }
    TileController& Tile() { return *TileController::Instance(); }
    void Load(const std::string& name, bool hideBg) {
        // The name is captured by copy because the completion runs at the end of a frame, when the
        // string passed in may already be gone.
        Scenes().LoadSceneAsync(name, [this, name](engine::Scene* scene) {
            events.push_back("loaded " + name);
            // By the time the completion runs, the scene must already be found under its name.
            EXPECT_EQ(scene, engine::SceneManager::GetSceneByName(name));
        }, hideBg);
    }
    void Unload(const std::string& name) {
        Scenes().UnloadSceneAsync(name, [this, name] { events.push_back("unloaded " + name); });
    }
    static void HomeBeginsToOpen(const std::string& page = "UIHomePage") {
        // Sends only the event and opens no page, so listeners get the name with a null page. The
        // cast gives the null pointer the argument type the event expects.
        EventDispatcher::TriggerEvent<EventKey::E_PageBeginOpen>(page, static_cast<PageBase*>(nullptr));
    }

    engine::Handle<engine::Camera> camera;
    std::vector<std::string> events;
    Callback<std::string> enter, leave;
};

TEST_F(ScenesTest, ALoadedSceneIsBoundToItsControllerUntilItIsUnloaded) {
    Load("Tile", true);
    EXPECT_TRUE(events.empty());  // at the end of the frame
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Tile", "enter Tile"}));
    ASSERT_NE(engine::SceneManager::GetSceneByName("Tile"), nullptr);
    // An additive scene does not become the engine's active scene; the manager's CurrentScene()
    // tracks it separately.
    EXPECT_NE(engine::SceneManager::GetActiveScene()->Name(), "Tile");
    EXPECT_EQ(Scenes().CurrentScene(), "Tile");
    ASSERT_NE(Tile().game.Get(), nullptr);
    EXPECT_EQ(Tile().game->gameObject()->Name(), "Board");
    // Loaded with hideBg true, which switches the main camera off until the scene is unloaded.
    EXPECT_FALSE(camera->Enabled());

    events.clear();
    Unload("Tile");
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Tile", "leave Tile"}));
    EXPECT_EQ(Tile().unloads, 1);
    EXPECT_EQ(Tile().game.Get(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Tile"), nullptr);
    EXPECT_EQ(Scenes().CurrentScene(), "");
    EXPECT_TRUE(camera->Enabled());

    // Loaded again: the same controller gets the new root.
    Load("Tile", false);
    Frames(1);
    // The controller outlives the scene, so its count goes on from the first load to 2 while game
    // points to a new root.
    EXPECT_EQ(Tile().loads, 2);
    EXPECT_NE(Tile().game.Get(), nullptr);
    EXPECT_TRUE(camera->Enabled());  // the background stays
}

TEST_F(ScenesTest, RootsWithoutAControllerGetADefaultOneAndScenesWithoutARootNone) {
    Load("Jam", false);
    // Both loads are asked for in one frame. They finish in the order asked, each with its
    // completion and enter event before the next one starts.
    Load("Screw", false);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Jam", "enter Jam", "loaded Screw", "enter Screw"}));
    // The scene loaded last is the current one, although Jam is still loaded and Screw has no
    // root.
    EXPECT_EQ(Scenes().CurrentScene(), "Screw");
    auto* jam = dynamic_cast<DefaultActivityGameController*>(ActivityGameControllers::For(typeid(JamRoot)));
    ASSERT_NE(jam, nullptr);
    ASSERT_NE(jam->game.Get(), nullptr);
    EXPECT_EQ(jam->game->gameObject()->Name(), "JamGame");
    EXPECT_EQ(ActivityGameControllers::For(typeid(JamRoot)), jam);  // made once

    events.clear();
    // Jam can be unloaded although it is not the current scene.
    Unload("Jam");
    Unload("Screw");
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Jam", "leave Jam", "unloaded Screw", "leave Screw"}));
    // The default controller itself is still there after the unload; only its link to the root is
    // cleared.
    EXPECT_EQ(jam->game.Get(), nullptr);
    EXPECT_EQ(Tile().unloads, 0);

    // A scene that is not loaded: nothing happens, the completion is not called.
    events.clear();
    Unload("Screw");
    Unload("Pebblix");
    Frames(1);
    EXPECT_TRUE(events.empty());
}

TEST_F(ScenesTest, TheHomePageUnloadsALeftoverSceneUnlessTheTileActivityPlaysPebblix) {
    auto tile = std::make_shared<FakeTileActivity>();
    struct Case {
        const char* name;
        bool installed;
        int mode;
        std::string page;
        bool unloads;
    };
    // The scene stays in two cases for different reasons: mode 6 on the home page, and mode 3 on
    // another page. Mode 3 does unload on the home page, so in the last case it is the page name
    // that decides.
    const std::vector<Case> cases = {
        {"no tile activity", false, -1, "UIHomePage", true},
        {"a tile play mode", true, 3, "UIHomePage", true},
        {"the Pebblix game", true, 6, "UIHomePage", false},
        {"another page", true, 3, "UIGameMenu", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installing null takes the fake away again, so mode is not asked for in that case.
        TileApi::Install(c.installed ? tile : nullptr);
        tile->mode = c.mode;
        // The background is hidden in each case, so the camera's state later shows whether the
        // scene really went.
        Load("Tile", true);
        Frames(1);
        events.clear();
        HomeBeginsToOpen(c.page);
        Frames(1);
        EXPECT_EQ(engine::SceneManager::GetSceneByName("Tile") == nullptr, c.unloads);
        // The home page's own unload does not use this test's completion, so only the leave event
        // is recorded and no "unloaded Tile".
        EXPECT_EQ(events, c.unloads ? std::vector<std::string>{"leave Tile"} : std::vector<std::string>{});
        EXPECT_EQ(camera->Enabled(), c.unloads);
        if (!c.unloads) {
            // A scene that was kept is removed here, so that the next case, and the check after
            // the loop, start with none loaded.
            Unload("Tile");
            Frames(1);
        }
    }
    // With no activity scene loaded, opening the home page unloads nothing.
    events.clear();
    // The last case leaves the fake installed with mode 3, which would unload a leftover scene, so
    // the empty list shows there was none to unload.
    HomeBeginsToOpen();
    Frames(1);
    EXPECT_TRUE(events.empty());
}

TEST_F(ScenesTest, AFullSceneLoadTakesTheAdditiveScenesWithIt) {
    Load("Jam", false);
    Frames(1);
    ASSERT_NE(engine::SceneManager::GetSceneByName("Jam"), nullptr);
    // This load goes straight to the engine's scene manager and is not additive, so it replaces
    // the loaded scenes without a call to ActivitySceneManager.
    engine::SceneManager::LoadScene("Screw");
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Jam"), nullptr);
    // Its unload asked afterwards finds nothing to do.
    EXPECT_FALSE(engine::SceneManager::UnloadSceneAsync("Jam", nullptr));
}

}  // namespace
}  // namespace lexora::testing

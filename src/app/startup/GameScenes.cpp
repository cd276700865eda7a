/*
 * Supplies the engine with builder functions for the two scenes, which it calls with names as
 * keys. The component registration goes with them because the launch template refers to
 * LaunchScreen by its registered name, so it has to be done before "Game" is built.
 */
#include "app/startup/GameScenes.h"

#include "app/startup/GApplication.h"
#include "app/startup/LaunchScreen.h"
#include "app/startup/TestSceneChange.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace lexora {

void RegisterLaunchScreenComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<LaunchScreen>("LaunchScreen");
}

void BuildGameScene(engine::Scene&) {
    engine::GameObject* app = engine::GameObject::Create("GApplication");
    app->AddComponent<GApplication>();
    // The launch screen with its panels; start-up runs without it when the template is missing.
    auto handle = engine::AssetStore::Get().Load(engine::AssetStore::BundlePath(LaunchScreen::TemplatePath),
                                                 engine::AssetType::Template);
    if (auto launch = handle->As<engine::Template>()) {
        // Instantiated under the application object, so the screen goes when that object is
        // destroyed.
        engine::GameObject* screen = launch->Instantiate(app);
        // Ties the asset handle to the screen's lifetime, so the template's assets stay loaded as
        // long as the screen uses them.
        if (screen) engine::AssetStore::Get().ReleaseOnDestroy(screen, handle);
    }
}

void BuildEmptyScene(engine::Scene&) {
    engine::GameObject::Create("TestSceneChange")->AddComponent<TestSceneChange>();
}

void RegisterGameScenes(engine::Engine& engine) {
    RegisterLaunchScreenComponents();
    engine.RegisterScene("Game", BuildGameScene);
    engine.RegisterScene("Empty", BuildEmptyScene);
}

}  // namespace lexora

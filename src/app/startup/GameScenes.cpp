#include "app/startup/GameScenes.h"

#include "ads/UIAppAdTrace2.h"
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
#include "meta/profile/UIDownloadApp.h"
#include "online/UINotice.h"

namespace lexora {

void RegisterLaunchScreenComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<LaunchScreen>("LaunchScreen")
        .Field("styles", &LaunchScreen::styles)
        .Field("background", &LaunchScreen::background)
        .Field("logo", &LaunchScreen::logo)
        .Field("slider", &LaunchScreen::slider)
        .Field("versionInfo", &LaunchScreen::versionInfo)
        .Field("sliderIncreaseSpeed", &LaunchScreen::sliderIncreaseSpeed);
    registry.Register<UINotice>("UINotice")
        .Field("titleText", &UINotice::titleText)
        .Field("contentText", &UINotice::contentText)
        .Field("buttonLabel", &UINotice::buttonLabel)
        .Method("OnButtonClicked", &UINotice::OnButtonClicked);
    registry.Register<UIAppAdTrace2>("UIAppAdTrace2").Method("OnButtonClicked", &UIAppAdTrace2::OnButtonClicked);
    registry.Register<UIDownloadApp>("UIDownloadApp").Method("OnButtonClicked", &UIDownloadApp::OnButtonClicked);
}

void BuildGameScene(engine::Scene&) {
    engine::GameObject* app = engine::GameObject::Create("GApplication");
    app->AddComponent<GApplication>();
    // The launch screen with its panels; start-up runs without it when the template is missing.
    auto handle = engine::AssetStore::Get().Load(engine::AssetStore::BundlePath(LaunchScreen::TemplatePath),
                                                 engine::AssetType::Template);
    if (auto launch = handle->As<engine::Template>()) {
        engine::GameObject* screen = launch->Instantiate(app);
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

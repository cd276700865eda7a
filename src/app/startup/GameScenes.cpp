#include "app/startup/GameScenes.h"

#include "ads/UIAppAdTrace2.h"
#include "app/startup/GApplication.h"
#include "app/startup/LaunchScreen.h"
#include "app/startup/TestSceneChange.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "meta/profile/UIDownloadApp.h"
#include "online/UINotice.h"

namespace lexora {

void BuildGameScene(engine::Scene&) {
    engine::GameObject* app = engine::GameObject::Create("GApplication");
    app->AddComponent<GApplication>();
    engine::GameObject* launch = engine::GameObject::Create("LaunchScreen", app);
    auto* screen = launch->AddComponent<LaunchScreen>();
    // Seasonal artwork: the new-year window spans the turn of the year.
    screen->styles = {LaunchScreenStyle{"12/20 00:00:00", "1/05 23:59:59", "UI/Launch/launch_bg_winter",
                                        "UI/Launch/logo_winter"}};
    engine::GameObject* canvas = engine::GameObject::Create("UICanvas", launch);
    engine::GameObject::Create("UINotice", canvas)->AddComponent<UINotice>();
    engine::GameObject::Create("ATTTips", canvas)->AddComponent<UIAppAdTrace2>();
    engine::GameObject::Create("UIRetryDownloadApp", canvas)->AddComponent<UIDownloadApp>();
}

void BuildEmptyScene(engine::Scene&) {
    engine::GameObject::Create("TestSceneChange")->AddComponent<TestSceneChange>();
}

void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene("Game", BuildGameScene);
    engine.RegisterScene("Empty", BuildEmptyScene);
}

}  // namespace lexora

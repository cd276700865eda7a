#include "minigames/jam/JamScene.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "minigames/jam/JamManager.h"

namespace lexora::jam {

void GameStarter::Awake() {
    engine::GameObject* root = gameObject();
    JamManager::GetSingleton()->SetTransform(root->FindChild("GameEntity/LevelParent"), root->FindChild("BuildEntity"),
                                             root->FindChild("GameEntity"));
}

void GameStarter::Update() { JamManager::GetSingleton()->Update(engine::Time::DeltaTime()); }

void GameStarter::OnDestroy() {
    if (JamManager* manager = JamManager::Existing()) manager->OnSceneUnloaded();
}

void BuildJamScene() {
    engine::GameObject* root = engine::GameObject::Create("JamScene");
    engine::GameObject* camera = engine::GameObject::Create("JamCamera", root);
    camera->SetTag("JamCamera");
    engine::GameObject::Create("BuildEntity", root);
    engine::GameObject* game = engine::GameObject::Create("GameEntity", root);
    engine::GameObject::Create("LevelParent", game);
    root->AddComponent<GameStarter>();
}

}  // namespace lexora::jam

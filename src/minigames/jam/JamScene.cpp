/*
 * Builds the object tree of the jam scene and ties it to the JamManager singleton. GameStarter
 * hands over the anchors on Awake, passes on the frame time in Update and reports the scene's end,
 * while GamePanel's buttons call the same manager. The names given in BuildJamScene must match the
 * paths that Awake and Start look up.
 */
#include "minigames/jam/JamScene.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "minigames/jam/JamManager.h"

namespace lexora::jam {

void GameStarter::Awake() {
    engine::GameObject* root = gameObject();
    JamManager::GetSingleton()->SetTransform(root->FindChild("GameEntity/LevelParent"), root->FindChild("BuildEntity"),
                                             root->FindChild("GameEntity"));
}

void GameStarter::Update() { JamManager::GetSingleton()->Update(engine::Time::DeltaTime()); }

void GameStarter::OnDestroy() {
    // Uses Existing so that closing the scene after a Release does not create a new manager.
    if (JamManager* manager = JamManager::Existing()) manager->OnSceneUnloaded();
}

void GamePanel::Start() {
    for (const char* name : kButtons) {
        engine::GameObject* node = gameObject()->FindChild(name);
        if (!node) continue;
        auto* button = node->GetComponent<engine::Button>();
        if (!button) continue;
        // A std::string makes the comparisons in the listener go by content, and its copy outlives
        // the loop.
        const std::string which = name;
        button->onClick.AddListener([which] {
            JamManager* manager = JamManager::GetSingleton();
            if (which == "undo") manager->Undo();
            else if (which == "replace") manager->Replace();
            else if (which == "replay") manager->Replay();
            else if (which == "shuffle") manager->Shuffle();
            else manager->UnloadScene();
        });
    }
}

void BuildJamScene() {
    engine::GameObject* root = engine::GameObject::Create("JamScene");
    engine::GameObject* camera = engine::GameObject::Create("JamCamera", root);
    camera->SetTag("JamCamera");
    engine::GameObject::Create("BuildEntity", root);
    engine::GameObject* game = engine::GameObject::Create("GameEntity", root);
    engine::GameObject::Create("LevelParent", game);
    // Added after the anchors, which its Awake looks up by path.
    root->AddComponent<GameStarter>();
    engine::GameObject* panel = engine::GameObject::Create("GamePanel", root);
    for (const char* name : GamePanel::kButtons) engine::GameObject::Create(name, panel)->AddComponent<engine::Button>();
    panel->AddComponent<GamePanel>();
    panel->SetActive(false);
}

}  // namespace lexora::jam

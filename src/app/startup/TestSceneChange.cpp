/*
 * Logs each scene load just before requesting it; Start passes the literal "Game" and does not
 * read SceneName.
 */
#include "app/startup/TestSceneChange.h"

#include "app/core/Log.h"
#include "engine/Scene.h"

namespace lexora {

void TestSceneChange::LoadEmpty() {
    Log::Info("LoadScene(\"Empty\")");
    engine::SceneManager::LoadScene("Empty");
}

void TestSceneChange::Start() {
    Log::Info("LoadScene(\"Game\")");
    engine::SceneManager::LoadScene("Game");
}

}  // namespace lexora

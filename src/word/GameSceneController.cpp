#include "word/GameSceneController.h"

#include "app/core/Log.h"

namespace lexora {

void GameSceneController::InitLevel(const LevelConfig&, bool, int) {
    Log::Error("GameSceneController.InitLevel: the word game is not available");
}

engine::Routine GameSceneController::ShowInter(int triggerId) {
    lastInterTrigger = triggerId;
    co_return;
}

}  // namespace lexora

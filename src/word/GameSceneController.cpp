#include "word/GameSceneController.h"

#include <stdexcept>

namespace lexora {

void GameSceneController::InitLevel(const LevelConfig&, bool, int) {
    throw std::runtime_error("GameSceneController.InitLevel: the word game is not available");
}

engine::Routine GameSceneController::ShowInter(int triggerId) {
    lastInterTrigger = triggerId;
    co_return;
}

}  // namespace lexora

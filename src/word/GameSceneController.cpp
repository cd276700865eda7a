#include "word/GameSceneController.h"

#include "app/core/Log.h"
#include "data/records/ConfigRecords.h"

namespace lexora {

void GameSceneController::InitLevel(const LevelConfig& pLevelConfig, bool, int) {
    Log::Error("GameSceneController.InitLevel: the play page is not available; level " + std::to_string(pLevelConfig.Id) +
               " is not started");
}

engine::Routine GameSceneController::ShowInter(int triggerId) {
    lastInterTrigger = triggerId;
    co_return;
}

}  // namespace lexora

// The word level the report rows read: the board and the level of the scene's GameSceneController.
#pragma once

#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/MapData.h"

namespace lexora::reportboard {

inline GameController* Board() {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    return scene ? scene->GetGameController() : nullptr;
}

inline const MapData* LevelMap() {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    if (!scene || !scene->CurrentLevelData) return nullptr;
    return scene->CurrentLevelData->MapData.get();
}

}  // namespace lexora::reportboard

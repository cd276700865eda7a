/*
 * Connects the word game to the rest of the program at start-up and takes that connection down
 * again. The six statics given to WatchState are the same six that UnregisterWord resets, so the
 * two lists need to stay in step.
 */
#include "word/WordRegistration.h"

#include <memory>

#include "app/core/ClassState.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/MapData.h"
#include "word/WordDriverCommand.h"
#include "word/WordGameData.h"
#include "word/WordGameService.h"

namespace lexora {

void RegisterWord() {
    WatchState("MapData::ShuffleTuning", MapData::ShuffleTuning);
    WatchState("GameController::DetermineNum", GameController::DetermineNum);
    WatchState("GameController::correctNum", GameController::correctNum);
    WatchState("GameController::clickShopNum", GameController::clickShopNum);
    WatchState("GameController::continuousLevelNum", GameController::continuousLevelNum);
    WatchState("GameSceneController::isLoad", GameSceneController::isLoad);
    // Comes after the WatchState calls, so the tuning source is handed to them before this call
    // fills it.
    WordGameData::Install();
    WordGameApi::Install(std::make_shared<WordGameService>());
    RegisterWordDriverCommand();
}

void UnregisterWord() {
    WordGameApi::Install(nullptr);
    // Takes back what WordGameData::Install put in place.
    MapData::ShuffleTuning = nullptr;
    GameController::DetermineNum = GameController::correctNum = GameController::clickShopNum = GameController::continuousLevelNum = 0;
    GameSceneController::isLoad = false;
}

}  // namespace lexora

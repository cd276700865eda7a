#include "word/WordRegistration.h"

#include <memory>

#include "app/core/Registrations.h"
#include "word/GameController.h"
#include "word/MapData.h"
#include "word/WordDriverCommand.h"
#include "word/WordGameData.h"
#include "word/WordGameService.h"

namespace lexora {

void RegisterWord() {
    Registrations::AddReset(&UnregisterWord);
    WordGameData::Install();
    WordGameApi::Install(std::make_shared<WordGameService>());
    RegisterWordDriverCommand();
}

void UnregisterWord() {
    WordGameApi::Install(nullptr);
    MapData::ShuffleTuning = nullptr;
    GameController::DetermineNum = GameController::correctNum = GameController::continuousLevelNum = 0;
}

}  // namespace lexora

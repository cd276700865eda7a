/*
 * Asks the board in play whether a word was already found in the highest normal level, answering
 * false when no scene or board exists.
 */
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/WordGameService.h"

namespace lexora {

bool WordGameService::IsAlreadyFoundWordInMaxNormalLevel(const std::string& word) {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    GameController* board = scene ? scene->GetGameController() : nullptr;
    return board && board->IsAlreadyFoundWordInMaxNormalLevel(word);
}

}  // namespace lexora

// The level-complete view's state, as other features ask it (the portrait collect tip closes itself on it).
#include "word/GameSceneController.h"
#include "word/WordGameService.h"

namespace lexora {

bool WordGameService::IsInGameSucceed() {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    return scene && scene->IsInGameSucceed;
}

}  // namespace lexora

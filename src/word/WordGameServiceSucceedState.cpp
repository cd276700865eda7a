// The play page's and the level-complete view's state, as other features ask it (the portrait collect
// tip closes itself on it), the board's success flag, and the rewards other features hand out on the
// play page.
#include "ui/framework/widgets/GameRewardParam.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/WordGameService.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

bool WordGameService::IsInGameSucceed() {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    return scene && scene->IsInGameSucceed;
}

bool WordGameService::IsInGameMenu() {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    return scene && scene->IsInGameMenu && scene->GamePage();
}

bool WordGameService::GameRewards(const GameRewardParam& param, std::function<void()> done, bool isFromPayCallback,
                                  bool isNeedGameRewardNew) {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    UiGameMenu* page = scene ? scene->GamePage() : nullptr;
    if (!page) return false;
    page->GetGameRewards(param, std::move(done), isFromPayCallback, isNeedGameRewardNew);
    return true;
}

bool WordGameService::BoardOnSucceed() {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    GameController* board = scene ? scene->GetGameController() : nullptr;
    return board && board->isOnSucceed;
}

}  // namespace lexora

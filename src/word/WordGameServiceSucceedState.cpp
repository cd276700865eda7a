// The play page's and the level-complete view's state, as other features ask it (the portrait collect
// tip closes itself on it), and the play page's reward flow for rewards handed out while it shows.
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

bool WordGameService::GetGameRewards(const GameRewardParam& param, std::function<void()> callback, bool newRewardPage) {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    UiGameMenu* page = scene && scene->IsInGameMenu ? scene->GamePage() : nullptr;
    if (!page) return false;
    page->GetGameRewards(param, std::move(callback), false, newRewardPage);
    return true;
}

}  // namespace lexora

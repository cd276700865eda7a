// The board's side of the props: a use handed in by an advert goes to the play page's button for the
// prop, and the answer-list hint asks the page whether it can open a letter now.
#include "app/core/Log.h"
#include "ui/framework/pages/PageManager.h"
#include "word/GameController.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

void GameController::UseProp(int pPropID, bool pIsFree, bool pIsAdFlyIcon) {
    UiGameMenu* page = uiGame.Get();
    if (!page) {
        Log::Error("UseProp: uiGame == null");
        return;
    }
    UiPropItem* item = page->GetPropItem(pPropID);
    if (!item) {
        Log::Error("UseProp: GetPropItem return null! PropID: " + std::to_string(pPropID));
        return;
    }
    item->UseProp(pIsFree, pIsAdFlyIcon);
}

bool GameController::CanUseHint2() {
    UiGameMenu* page = uiGame.Get();
    if (page && page->CanUseHint3()) return page->Hint2AfterEffect();
    PageManager::Instance()->ShowToast(kHintBusyToast, "");
    return false;
}

}  // namespace lexora

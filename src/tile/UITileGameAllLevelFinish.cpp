/*
 * Fills a notice page with the title and text it is opened with, and lets its button start the
 * current word level. The exit page offers two ways on: closing itself, or leaving for the tile
 * start page. The notice page binds its button at every opening and unbinds it at closing, while
 * the exit page binds its two once, on awake.
 */
#include "tile/UITileGameAllLevelFinish.h"

#include "app/audio/AudioManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/TileGameManager.h"
#include "tile/TileLevelParams.h"
#include "ui/framework/pages/PageManager.h"
#include "word/WordGameApi.h"

namespace lexora {

void UITileGameAllLevelFinish::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    // When the page param does not yield this type, both texts stay as they are.
    if (const auto* param = pageParam.As<UITileGameAllLevelFinishParams>()) {
        if (engine::Text* t = titleText.Get()) t->SetText(param->Title);
        if (engine::Text* t = descriptionText.Get()) t->SetText(param->Description);
    }
    if (engine::Button* b = levelButton.Get()) levelListener_ = b->onClick.AddListener(this, [this] { OnClickLevelButton(); });
}

void UITileGameAllLevelFinish::OnBeginClose() {
    // Every opening adds a listener, so without this a page opened twice would run the tap action
    // twice.
    if (engine::Button* b = levelButton.Get()) b->onClick.RemoveAllListeners();
    levelListener_ = 0;
}

void UITileGameAllLevelFinish::OnClickLevelButton() {
    AudioManager::Instance()->PlaySound(AudioName::Tile_Click);
    WordGameApi::Current().PlayCurrentLevel(true, false);
}

void UITileGameExit::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = continueBtn.Get()) b->onClick.AddListener(this, [this] { OnClickContinue(); });
    if (engine::Button* b = exitBtn.Get()) b->onClick.AddListener(this, [this] { OnClickExit(); });
}

void UITileGameExit::OnClickContinue() {
    AudioManager::Instance()->PlaySound(AudioName::Tile_Click);
    Close();
}

void UITileGameExit::OnClickExit() {
    AudioManager::Instance()->PlaySound(AudioName::Tile_Click);
    // Without a hub, or before its activity is initialised, there is no start page to return to,
    // so the tap leads home instead.
    if (TileGameManager* hub = TileGameManager::CurrentInstance(); hub && hub->IsActivityInitialize()) {
        hub->OpenGameStartPage(TileGameStartParams(OpenReason::Normal, -1, 0));
    } else {
        PageManager::Instance()->BackToHomeUI();
    }
}

}  // namespace lexora

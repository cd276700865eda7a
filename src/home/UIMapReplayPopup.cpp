/*
 * Fills the replay pop-up from its page parameter and turns a confirmation into a payment and a
 * level start. Opening stores the parameter in mParam, which OnConfirm later reads for the price,
 * so the amount shown and the amount charged come from the same object.
 */
#include "home/UIMapReplayPopup.h"

#include <string>

#include "app/core/Log.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/TileApi.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

void UIMapReplayPopup::OnAwake() {
    if (engine::Button* button = closeBtn.Get()) button->onClick.AddListener(this, [this] { Close(); });
    if (engine::Button* button = confirmBtn.Get()) button->onClick.AddListener(this, [this] { OnConfirm(); });
}

void UIMapReplayPopup::OnBeginOpen(bool) {
    // Read anew at every opening. Without a parameter the index and the shown price fall back to
    // 0, and OnConfirm returns early.
    mParam = pageParam.Share<UIMapReplayPopupParam>();
    if (!mParam) Log::Error("UIMapReplayPopup: opened without a UIMapReplayPopupParam; confirming does nothing");
    levelIndex = mParam ? mParam->levelIndex : 0;
    LocalLanguage* texts = LocalLanguage::Instance();
    if (titleText) titleText->SetText(texts->Item(kTitleText));
    if (describe) describe->SetText(texts->Item(kDescribeText));
    if (confirmText) confirmText->SetText(texts->Item(kConfirmText));
    if (repeatPlayCost) repeatPlayCost->SetText(std::to_string(mParam ? mParam->cost : 0));
}

void UIMapReplayPopup::OnConfirm() {
    PlayerData* player = DataManager::Player.get();
    if (!mParam || !player) return;
    // The checks run before the payment: a negative price and an absent tile activity both end
    // here with the balance untouched.
    const int cost = mParam->cost;
    if (cost < 0) {
        Log::Error("UIMapReplayPopup: the replay price " + std::to_string(cost) + " is negative");
        return;
    }
    TileApi* tile = TileApi::IfInstalled();
    if (!tile) {
        // Nothing is paid for a level that cannot start.
        Log::Error("UIMapReplayPopup: the tile activity is not part of the game; level " + std::to_string(levelIndex) +
                   " cannot start");
        return;
    }
    // A free replay has nothing to pay.
    if (cost > 0 && !player->UseProp(kCoinItemId, cost)) {
        PageManager::Instance()->OpenUI(kShopPage);
        return;
    }
    // Reached with the price paid or with a price of 0, for which UseProp is not called.
    tile->EnterLevel(levelIndex, false);
}

}  // namespace lexora

// The pop-up "UITileMapReplayPopup" that offers a finished level of the tile activity again for coins.
// The tile activity's level map opens it with the level's index and replay price; confirming pays the
// price and enters the level without the heart check (through the tile activity's TileApi
// answers); a short balance opens the shop "LexoraShop" and debits nothing.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "ui/framework/pages/UIMapReplayPopupParam.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

namespace lexora {

class UIMapReplayPopup : public PageBase {
public:
    static constexpr const char* kPageName = "UITileMapReplayPopup";
    static constexpr const char* kShopPage = "LexoraShop";
    static constexpr int kTitleText = 95066, kDescribeText = 95063, kConfirmText = 95062;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    // Pays the price and enters the level, or offers the shop.
    void OnConfirm();

    std::shared_ptr<UIMapReplayPopupParam> mParam;
    int levelIndex = 0;

    // Set on the template.
    engine::Handle<engine::Button> closeBtn, confirmBtn;
    engine::Handle<engine::Text> titleText, describe, confirmText, repeatPlayCost;
    engine::Handle<engine::Animator> animator;

    LEXORA_FIELDS(UIMapReplayPopup, closeBtn, confirmBtn, titleText, describe, confirmText, repeatPlayCost, animator);
};

}  // namespace lexora

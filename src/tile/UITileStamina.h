// The refill page "UITileStamina": the time to the next heart, five hearts for 1000 coins and one heart
// for a rewarded advert. With a heart left it offers only the large advert button; with none, the buy
// button and the small advert button. It closes itself when the hearts become full.
#pragma once

#include "app/core/AdAddress.h"
#include "engine/GameObject.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"
#include "tile/TileApi.h"

namespace engine {
class Button;
}

namespace lexora {

class UICountDown;

class UITileStamina : public PageBase {
public:
    static constexpr const char* kPageName = "UITileStamina";
    static constexpr int needCoinCount = 1000;
    static constexpr int rewardHeartCount = 5;

    void OnAwake() override;
    void OnDestroy() override;
    void OnBeginOpen(bool pIsBack) override;

    void ClickBuyBtn();
    // Debits 1000 coins and adds five hearts with their sound and rows; false (nothing spent, the coin
    // shop opened) when the coins are short.
    static bool BuyHearts();
    void ClickCloseBtn() { Close(); }
    void OnClickWatchADBtn();
    // The heart advert's placement: Pebblix (44) in modes 0 and 6, Jam (45) in the others.
    static AdAddress HeartPlacement(int playMode) { return AdAddress{IsPlayMode(playMode, TilePlayMode::Triple) || IsPlayMode(playMode, TilePlayMode::Pebblix) ? 44 : 45}; }
    void RefreshTime(int count);

    // Set on the template.
    engine::Handle<engine::Button> closeBtn, watchADBtn, buyBtn, watchADBtnSmall;
    engine::Handle<UICountDown> fillTime;
    engine::Handle<engine::GameObject> heartText;

private:
    int recoverToken_ = 0;

    LEXORA_FIELDS(UITileStamina, closeBtn, watchADBtn, buyBtn, watchADBtnSmall, fillTime, heartText);
};

}  // namespace lexora

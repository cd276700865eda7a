// The pop-up "UIGiftNotify" that announces a gift pack when it starts: title and description (a
// headline and a body split at " F2 "), the pack's props, the remove-ads badge, icon and background,
// price, discount tip and time left; Buy goes through the purchase flow, Close points to the shop.
#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "shop/DataShopItem.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Text;
}

namespace lexora {

class UIGiftNotify : public PageBase {
public:
    static constexpr const char* kPageName = "UIGiftNotify";
    static constexpr int kPriceFormat = 20030;
    static constexpr int kLimitFormat = 20029;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void Update() override;

    void BuyGift();
    void BuyFinishCallback(const platform::StoreProduct* product);
    void AddGiftToShop();

    bool InPurchasing() const { return inPurchasing; }

    engine::Handle<engine::Text> text_title;
    engine::Handle<engine::Text> text_des;

private:
    std::shared_ptr<DataShopItem> giftData;
    bool inPurchasing = false;
    std::string curProductId;
    int updateCount = 30;
    engine::Handle<engine::GameObject> prop0, propRoot, adRoot, originText;
    engine::Handle<engine::Text> titleText, priceText, limitText;

    LEXORA_FIELDS(UIGiftNotify, text_title, text_des);
};

}  // namespace lexora

// The pop-up "WatchAds" offered when the shop closes: coins for a rewarded video (the adverts grant
// them when the video rewards), the battle pass's bigger video reward while its daily advert right is
// open, and the shop's limited, loop and holiday packs, which can be bought here as in the shop.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "shop/ShopGiftData.h"
#include "shop/ui/ShopPurchaseLock.h"
#include "shop/ui/UILexoraShop.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Text;
}

namespace lexora {

class UIWatchAds : public PageBase {
public:
    static constexpr const char* kPageName = "WatchAds";
    static constexpr int UPDATE_RATE = 30;
    using GiftList = std::vector<std::shared_ptr<ShopGiftData>>;

    // A gift row of this page: prices under "Group/BuyButton", slots under "Group/PropRoot".
    class UIGiftShopItem : public UIShopItem {
    public:
        UIGiftShopItem(engine::GameObject* root, BuyCallback buyCallback, std::shared_ptr<DataShopItem> data);
        void UpdateTime() override;

    private:
        engine::Handle<engine::Text> limitText;
    };

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    bool IsStillNeedBackByCloseOther() override;
    void Update() override;

    void OnClickWatchAds();
    void BuyShopItem(const std::string& productID);
    void BuyFinishCallback(const platform::StoreProduct* product);
    void OnClickOffers() { Close(); }
    void OnClickSurveys() { Close(); }

    bool InPurchasing() const;
    const std::vector<std::unique_ptr<UIShopItem>>& Items() const { return items; }

    engine::Handle<engine::GameObject> vipIcon, watchAdRoot, watchAdDoubleRoot;
    engine::Handle<engine::Text> watchAdRewardCount, watchAdRewardDoubleCount, watchAdDoubleTimes;

private:
    void UpdateItem();

    std::optional<GiftList> giftDatas;
    std::vector<std::unique_ptr<UIShopItem>> items;
    int updateCount = UPDATE_RATE;
    engine::Handle<engine::GameObject> giftItemObj;
    ShopPurchaseLock purchase;
    std::string doubleTimesFormat;

    LEXORA_FIELDS(UIWatchAds, vipIcon, watchAdRoot, watchAdRewardCount, watchAdDoubleRoot, watchAdRewardDoubleCount,
                  watchAdDoubleTimes);
};

}  // namespace lexora

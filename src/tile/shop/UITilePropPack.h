// The single-prop pack page "UITilePropPack": a props panel opens it, after setting the shop's buy
// address, when the player taps a prop they do not own. It offers the first pack of the address's list
// whose first prop is that prop, with the remaining purchases and the time to the end of the week.
// Closing it offers the same prop for a rewarded advert ("UITileWatchAds") when a shop video may show,
// the reward page is not on top and no advert paid that prop today; otherwise the play page goes on.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "tile/shop/TileShopRows.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;

class UITilePropPack : public PageBase {
public:
    static constexpr const char* kPageName = "UITilePropPack";
    static constexpr int kTileScene = 4;

    // The one-prop row: price, icon, count and remaining purchases.
    class UITilePropItem : public TileShopRow {
    public:
        UITilePropItem(engine::GameObject* root, BuyAction buy, ShopOffer offer);
        void RefreshRemaing();

        engine::Handle<engine::Text> priceText;
        engine::Handle<engine::Image> prop;
        engine::Handle<engine::Text> propCount;
        engine::Handle<engine::Text> remaingText;

    private:
        void InitUI();
        void InitData();
    };

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void OnDestroy() override;

    bool InPurchasing() const { return purchase.InPurchasing(); }
    void SetInPurchasing(bool value) { purchase.SetInPurchasing(value); }
    void SetCountDownTime();
    void UpdateShopItem();
    void BuyProduct(const std::string& productID);
    void ClickCloseBtn() { Close(); }

    const std::optional<ShopOffer>& ItemData() const { return itemData; }
    UITilePropItem* Item() const { return uiItem.get(); }

    // Set on the template.
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<UICountDown> countDown;
    engine::Handle<engine::GameObject> giftRootObj;
    engine::Handle<engine::GameObject> lockPanel;
    engine::Handle<engine::GameObject> mLoading;

private:
    void InitPropPack();
    // The pack of the shop's buy address; for an address without a pack the last one stays.
    void GetItemData();

    std::optional<ShopOffer> itemData;
    std::unique_ptr<UITilePropItem> uiItem;
    TilePackPurchase purchase;

    LEXORA_FIELDS(UITilePropPack, closeBtn, countDown, giftRootObj, lockPanel, mLoading);
};

}  // namespace lexora

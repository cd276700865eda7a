// The prop shop page "UITilePropShop": every multi-prop pack of the week's play mode, each row with its
// props (up to four), price, remaining purchases and discount badge, and the time to the end of the
// week. Opening it in a new activity gives the packs of the triple, Pebblix and flip lists their 99
// purchases again. The list scrolls only with more than three rows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "tile/shop/TileShopRows.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;

class UITilePropShop : public PageBase {
public:
    static constexpr const char* kPageName = "UITilePropShop";
    static constexpr int kMaxProps = 4;
    static constexpr int kScrollRows = 3;

    // The multi-prop row: price, the props in four slots "Prop1" to "Prop4", remaining purchases and the
    // discount in percent.
    class UITileShopItem : public TileShopRow {
    public:
        UITileShopItem(engine::GameObject* root, BuyAction buy, ShopOffer offer, int value);
        void RefreshRemaing();

        engine::Handle<engine::Text> priceText;
        engine::Handle<engine::GameObject> propRoot;
        engine::Handle<engine::Text> remaing;
        engine::Handle<engine::Text> value;

    private:
        void InitUI();
        void InitData(int discount);
    };

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnDestroy() override;

    bool InPurchasing() const { return purchase.InPurchasing(); }
    void SetInPurchasing(bool v) { purchase.SetInPurchasing(v); }
    void RefreshPackNum();
    void SetCountDownTime();
    void UpdateShopItem();
    void SetScrollCanDrag();
    void BuyProduct(const std::string& productID);
    void ClickCloseBtn() { Close(); }

    const std::vector<std::unique_ptr<UITileShopItem>>& Items() const { return items; }

    // Set on the template.
    engine::Handle<UICountDown> countDown;
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::GameObject> packItemObj;
    engine::Handle<engine::GameObject> lockPanel;
    engine::Handle<engine::GameObject> m_loadingObj;

private:
    void DestroyItems();

    std::vector<std::unique_ptr<UITileShopItem>> items;
    TilePackPurchase purchase;

    LEXORA_FIELDS(UITilePropShop, countDown, closeBtn, scroll, packItemObj, lockPanel, m_loadingObj);
};

}  // namespace lexora

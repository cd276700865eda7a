// The word game's shop page "LexoraShop": the short list of offers (active gift packs, remove-ads, two
// bundles, two coin packs) with a button that expands it to the whole catalogue, one row per product
// placed where its section's template stands, and the shop video banner. A tap on a row buys its
// product; the page stays locked until the store's answer, then rebuilds its rows in the current mode.
// Closing it may queue the watch-ads page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "shop/DataShopItem.h"
#include "shop/ui/ShopPurchaseLock.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Animator;
class Text;
}

namespace lexora {

class UIShopVideoBanner;

// Base of every shop row: its object, the buy callback and the item. The row's button "Panel" (when it
// has one) buys the row's product.
class UIShopItem {
public:
    using BuyCallback = std::function<void(const std::string& productId)>;

    UIShopItem(engine::GameObject* root, BuyCallback buyCallback, std::shared_ptr<DataShopItem> data,
               const char* buttonPath = "Panel");
    virtual ~UIShopItem() = default;

    virtual void UpdateTime() {}
    // The row shows a gift pack with an end time.
    bool IsLimited() const;
    const std::shared_ptr<DataShopItem>& Data() const { return data; }
    engine::GameObject* Root() const { return root.Get(); }
    void BuyShopItem();
    void Destroy();

protected:
    static void Buy(const BuyCallback& callback, const std::shared_ptr<DataShopItem>& item);

    engine::Handle<engine::GameObject> root;
    BuyCallback buyCallback;
    std::shared_ptr<DataShopItem> data;
};

// The countdown refresh of a page's limited rows: when the counter is above the rate, every limited row
// updates and the counter starts again; the counter then counts this frame.
void TickRowCountdowns(const std::vector<std::unique_ptr<UIShopItem>>& rows, int& counter, int rate);

// The remove-ads offer when it grants one item.
class UIADShopItem : public UIShopItem {
public:
    UIADShopItem(engine::GameObject* root, BuyCallback buyCallback, std::shared_ptr<DataShopItem> data);
};

// Gift packs, bundles and the remove-ads offer granting several items.
class UIGiftShopItem : public UIShopItem {
public:
    static constexpr const char* GIFT_ICON_PATH = "UI/Shop/";

    // owner holds the loaded pictures and runs the extra-coin trigger.
    UIGiftShopItem(engine::GameObject* root, BuyCallback buyCallback, std::shared_ptr<DataShopItem> data,
                   PageBase* owner);
    void UpdateTime() override;

private:
    engine::Handle<engine::Text> limitText;
};

// Coin packs (the index is the pack's place among the coin packs).
class UINormalShopItem : public UIShopItem {
public:
    static constexpr int END_INDEX = 6;
    UINormalShopItem(engine::GameObject* root, BuyCallback buyCallback, std::shared_ptr<DataShopItem> data,
                     int index, PageBase* owner);
};

class UIBeeShopItem : public UINormalShopItem {
public:
    using UINormalShopItem::UINormalShopItem;
};

class UILexoraShop : public PageBase {
public:
    static constexpr const char* kPageName = "LexoraShop";
    static constexpr int UPDATE_RATE = 30;

    void OnAwake() override;
    void OnBeginOpen(bool isBack) override;
    void OnOpened(bool isBack) override;
    void OnClosed() override;
    void Update() override;

    void BuyShopItem(const std::string& productId);
    void BuyFinishCallback(const platform::StoreProduct* product);
    void ShrinkUpdateShopItem(bool needAni);
    void UpdateShopItem(bool needAni);
    void OnShrinkMoreBtnClick();

    bool IsShrink() const { return isShrink; }
    bool InPurchasing() const;
    void SetInPurchasing(bool value);
    const std::vector<std::unique_ptr<UIShopItem>>& Items() const { return items; }
    UIShopVideoBanner* VideoBanner() const { return videoBanner.Get(); }

private:
    void Build(const std::vector<std::shared_ptr<DataShopItem>>& list);
    engine::Routine ScrollToTop();
    engine::Routine EnableAnimator(engine::Handle<engine::Animator> animator, float delay);

    std::vector<std::unique_ptr<UIShopItem>> items;
    ShopPurchaseLock purchase;
    engine::Handle<engine::GameObject> ADItemObj, giftItemObj, normalItemObj, beeItemObj,
        commonItemObj, shrinkMoreBtn, normalPanelBattleFlag;
    engine::Handle<UIShopVideoBanner> videoBanner;
    bool isShrink = true;
    int updateCount = UPDATE_RATE;
};

}  // namespace lexora

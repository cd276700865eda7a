// What the tile prop pages share: the purchase of a pack (the lock panel while it runs, the checks
// before the store is asked, the settling of its answer) and the row base of an offer (its root, its buy
// action bound to the button under "Panel", its texts).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "shop/ShopApi.h"

namespace lexora {

class UICountDown;

// The pages' countdown: the fixed text "00:00:00" first, then the time to the end of the week's activity
// (ending on "00:00:00").
void ShowActivityCountDown(UICountDown* countDown);

class TilePackPurchase {
public:
    static constexpr const char* kNotAvailable = "The purchase is not available.";
    static constexpr const char* kTimeScaleKey = "TileGameTimeScaleRemaining";

    // The objects shown while a purchase runs.
    void SetLockObjects(engine::GameObject* lockPanel, engine::GameObject* loading);
    bool InPurchasing() const;
    void SetInPurchasing(bool value);

    // A row's buy action. Nothing while a purchase runs or offline (the no-network tip shows); the toast
    // "The purchase is not available." when no purchase of the pack remains; otherwise the store is asked
    // (the lock shown, the banner removed). A granted purchase, whose grant has already lowered the
    // pack's count and written its rows, stores the time-scale count and calls granted; a failed or
    // cancelled one only releases the lock.
    void Buy(const std::string& productId, std::function<void()> granted);
    const std::string& CurProductId() const { return curProductId_; }

private:
    engine::Handle<engine::GameObject> lockPanel_, loading_;
    bool inPurchasing_ = false;
    std::string curProductId_;
    // Answers arriving after the page is gone go nowhere.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// An offer row built on a copy of the page's row template.
class TileShopRow {
public:
    using BuyAction = std::function<void(const std::string& productId)>;

    TileShopRow(engine::GameObject* root, BuyAction buy, ShopOffer offer);
    virtual ~TileShopRow() = default;
    TileShopRow(const TileShopRow&) = delete;
    TileShopRow& operator=(const TileShopRow&) = delete;

    const ShopOffer& Data() const { return data; }
    engine::GameObject* Root() const { return root.Get(); }
    // Drops the buy action: clicks do nothing from now on.
    void UnRegister();
    // Destroys the row's object.
    void Destroy();

    // Text 95020 with the pack's remaining purchases.
    static std::string RemainingText(const std::string& productId);

protected:
    static void SetText(engine::GameObject* root, const char* path, const std::string& text);
    static void RebuildLayout(engine::GameObject* root);

    engine::Handle<engine::GameObject> root;
    std::shared_ptr<BuyAction> buy;
    ShopOffer data;
};

}  // namespace lexora

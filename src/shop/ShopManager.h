// The shop: the product catalogue and its lists per page, the short list of the shop page and price
// texts; the purchase flow through the store (verified receipts, granting by product type, the reward
// page and the events other features wait for); and the gift packs on offer with their time windows.
//
// A purchase is granted only when the receipt verifier accepts its receipt, once per order id; a
// purchase that cannot be granted now (no catalogue row, a receipt that does not verify, a battle pass
// that is not part of the game) stays with the store and is delivered again at the next start.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/MonoSingleton.h"
#include "data/records/Value.h"
#include "platform/StoreService.h"
#include "shop/DataShopItem.h"
#include "shop/ShopConfig.h"
#include "shop/ShopGiftData.h"

namespace lexora {

enum class BuyAddress : int32_t {
    BuyCoin = 0, BuyHint, BuySpyglass, BuyShuffle, BuyIceBreak, BuyBattlePass, BuyTileUndo, BuyTileMagnetite,
    BuyTileShuffle, BuyTileFlipHint, BuyTileTimeFreeze, BuyTileFlipShowBlock, BuyTileRestore, BuyTileMagnetNew,
    BuyHintNew, BuyTile3DMagnet, BuyTile3DRevert, BuyTile3DShuffle, BuyTile3DFrozen, BuyBlockShuffle, BuyBlockRotate,
    BuyBlockBomb, BuyJam3DRevert, BuyJam3DShuffle, BuyJam3DReplace, BuyPebblixUndo, BuyPebblixMagnetite,
    BuyPebblixShuffle, BuyScrewExtraSlot, BuyScrewHammer, BuyScrewExtraBox,
};

class ShopManager : public MonoSingleton<ShopManager>, public platform::StoreListener {
public:
    using Item = std::shared_ptr<DataShopItem>;
    using ItemList = std::vector<Item>;
    // Hears the store's product when the purchase was granted, null when it failed.
    using BuyCallback = std::function<void(const platform::StoreProduct*)>;

    static constexpr const char* RemoveADProductID = "com.quillfengames.lexora_removeads_new_3.99";
    static constexpr const char* RemoveADProductIDNew = "com.quillfengames.lexora_removeads_9.99";
    static constexpr const char* BeforeRemoveADProductID = "com.quillfengames.lexora_removeads";
    static constexpr const char* DATETIME_FORMAT = "yyyy/M/dd HH:mm:ss";

    // --- Catalogue ---
    static bool IsNewShopConfigPlayer();
    static std::string RemoveAdProductId() { return IsNewShopConfigPlayer() ? RemoveADProductIDNew : RemoveADProductID; }
    static std::shared_ptr<ShopConfig> SelectConfigById(const std::string& productId);
    static std::vector<std::shared_ptr<ShopConfig>> SelectConfigArrayT(const std::vector<std::string>& propertyNames,
                                                                       const std::vector<std::string>& operators,
                                                                       const std::vector<Value>& expectedValues,
                                                                       const std::vector<std::string>& connectors,
                                                                       const std::string& extraName = "");
    ItemList DataShopItems();
    ItemList ShrinkDataShopItems();
    std::string GetXProductId();
    Item GetDataShopItemByProductID(const std::string& productId);
    static std::string GetCurrencySymbol(const std::string& isoCode);
    // The currency symbol and the store's price, or "$" and the US price without a store product.
    static std::string PriceText(const DataShopItem& item);
    // A price in its default text form, independent of the locale ("4.99").
    static std::string NumberText(double value);
    bool PurchasingInitialized() const { return initialized_; }
    std::optional<platform::StoreProduct> StoreProductOf(const std::string& productId) const;

    const ItemList& PermanentDatas() const { return permanentDatas; }
    const ItemList& CommonDatas() const { return commonDatas; }
    const ItemList& NormalDatas() const { return normalDatas; }
    const ItemList& BeeDatas() const { return beeDatas; }
    const ItemList& BingoShopDatas() const { return bingoDatas; }
    const ItemList& MiniBPShopItemDatas() const { return miniBPDatas; }
    // The Type 10 rows of a location (empty for a location without a list).
    const ItemList& LocationDatas(ShowLocation location) const;
    const ItemList& TileShopItemDatas() const { return LocationDatas(ShowLocation::e_TileShop); }
    const ItemList& TilePropPackDatas() const { return LocationDatas(ShowLocation::e_TileProp); }
    const ItemList& TileFlipShopItemDatas() const { return LocationDatas(ShowLocation::e_TileFlipShop); }
    const ItemList& TileFlipPropPackDatas() const { return LocationDatas(ShowLocation::e_TileFlipProp); }
    const ItemList& TileMajiangShopItemDatas() const { return LocationDatas(ShowLocation::e_TileMajiangShop); }
    const ItemList& TileMajiangPropPackDatas() const { return LocationDatas(ShowLocation::e_TileMajiangProp); }
    const ItemList& Tile3DShopItemDatas() const { return LocationDatas(ShowLocation::e_Tile3DShop); }
    const ItemList& Tile3DPropPackDatas() const { return LocationDatas(ShowLocation::e_Tile3DProp); }
    const ItemList& BlockPackDatas() const { return LocationDatas(ShowLocation::e_BlockProp); }
    const ItemList& BlockItemDatas() const { return LocationDatas(ShowLocation::e_BlockShop); }
    const ItemList& Jam3DPackDatas() const { return LocationDatas(ShowLocation::e_Jam3DProp); }
    const ItemList& Jam3DItemDatas() const { return LocationDatas(ShowLocation::e_Jam3DShop); }
    const ItemList& PebblixShopItemDatas() const { return LocationDatas(ShowLocation::e_PebblixShop); }
    const ItemList& PebblixPropPackDatas() const { return LocationDatas(ShowLocation::e_PebblixProp); }
    const ItemList& ScrewPackDatas() const { return LocationDatas(ShowLocation::e_ScrewProp); }
    const ItemList& ScrewItemDatas() const { return LocationDatas(ShowLocation::e_ScrewShop); }

    bool IsShrink = true;

    // --- Purchases ---
    void Init();
    void BuyProduct(const std::string& productId, BuyCallback callback);
    void RestorePurchases();
    void DeleteAD();
    // The order id of a store receipt {"Payload": "{\"json\": \"{\\\"orderId\\\": ...}\"}"}; "" (logged)
    // when a level is missing or does not parse.
    static std::string GetProductOrderID(const std::string& receipt);

    void OnInitialized() override;
    void OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::StoreProduct& purchase) override;
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) override;

    int BuyFrom = 0;
    BuyAddress buyAddress = BuyAddress::BuyCoin;
    static constexpr int kFirstScene = 1;
    int CurrentScene = kFirstScene;
    std::string sceneName;

    // --- Gift packs ---
    std::vector<std::shared_ptr<ShopGiftData>>& GiftDatas() { return giftDatas; }
    bool IsExistGiftData() const { return !giftDatas.empty(); }
    std::shared_ptr<ShopGiftData> GetShopGiftData(const std::string& giftId) const;
    void DelGiftData(const std::string& giftId, bool isBuyDisappear);
    void ShowGiftHandler(const std::string& giftId);
    // The expiry sweep, every 61 frames.
    void Update() override;
    void OnDestroy() override;

private:
    void OfflineFill();
    void StoreFill();
    void ClearLists();
    // Puts an item into its type's list (coin and bee positions counted); Type 14 only when asked.
    void Place(const Item& item, bool withMiniPass);
    void LoadDBData();
    void CallBack(const platform::StoreProduct* product);
    static void BuyError(const std::string& productId, int errorType);

    ItemList permanentDatas, commonDatas, normalDatas, beeDatas, bingoDatas, miniBPDatas;
    std::map<int, ItemList> locationDatas;
    ItemList allTimelimitDatas, allLoopPackDatas;
    std::vector<std::shared_ptr<ShopGiftData>> giftDatas;
    BuyCallback mBuyProductCallback;
    bool initialized_ = false;
    bool listening_ = false;
    int sweepFrames_ = 60;
};

}  // namespace lexora

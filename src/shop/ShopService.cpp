/*
 * Forwards the shop questions of other folders to the shop's singletons and turns catalogue items
 * into offer values, keeping no state of its own. An offer starts from a DataShopItem, is dropped
 * when the item has no catalogue row, and is built by OfferOf, which TypeOffers in
 * ShopServiceTypeOffers.cpp uses too. Scene and the gift queries look the manager up through
 * CurrentInstance and give a default while there is none. Payments and RestorePayments carry the
 * same list of records out of and back into the purchase history.
 */
#include "shop/ShopService.h"

#include "shop/PlayerBehaiverData.h"
#include "shop/ShopBannerVideoUtil.h"
#include "shop/ShopManager.h"
#include "shop/UserTypeManager.h"

namespace lexora {

// Read without creating the manager: before it exists the scene is its first value.
int ShopService::Scene() {
    const ShopManager* shop = ShopManager::CurrentInstance();
    return shop ? shop->CurrentScene : ShopManager::kFirstScene;
}

void ShopService::SetScene(int scene) { ShopManager::Instance()->CurrentScene = scene; }

void ShopService::SetPurchaseSource(int buyAddress, int buyFrom) {
    ShopManager* shop = ShopManager::Instance();
    shop->buyAddress = static_cast<BuyAddress>(buyAddress);
    shop->BuyFrom = buyFrom;
}

void ShopService::SetBuyFrom(int buyFrom) { ShopManager::Instance()->BuyFrom = buyFrom; }

int ShopService::BuyFrom() { return ShopManager::Instance()->BuyFrom; }

int ShopService::PurchaseAddress() { return static_cast<int>(ShopManager::Instance()->buyAddress); }

std::vector<ShopOffer> ShopService::LocationOffers(int showLocation) {
    std::vector<ShopOffer> offers;
    for (const ShopManager::Item& item : ShopManager::Instance()->LocationDatas(static_cast<ShowLocation>(showLocation))) {
        // OfferOf takes the row by reference, so an item without one has to be skipped before the
        // dereference. The result can therefore be shorter than the manager's list.
        if (!item || !item->Config()) continue;
        offers.push_back(OfferOf(*item->Config(), *item));
    }
    return offers;
}

std::optional<ShopOffer> ShopService::ProductOffer(const std::string& productId) {
    ShopManager* shop = ShopManager::Instance();
    const DataShopItem item(productId, shop->StoreProductOf(productId));
    // An id without a catalogue row gives nullopt, not an offer with empty fields.
    if (!item.Config()) return std::nullopt;
    return OfferOf(*item.Config(), item);
}

ShopOffer ShopService::OfferOf(const ShopConfig& row, const DataShopItem& item) {
    return ShopOffer{row.ProductID,      row.Price,  row.OriginalPrice, row.ShowLocation, item.ListProps(),
                     ShopManager::PriceText(item), row.Type, row.PorpID};
}

std::vector<BingoPackOffer> ShopService::BingoPacks() {
    std::vector<BingoPackOffer> packs;
    for (const auto& item : ShopManager::Instance()->BingoShopDatas()) {
        if (!item || !item->Config()) continue;
        BingoPackOffer pack;
        pack.productId = item->ProductId();
        pack.orderId = item->Config()->OrderID;
        pack.giftName = item->Config()->GiftName;
        const auto& product = item->Product();
        // The currency symbol needs the store's product; until there is one it falls back to "$".
        // The number comes from the item in both cases.
        pack.priceText = (product ? ShopManager::GetCurrencySymbol(product->metadata.isoCurrencyCode) : std::string("$")) +
                         ShopManager::NumberText(item->Price());
        pack.items = item->Props();
        packs.push_back(std::move(pack));
    }
    return packs;
}

void ShopService::BuyProduct(const std::string& productId, std::function<void(bool granted)> done) {
    // A non-null product is what counts as granted. The caller may pass an empty callback, hence
    // the test inside the wrapper.
    ShopManager::Instance()->BuyProduct(productId, [done = std::move(done)](const platform::StoreProduct* product) {
        if (done) done(product != nullptr);
    });
}

// Setting BuyFrom to 0 as well keeps the source of an earlier purchase from being carried into
// this one.
void ShopService::PrepareCoinPurchase() { SetPurchaseSource(static_cast<int>(BuyAddress::BuyCoin), 0); }

bool ShopService::IsExistGiftData() {
    ShopManager* shop = ShopManager::CurrentInstance();
    return shop && shop->IsExistGiftData();
}

std::vector<int> ShopService::GiftTypes() {
    std::vector<int> types;
    ShopManager* shop = ShopManager::CurrentInstance();
    if (!shop) return types;
    for (const auto& gift : shop->GiftDatas()) {
        // A gift that is null or has no row still adds a 0, so the result keeps one entry per
        // gift, in the order of GiftDatas.
        const auto& row = gift ? gift->ShopCfg() : nullptr;
        types.push_back(row ? row->Type : 0);
    }
    return types;
}

bool ShopService::CanShowFreeTips() { return ShopBannerVideoUtil::Instance()->CanShowFreeTips(); }

bool ShopService::IsShrink() { return ShopManager::Instance()->IsShrink; }

void ShopService::SetVideoBannerRewards(const std::vector<PropLocalData>& rewards) { ShopBannerVideoUtil::Instance()->SetConfigData(rewards); }

int ShopService::VideoBannerWatchedToday() { return ShopBannerVideoUtil::Instance()->TodayWatchTimes(); }

void ShopService::VideoBannerWatched() { ShopBannerVideoUtil::Instance()->WatchedOneTimeVideo(); }

int ShopService::GetUserTag() { return static_cast<int>(UserTypeManager::Instance().GetUserTag()); }

std::string ShopService::UserTagName() { return PlayerTagName(UserTypeManager::Instance().GetUserTag()); }

// The true skips the upload in ChangeType, so a restored tag is not sent back to the account. A
// paying tag such as 1008 only selects the pay state; its tier is worked out again from
// PlayerCost.
void ShopService::RestoreUserTag(int tag) { UserTypeManager::Instance().ChangeType(static_cast<PlayerTag>(tag), true); }

bool ShopService::PlayerHasPay() { return PlayerBehaiverData::instance().PlayerHasPay(); }

std::optional<engine::DateTime> ShopService::LastPayTime() { return PlayerBehaiverData::instance().GetPlayerLastPayDate(); }

int ShopService::PayTimes() { return PlayerBehaiverData::instance().GetPlayerPayTimes(); }

int ShopService::ProductPayTimes(const std::string& productId) {
    int count = 0;
    for (const auto& [guid, pay] : PlayerBehaiverData::instance().GetUserPayDatas()) {
        // Null records are passed over here, while Payments hands them on as they are.
        if (pay && pay->ProductId == productId) ++count;
    }
    return count;
}

std::vector<std::pair<std::string, std::shared_ptr<PlayerPayData>>> ShopService::Payments() {
    std::vector<std::pair<std::string, std::shared_ptr<PlayerPayData>>> out;
    // The list is new but the records are shared with the history, so a change made through one of
    // them shows in both.
    for (const auto& [guid, pay] : PlayerBehaiverData::instance().GetUserPayDatas()) out.emplace_back(guid, pay);
    return out;
}

void ShopService::RestorePayments(const std::vector<std::pair<std::string, std::shared_ptr<PlayerPayData>>>* payments) {
    // Null and an empty list are different requests: null is passed on as null, an empty list as
    // an empty map.
    if (!payments) {
        PlayerBehaiverData::instance().SyncFirebaseData(nullptr);
        return;
    }
    PlayerBehaiverData::PayMap pays;
    for (const auto& [guid, pay] : *payments) pays.TryAdd(guid, pay);
    // The map lives only until this function returns, so the pointer is good for the length of the
    // call.
    PlayerBehaiverData::instance().SyncFirebaseData(&pays);
}

int ShopService::PlayerLoginDays() { return PlayerBehaiverData::instance().GetPlayerLoginDays(); }

void ShopService::RecordLogin() { PlayerBehaiverData::instance().PlayerLogin(); }

}  // namespace lexora

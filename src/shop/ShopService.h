// The shop's answers to the other folders (ShopApi), from the shop manager, the player segments, the
// purchase history and the video banner. A test that changes one answer derives from it.
#pragma once

#include "shop/ShopApi.h"

namespace lexora {

class DataShopItem;
class ShopConfig;

class ShopService : public ShopApi {
public:
    int Scene() override;
    void SetScene(int scene) override;
    void SetPurchaseSource(int buyAddress, int buyFrom) override;
    void SetBuyFrom(int buyFrom) override;
    int BuyFrom() override;
    int PurchaseAddress() override;
    std::vector<ShopOffer> LocationOffers(int showLocation) override;
    std::optional<ShopOffer> ProductOffer(const std::string& productId) override;
    void BuyProduct(const std::string& productId, std::function<void(bool granted)> done) override;
    std::vector<BingoPackOffer> BingoPacks() override;
    bool PurchasingInitialized() override;
    std::vector<ShopOffer> TypeOffers(int type) override;
    void PrepareCoinPurchase() override;
    bool IsExistGiftData() override;
    std::vector<int> GiftTypes() override;
    bool CanShowFreeTips() override;
    bool IsShrink() override;
    void SetVideoBannerRewards(const std::vector<PropLocalData>& rewards) override;
    int VideoBannerWatchedToday() override;
    void VideoBannerWatched() override;
    int GetUserTag() override;
    std::string UserTagName() override;
    void RestoreUserTag(int tag) override;
    bool PlayerHasPay() override;
    std::optional<engine::DateTime> LastPayTime() override;
    int PayTimes() override;
    int ProductPayTimes(const std::string& productId) override;
    std::vector<std::pair<std::string, std::shared_ptr<PlayerPayData>>> Payments() override;
    void RestorePayments(const std::vector<std::pair<std::string, std::shared_ptr<PlayerPayData>>>* payments) override;
    int PlayerLoginDays() override;
    void RecordLogin() override;
    void CompensateUserTag(int tag) override;

private:
    // A catalogue row and its item as the other folders see them.
    static ShopOffer OfferOf(const ShopConfig& row, const DataShopItem& item);
};

}  // namespace lexora

// What other folders may ask of the shop: its scene and the source of the next visit, the player
// segments, the gift offers of the home page, the purchase history the reports and the cloud copy read,
// and the player's login days. The shop installs it from its Register function.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/Port.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/DateTime.h"

namespace lexora {

// One catalogue row as another feature sells it: the product, its US price and original price, its
// catalogue location, the props it grants other than coins and the word game's props (the first is the
// row's main prop), and its price text (the store's currency symbol and price, or "$" and the US price
// while the store does not know the product); its catalogue type and item ids text (PorpID).
struct ShopOffer {
    std::string productId;
    float price = 0;
    float originalPrice = 0;
    int showLocation = 0;
    std::vector<PropLocalData> listProps;
    std::string priceText;
    int type = 0;
    std::string propIds;
};

// A festival token pack of the catalogue (type 11 rows, catalogue order) as the bingo shop shows it:
// the price is the currency sign of the store product (or "$") and the catalogue's price.
struct BingoPackOffer {
    std::string productId;
    int orderId = 0;
    int giftName = 0;
    std::string priceText;
    std::vector<PropLocalData> items;
};

class ShopApi : public Port<ShopApi> {
public:
    // The shop's scene code: 0 login or home, 1 normal, 2 daily, 3 master, 4 tile, 5 festival, 6 mining,
    // 7 collection event (-1 without a shop). The word game names the kind of level it builds.
    virtual int Scene() = 0;
    virtual void SetScene(int scene) = 0;
    // The reason for the next visit: the buy address (1 hint, 2 board hint, 3 shuffle, ...) and who opens
    // the page (0 the player, 1 a purchase that ran short of coins); who opened it last.
    virtual void SetPurchaseSource(int buyAddress, int buyFrom) = 0;
    virtual void SetBuyFrom(int buyFrom) = 0;
    virtual int BuyFrom() = 0;
    // The buy address of the last request (0 buy coin, 6 tile undo, ...).
    virtual int PurchaseAddress() = 0;
    // The pack rows (Type 10) of a catalogue location, in catalogue order.
    virtual std::vector<ShopOffer> LocationOffers(int showLocation) = 0;
    // The catalogue row of one product as an offer (its price text as the shop shows it); none without a
    // catalogue row.
    virtual std::optional<ShopOffer> ProductOffer(const std::string& productId) = 0;
    // Starts a store purchase of the product. done hears true once it was granted (the reward page then
    // shows), false when it failed, was cancelled or could not start (the shop shows why), at once or on
    // a later frame.
    virtual void BuyProduct(const std::string& productId, std::function<void(bool granted)> done) = 0;
    // The coin counter or the gift tip opens the shop: buy address "buy coin", buy source 0.
    virtual void PrepareCoinPurchase() = 0;
    // A gift pack is on offer; the shop's video banner allows the free gift tip.
    virtual bool IsExistGiftData() = 0;
    // The catalogue types of the gifts on offer, in the gift list's order (0 for a gift the catalogue
    // lacks).
    virtual std::vector<int> GiftTypes() = 0;
    virtual bool CanShowFreeTips() = 0;
    // Whether the shop page is shown folded.
    virtual bool IsShrink() = 0;
    // The shop's video banner: the rewards of its videos in order, as the advert configuration gives
    // them; the videos watched today; one more watched.
    virtual void SetVideoBannerRewards(const std::vector<PropLocalData>& rewards) = 0;
    virtual int VideoBannerWatchedToday() = 0;
    virtual void VideoBannerWatched() = 0;

    // --- Player segments ---
    // The player segment (999 unknown, 1001 free, ...) and its name ("user_free"; its number when it has
    // none); the segment the cloud copy restores.
    virtual int GetUserTag() = 0;
    virtual std::string UserTagName() = 0;
    virtual void RestoreUserTag(int tag) = 0;

    // --- Purchase history ---
    // The player has paid at least once; the last payment's time (none when none is stored); the number
    // of payments, and of completed purchases of a product.
    virtual bool PlayerHasPay() = 0;
    virtual std::optional<engine::DateTime> LastPayTime() = 0;
    virtual int PayTimes() = 0;
    virtual int ProductPayTimes(const std::string& productId) = 0;
    // The payments by their guid, in their order, and the cloud copy's payments taking their place (none:
    // the cloud holds none).
    virtual std::vector<std::pair<std::string, std::shared_ptr<PlayerPayData>>> Payments() = 0;
    virtual void RestorePayments(const std::vector<std::pair<std::string, std::shared_ptr<PlayerPayData>>>* payments) = 0;

    // The days on which the player started the game; a start or a return to it today.
    virtual int PlayerLoginDays() = 0;
    virtual void RecordLogin() = 0;

    // --- The festival's token packs ---
    virtual std::vector<BingoPackOffer> BingoPacks() = 0;
    // (Bought through BuyProduct above.)

    // The store is initialised (purchases can start).
    virtual bool PurchasingInitialized() = 0;
    // The catalogue rows of one type (13: the limited avatar pack), in catalogue order, as offers.
    virtual std::vector<ShopOffer> TypeOffers(int type) = 0;
    // A server compensation raises the player segment to the tag when it is a segment above the
    // current one; a paying segment above "user_pay" records a payment of its band's lower bound.
    virtual void CompensateUserTag(int tag) = 0;

    class Absent;
};

class ShopApi::Absent : public ShopApi {
public:
    std::vector<BingoPackOffer> BingoPacks() override { return {}; }
    int Scene() override { return -1; }
    void SetScene(int) override {}
    void SetPurchaseSource(int, int) override {}
    void SetBuyFrom(int) override {}
    int BuyFrom() override { return 0; }
    int PurchaseAddress() override { return 0; }
    std::vector<ShopOffer> LocationOffers(int) override { return {}; }
    std::optional<ShopOffer> ProductOffer(const std::string&) override { return std::nullopt; }
    void BuyProduct(const std::string&, std::function<void(bool)> done) override {
        if (done) done(false);
    }
    void PrepareCoinPurchase() override {}
    bool IsExistGiftData() override { return false; }
    std::vector<int> GiftTypes() override { return {}; }
    bool CanShowFreeTips() override { return false; }
    bool IsShrink() override { return false; }
    void SetVideoBannerRewards(const std::vector<PropLocalData>&) override {}
    int VideoBannerWatchedToday() override { return 0; }
    void VideoBannerWatched() override {}
    int GetUserTag() override { return 999; }
    std::string UserTagName() override { return ""; }
    void RestoreUserTag(int) override {}
    bool PlayerHasPay() override { return false; }
    std::optional<engine::DateTime> LastPayTime() override { return std::nullopt; }
    int PayTimes() override { return 0; }
    int ProductPayTimes(const std::string&) override { return 0; }
    std::vector<std::pair<std::string, std::shared_ptr<PlayerPayData>>> Payments() override { return {}; }
    void RestorePayments(const std::vector<std::pair<std::string, std::shared_ptr<PlayerPayData>>>*) override {}
    int PlayerLoginDays() override { return 0; }
    void RecordLogin() override {}
    bool PurchasingInitialized() override { return false; }
    std::vector<ShopOffer> TypeOffers(int) override { return {}; }
    void CompensateUserTag(int) override {}
};

}  // namespace lexora

// The purchase side of the shop: the store's listener, starting purchases, verifying and granting.
#include <algorithm>
#include <iomanip>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopGrantedOrders.h"
#include "events/festival/FestivalApi.h"
#include "meta/offers/OffersApi.h"
#include "meta/passes/PassesApi.h"
#include "shop/ShopManager.h"
#include "shop/UserTypeManager.h"
#include "tile/TileApi.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/PageManager.h"
#include "app/helpers/LocalLanguage.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

namespace {

// Runs a purchase from the button to the granted items. Init hands the priced catalogue rows to
// the store service, which answers through OnInitialized or OnInitializeFailed. BuyProduct parks
// the caller's callback and starts the purchase; the result comes back through ProcessPurchase or
// OnPurchaseFailed, and both answer the caller through CallBack. ProcessPurchase also receives
// purchases nobody in this session is waiting for, and the parked callback is how it tells the two
// apart. Its archive writes for a grant share one batch, which is closed before callbacks, pages
// and analytics run.
constexpr float kToastSeconds = 2.5f;
// Buy-error types beyond the store's failure reasons.
constexpr int kNotInitialized = 8;
// Reported by BuyProduct, like the type above: no purchase was started.
constexpr int kUnknownProduct = 9;
// This type and the two below are reported by ProcessPurchase, and each goes with a purchase left
// pending.
constexpr int kNoCatalogueRow = 10;
constexpr int kReceiptRejected = 11;
constexpr int kOrderIdReused = 12;

void ShowToast(const std::string& text) { Toast::Instance()->ShowMessage(text, kToastSeconds); }

// Pads an id with zeros to three digits for scene names: 7 becomes "007", while 1234 stays "1234".
std::string Padded3(int n) {
    std::ostringstream out;
    out << std::setw(3) << std::setfill('0') << n;
    return out.str();
}

// The reward page of a purchase; a gift pack's page names the pack under its title.
void OpenReward(const std::vector<PropLocalData>& items, int giftName) {
    GameRewardParam param(items, PropFrom::Shop, 0);
    if (giftName > 0) param.tips = LocalLanguage::Instance()->Item(giftName);
    // ProcessPurchase has already added the items by the time the page opens, so the page must not
    // add them a second time.
    param.needAddProp = false;
    PageManager::Instance()->OpenUI("GameReward", param);
}

// A missing key and a value that is not a string both give "". GetProductOrderID relies on this:
// "" does not parse as JSON, so a missing level is caught by the check on the next one.
std::string TextOf(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// The table is indexed by the enum's value, so it must keep the order of BuyAddress: BuyTileUndo
// is 6 and its name is entry 6. A new enumerator needs its name at the same place.
const char* BuyAddressName(BuyAddress address) {
    static const char* const kNames[] = {
        "BuyCoin",          "BuyHint",           "BuySpyglass",        "BuyShuffle",       "BuyIceBreak",
        "BuyBattlePass",    "BuyTileUndo",       "BuyTileMagnetite",   "BuyTileShuffle",   "BuyTileFlipHint",
        "BuyTileTimeFreeze", "BuyTileFlipShowBlock", "BuyTileRestore", "BuyTileMagnetNew", "BuyHintNew",
        "BuyTile3DMagnet",  "BuyTile3DRevert",   "BuyTile3DShuffle",   "BuyTile3DFrozen",  "BuyBlockShuffle",
        "BuyBlockRotate",   "BuyBlockBomb",      "BuyJam3DRevert",     "BuyJam3DShuffle",  "BuyJam3DReplace",
        "BuyPebblixUndo",   "BuyPebblixMagnetite", "BuyPebblixShuffle", "BuyScrewExtraSlot", "BuyScrewHammer",
        "BuyScrewExtraBox"};
    // The cast turns a negative value into a very large one, so the single upper bound check
    // covers both ends.
    const auto i = static_cast<size_t>(address);
    return i < std::size(kNames) ? kNames[i] : "";
}

}  // namespace

void ShopManager::BuyError(const std::string& productId, int errorType) {
    AnalyticsApi::Current().PutBuyError(productId, errorType);
}

// Runs again whenever the online catalogue has loaded or a sync has succeeded, because it
// registers itself for both events. The old registrations are removed first, so a repeated run
// does not leave a listener registered twice.
void ShopManager::Init() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &ShopManager::Init);
        EventDispatcher::RemoveEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &ShopManager::Init);
        EventDispatcher::RemoveEventListener(EventKey::E_ShowGift, this, &ShopManager::ShowGiftHandler);
    }
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &ShopManager::Init);
    EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &ShopManager::Init);
    listening_ = true;
    auto rows = SelectConfigArrayT({"Price"}, {">"}, {Value(0.0f)}, {});
    // No priced rows is an error only when the config database is missing too. The two listeners
    // added above stay in place, so Init gets another try when a catalogue arrives.
    if (rows.empty() && !DataManager::Instance()->ConfigSQLite3Operate) {
        engine::Debug::LogError("Not find config!");
        return;
    }
    std::vector<std::pair<std::string, platform::StoreProductType>> products;
    // OnlyOne is cast straight to the store's product type, so the catalogue column has to hold
    // that enum's numbers.
    for (const auto& row : rows) products.emplace_back(row->ProductID, static_cast<platform::StoreProductType>(row->OnlyOne));
    OfflineFill();
    // Cleared before Initialize, not after: a service that answers within the call would otherwise
    // have its OnInitialized undone. Until that answer BuyProduct refuses purchases.
    initialized_ = false;
    platform::StoreService::Current().Initialize(this, std::move(products));
    LoadDBData();
    // Registered after LoadDBData, which clears giftDatas before it reads the archive.
    EventDispatcher::AddEventListener(EventKey::E_ShowGift, this, &ShopManager::ShowGiftHandler);
}

void ShopManager::OnDestroy() {
    // Comes before the check of listening_, so the service is told to let go of this listener even
    // when Init never ran.
    platform::StoreService::Current().Detach(this);
    if (!listening_) return;
    EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &ShopManager::Init);
    EventDispatcher::RemoveEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &ShopManager::Init);
    EventDispatcher::RemoveEventListener(EventKey::E_ShowGift, this, &ShopManager::ShowGiftHandler);
    listening_ = false;
}

void ShopManager::OnInitialized() {
    initialized_ = true;
    StoreFill();
}

// Fills the lists without the store, so the shop still has something to show. BuyProduct keeps
// refusing until a later Init succeeds.
void ShopManager::OnInitializeFailed(platform::InitializationFailureReason reason, const std::string&) {
    OfflineFill();
    initialized_ = false;
    switch (reason) {
        case platform::InitializationFailureReason::PurchasingUnavailable:
            engine::Debug::Log("Billing disabled!");
            ShowToast("PurchasingUnavailable");
            break;
        case platform::InitializationFailureReason::NoProductsAvailable:
            engine::Debug::Log("No products available for purchase!");
            ShowToast("NoProductsAvailable");
            break;
        case platform::InitializationFailureReason::AppNotKnown:
            engine::Debug::Log("Is your App correctly uploaded on the relevant publisher console?");
            ShowToast("AppNotKnown");
            break;
    }
}

void ShopManager::BuyProduct(const std::string& productId, BuyCallback callback) {
    engine::Debug::Log("BuyProduct: " + productId);
    std::string message;
    if (initialized_) {
        if (platform::StoreService::Current().Product(productId)) {
            // There is one slot for the callback. It is filled before the purchase starts because
            // the result may arrive while InitiatePurchase is still running.
            mBuyProductCallback = std::move(callback);
            platform::StoreService::Current().InitiatePurchase(productId);
            return;
        }
        BuyError(productId, kUnknownProduct);
        engine::Debug::Log("No product has id " + productId);
        message = "No Product";
    } else {
        engine::Debug::Log("Purchasing is not initialized");
        BuyError(productId, kNotInitialized);
        message = "Error01: Purchase failed,\nlog in to Google store first and purchase again.";
    }
    ShowToast(message);
    // Reached only when no purchase was started. The callback has not been moved away on these
    // paths, so the caller still hears of the failure.
    if (callback) callback(nullptr);
}

// Empties the slot before the callback runs, so a callback that starts another purchase can park
// its own without losing it here. The explicit null is needed because a moved-from std::function
// has no specified content.
void ShopManager::CallBack(const platform::StoreProduct* product) {
    BuyCallback callback = std::move(mBuyProductCallback);
    mBuyProductCallback = nullptr;
    if (callback) callback(product);
}

// Complete closes the purchase with the store, Pending keeps it there. Each check that ends in
// Pending leaves the order unrecorded, so a later delivery goes through all the checks again.
platform::PurchaseProcessingResult ShopManager::ProcessPurchase(const platform::StoreProduct& purchase) {
    using Result = platform::PurchaseProcessingResult;
    const std::string& productId = purchase.id;
    auto row = SelectConfigById(productId);
    engine::Debug::Log("[ProcessPurchase] : " + productId);
    // Read before any CallBack empties the slot. True means a caller of BuyProduct is waiting;
    // false means the store delivered the purchase by itself, as it does at a start with one left
    // over.
    const bool hasCallback = static_cast<bool>(mBuyProductCallback);
    if (!row) {
        // Paid but unknown to the catalogue: kept with the store until a catalogue has its row.
        engine::Debug::LogError("Purchase kept pending, no catalogue row: " + productId);
        BuyError(productId, kNoCatalogueRow);
        CallBack(nullptr);
        EventDispatcher::TriggerEvent<EventKey::E_ADVideoStateChange>();
        return Result::Pending;
    }
    auto orderId = platform::ReceiptVerifier::Current().Verify(purchase);
    if (!orderId) {
        // Never granted; kept with the store (a genuine purchase verifies once the key is right).
        engine::Debug::LogError("Purchase not granted, receipt not verified: " + productId);
        BuyError(productId, kReceiptRejected);
        ShowToast("Purchase failure");
        CallBack(nullptr);
        return Result::Pending;
    }
    switch (ShopGrantedOrders::Check(*orderId, purchase.receipt)) {
        case ShopGrantedOrders::State::Granted:
            engine::Debug::LogWarning("Purchase already granted: " + *orderId);
            CallBack(nullptr);
            // The items were given earlier, so the store may close the order. A waiting caller
            // hears null and does not treat it as a new grant.
            return Result::Complete;
        case ShopGrantedOrders::State::OtherReceipt:
            // Not the purchase that was granted under this id: never confirmed without a grant.
            engine::Debug::LogError("Purchase not granted, its order id was granted for another receipt: " + *orderId);
            BuyError(productId, kOrderIdReused);
            ShowToast("Purchase failure");
            CallBack(nullptr);
            return Result::Pending;
        case ShopGrantedOrders::State::New:
            break;
    }
    const int type = row->Type;
    PassesApi& passes = PassesApi::Current();
    if (type == static_cast<int>(ShopItemType::e_BattlePass)) {
        // A waiting caller takes the battle pass in its callback. Without one the pass itself is
        // asked, and if it declines, the order is neither recorded nor confirmed.
        if (hasCallback) {
            CallBack(&purchase);
        } else if (!passes.TakeBattlePassPurchase(productId)) {
            engine::Debug::LogWarning("Battle pass purchase kept pending until the battle pass can take it: " + productId);
            return Result::Pending;
        }
        ShopGrantedOrders::Record(*orderId, purchase.receipt);
        return Result::Complete;
    }
    // Decided by the item list and not by the type, so a bundle that contains item 10024 beside
    // other items counts as a removal of adverts too.
    const bool removeAds = row->PorpID.find("10024") != std::string::npos;
    // Nothing is left to give here: the order is recorded and closed without a payment entry, a
    // report or a reward page.
    if (removeAds && !hasCallback && CommonMethod::HaveRemoveAdsProp()) {
        engine::Debug::Log("Restore: the player already owns the advert removal");
        ShopGrantedOrders::Record(*orderId, purchase.receipt);
        return Result::Complete;
    }
    const auto items = CommonMethod::ParsePropString(row->PorpID, row->Count, ',');
    // The payment, the items and the order's mark are written to the archive together: an end of the
    // game in between leaves none of them, and the store delivers the purchase again.
    auto grantWrites = std::make_unique<SQLite3Batch>(DataManager::Instance()->LocalSQLite3Operate.get());
    auto& pays = PlayerBehaiverData::instance();
    // Read before UserBuy enters this payment, so that the report can name the payment before this
    // one.
    const std::optional<engine::DateTime> lastPayBefore = pays.GetPlayerLastPayDate();
    const auto pay = pays.UserBuy(productId, CommonMethod::GetCentCout(row->Price));
    // What the purchase tells analytics once granted, with the festival's tokens as they stand before the
    // grant. The scene of its rows: the festival's or the mini pass's, else the current one.
    PurchaseReport report;
    report.productId = productId;
    report.payType = type;
    report.price = row->Price;
    report.money = NumberText(row->Price);
    report.festivalTokenId = FestivalApi::Current().CoinId();
    report.festivalTokensLeft = FestivalApi::Current().CoinLeft();
    std::vector<PropLocalData> grant;
    // A removal of adverts delivered without a caller gives back that item alone. If the row also
    // lists coins, they are not granted again.
    if (removeAds && !hasCallback) {
        grant.emplace_back(10024, 1);
    } else {
        grant = items;
        // The daily right adds ExtraCoin to the coins of the pack: 500 coins with an ExtraCoin of
        // 100 become 600, and a pack without coins gets an entry of 100. The right is used up only
        // when the bonus is added, so packs that remove adverts leave it untouched.
        if (!removeAds && row->ExtraCoin > 0 && passes.HasShopDailyRight()) {
            auto coin = std::find_if(grant.begin(), grant.end(), [](const PropLocalData& p) { return p.Id == kCoinItemId; });
            if (coin != grant.end()) {
                coin->SetCount(coin->Count + row->ExtraCoin);
            } else {
                grant.emplace_back(kCoinItemId, row->ExtraCoin);
            }
            passes.ConsumeShopDailyRight();
        }
    }
    // Copied after the bonus, so the report carries the final counts.
    for (const auto& item : grant) report.items.emplace_back(item.Id, item.Count);
    engine::Debug::Log("[ProcessPurchase] : propList is null =False");
    if (type == static_cast<int>(ShopItemType::e_BingoPack)) {
        FestivalApi::Current().RecordShopItem(productId);
        CommonMethod::AddItems(grant, PropFrom::Shop, false, false, false, "", "", true, 0);
        // Festival 7 gives the scene "festival-007". The member keeps this name after the
        // purchase, while the report has its own copy.
        sceneName = "festival-" + Padded3(FestivalApi::Current().Id());
        report.rewardSource = "Festival-BingoShop";
        report.rewardSceneName = report.sceneName = sceneName;
        for (const auto& item : grant) {
            AnalyticsApi::Current().PutBingoGetReward("BingoShop-" + productId, item.Id, item.Count, nullptr, nullptr, 0);
        }
    } else if (type == static_cast<int>(ShopItemType::e_EndlessGift)) {
        CommonMethod::AddItems(grant, PropFrom::Shop, false, false, false, "", "", true, 0);
        // The chain moves past the step in the same writes as its items: a kill leaves both or neither.
        OffersApi::Current().EndlessGiftStepPaid(productId);
    } else if (type == static_cast<int>(ShopItemType::e_MiniBP)) {
        const std::string padded = Padded3(passes.MiniPassActivityID());
        sceneName = report.sceneName = "miniBP-" + padded;
        if (!productId.empty() && productId == passes.MiniPassRewardProductId()) {
            // The pass is told of the payment before its rewards are read. The items added here
            // come from the pass and not from the catalogue row.
            passes.MiniPassPayForReward(productId);
            auto rewards = passes.MiniPassRewards();
            if (!rewards.empty()) {
                CommonMethod::AddItems(rewards, PropFrom::MiniBP, true, false, true, "miniBP-" + padded + "-Premium-Pre",
                                       "miniBP-" + padded, false, 0);
            }
        }
    } else {
        CommonMethod::AddItems(grant, PropFrom::Shop, false, false, true, "", "", true, 0);
    }
    // A tile pack's remaining purchases go down with its grant, in the same writes: a game ended before
    // the grant has neither, and the store's delivery at the next start does both, once.
    if (type == static_cast<int>(ShopItemType::e_TilePack)) {
        std::vector<std::pair<int, int>> granted;
        for (const auto& item : grant) granted.emplace_back(item.Id, item.Count);
        TileApi::Current().TilePackGranted(productId, granted);
    }
    // Granted: this order is never granted again, even when the store delivers it once more.
    ShopGrantedOrders::Record(*orderId, purchase.receipt);
    // Ends the batch and with it the grant's archive writes. Nothing below may decide whether the
    // purchase is granted.
    grantWrites.reset();
    // A remove-ads purchase the store delivers alone restores an old payment: it is not reported again.
    if (!(removeAds && !hasCallback)) {
        report.orderId = *orderId;
        // For a first payment there is no earlier date, and the current server time stands in for
        // it.
        report.beforeBuyLastTime = lastPayBefore.value_or(GameManager::ServerTime());
        report.orderType = pay ? pay->OrderState : 0;
        report.buyFrom = BuyAddressName(buyAddress);
        report.userType = PlayerTagName(UserTypeManager::Instance().GetUserTag());
        report.payTimes = PlayerBehaiverData::instance().GetPlayerPayTimes();
        const platform::ProductMetadata& local = purchase.metadata;
        report.productTitle = local.localizedTitle;
        report.localPriceCents = CommonMethod::GetCentCout(local.localizedPrice);
        report.currency = local.isoCurrencyCode;
        report.isGift = row->GiftType != 0;
        report.removesAds = removeAds;
        report.isLimited = type == static_cast<int>(ShopItemType::e_Limited);
        AnalyticsApi::Current().PutPurchase(report);
    }
    if (removeAds) {
        CallBack(&purchase);
        // The caller hears of the purchase before the page opens. DeleteAD then takes the offers
        // that remove adverts out of the shop, and only after that are the listeners of E_RemoveAD
        // told.
        OpenReward(grant, row->GiftName);
        DeleteAD();
        EventDispatcher::TriggerEvent<EventKey::E_RemoveAD>();
    } else if (type == static_cast<int>(ShopItemType::e_MiniBP)) {
        CallBack(&purchase);
    } else {
        CallBack(&purchase);
        // Does nothing when the product is not a gift pack on offer. The true marks the pack as
        // bought, which a Loop pack stores differently from one that ran out.
        DelGiftData(productId, true);
        OpenReward(grant, row->GiftName);
    }
    EventDispatcher::TriggerEvent<EventKey::E_ADVideoStateChange>();
    AnalyticsApi::Current().FirstReportPoint(FirstReport::gh_payItem_first);
    return Result::Complete;
}

// The caller is answered with null before the detailed text is shown. Reasons other than a
// cancelled or repeated order share the text about the connection.
void ShopManager::OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) {
    engine::Debug::LogWarning(product.id + "-" + platform::PurchaseFailureReasonName(reason));
    ShowToast("Purchase failure");
    CallBack(nullptr);
    std::string text = "Error: Purchase failed,\nplease check the Internet connection and try again.";
    if (reason == platform::PurchaseFailureReason::UserCancelled) {
        text = "Error: Purchase failed,\nyou cancelled the purchase.";
    } else if (reason == platform::PurchaseFailureReason::DuplicateTransaction) {
        text = "Error: Purchase failed,\nthis is a repeated order.";
    }
    ShowToast(text);
    // The store's reason is passed on as its plain number, next to the types from 8 upwards that
    // this code adds.
    BuyError(product.id, static_cast<int>(reason));
}

void ShopManager::RestorePurchases() {
    if (!initialized_) return;
    if (!platform::StoreService::Current().CanRestoreTransactions()) {
        ShowToast("Restore Error");
        return;
    }
}

// Ends each offer that removes adverts and drops it from the permanent list. DataShopItems returns
// its list by value, so the loop is not disturbed when permanentDatas shrinks.
void ShopManager::DeleteAD() {
    for (const auto& item : DataShopItems()) {
        if (!item->RemoveAD()) continue;
        DelGiftData(item->ProductId(), true);
        permanentDatas.erase(std::remove(permanentDatas.begin(), permanentDatas.end(), item), permanentDatas.end());
    }
}

// Unwraps three levels, each a JSON text stored as a string in the one before: the receipt holds
// Payload, Payload holds json, and json holds orderId. Parsing runs without exceptions, so broken
// text comes back as a discarded value and ends in "".
std::string ShopManager::GetProductOrderID(const std::string& receipt) {
    auto r = nlohmann::json::parse(receipt, nullptr, false);
    if (r.is_discarded() || !r.is_object()) {
        engine::Debug::LogError("Receipt is invalid. Receipt : " + receipt);
        return "";
    }
    const std::string payloadText = TextOf(r, "Payload");
    auto payload = nlohmann::json::parse(payloadText, nullptr, false);
    if (payload.is_discarded() || !payload.is_object()) {
        engine::Debug::LogError("Payload is invalid. Payload : " + payloadText);
        return "";
    }
    const std::string jsonText = TextOf(payload, "json");
    auto json = nlohmann::json::parse(jsonText, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Debug::LogError("Json is invalid. Json : " + jsonText);
        return "";
    }
    // An orderId that is missing or not a string also gives "", but without a log entry.
    return TextOf(json, "orderId");
}

}  // namespace lexora

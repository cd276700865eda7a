#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "engine/Application.h"
#include "shop/ShopFixture.h"
#include "shop/ShopGrantedOrders.h"
#include "ui/framework/messages/Toast.h"

namespace lexora::testing {
namespace {

using platform::PurchaseFailureReason;

TEST_F(ShopTest, CoinPackWithTheDailyRightGrantsTheExtraOnceAndRecordsThePayment) {
    StartShop();
    ASSERT_TRUE(ShopManager::Instance()->PurchasingInitialized());
    const int before = Coins();
    dailyRight = true;
    Buy(kCoinPack);
    EXPECT_EQ(Coins(), before + 1200 + 50);
    EXPECT_EQ(rightsSpent, 1);
    EXPECT_EQ(bought, std::vector<std::string>{kCoinPack});
    auto& pays = PlayerBehaiverData::instance();
    ASSERT_EQ(pays.GetPlayerPayTimes(), 1);
    EXPECT_EQ(pays.PlayerCost(), 499);
    EXPECT_EQ(pays.GetPlayerLastPayTime(), "2026-03-02");
    ASSERT_EQ(cloudPays.size(), 1u);
    EXPECT_TRUE(pays.GetUserPayDatas().Contains(cloudPays[0]));
    EXPECT_TRUE(store->Unconfirmed().empty());

    // The right is spent: the second buy of the day has no extra.
    Buy(kCoinPack);
    EXPECT_EQ(Coins(), before + 2 * 1200 + 50);
    EXPECT_EQ(rightsSpent, 1);
    EXPECT_EQ(pays.GetPlayerPayTimes(), 2);
    EXPECT_EQ(pays.PlayerCost(), 998);
    EXPECT_NE(cloudPays[0], cloudPays[1]);
    EXPECT_EQ(cloudPays[0].size(), 36u);
}

TEST_F(ShopTest, BundleWithoutCoinEntryGainsOneWhileTheRightIsOpen) {
    ChangeConfig("UPDATE ShopConfig SET PorpID = '10003,10002', Count = '2,2', ExtraCoin = 30 WHERE ProductID = 'com.lexora.bundle_small'");
    StartShop();
    const int coins = Coins();
    const int shuffles = Player().GetPropCount(10003);
    dailyRight = true;
    Buy("com.lexora.bundle_small");
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_EQ(Player().GetPropCount(10003), shuffles + 2);
}

TEST_F(ShopTest, RemoveAdsWithCallbackWithoutCallbackAndAlreadyOwned) {
    const std::string removeAds = ShopManager::RemoveADProductID;
    int removeAdEvents = 0;
    auto counter = Callback<>::Make([&removeAdEvents] { ++removeAdEvents; });
    EventDispatcher::AddEventListener(EventKey::E_RemoveAD, counter);
    StartShop();
    auto permanentHasRemoveAds = [] {
        for (const auto& item : ShopManager::Instance()->PermanentDatas()) {
            if (item->RemoveAD()) return true;
        }
        return false;
    };
    EXPECT_TRUE(permanentHasRemoveAds());

    // Bought from a page: its items, the event, the offer gone.
    Buy(removeAds);
    EXPECT_TRUE(CommonMethod::HaveRemoveAdsProp());
    EXPECT_GT(removeAdEvents, 0);
    const int eventsAfterBuy = removeAdEvents;
    EXPECT_EQ(bought, std::vector<std::string>{removeAds});
    EXPECT_FALSE(permanentHasRemoveAds());
    EXPECT_EQ(PlayerBehaiverData::instance().GetPlayerPayTimes(), 1);

    // Delivered again by the store while owned: nothing granted, no event, no payment.
    store->DeliverUnrequested(removeAds);
    Frames(1);
    EXPECT_EQ(removeAdEvents, eventsAfterBuy);
    EXPECT_EQ(PlayerBehaiverData::instance().GetPlayerPayTimes(), 1);
    EXPECT_TRUE(store->Unconfirmed().empty());

    // A new device (not owned) receives it without a page: item 10024 alone, the event.
    Player().AddProp(10024, -Player().GetPropCount(10024));
    ASSERT_FALSE(CommonMethod::HaveRemoveAdsProp());
    store->DeliverUnrequested(removeAds);
    Frames(1);
    EXPECT_TRUE(CommonMethod::HaveRemoveAdsProp());
    EXPECT_EQ(Player().GetPropCount(10024), 1);
    EXPECT_GT(removeAdEvents, eventsAfterBuy);
    EXPECT_EQ(PlayerBehaiverData::instance().GetPlayerPayTimes(), 2);
}

TEST_F(ShopTest, ForgedReceiptGrantsNothing) {
    StartShop();
    const int coins = Coins();
    store->forgeKey = "not-the-key";
    LogCapture log;
    Buy(kCoinPack);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(PlayerBehaiverData::instance().GetPlayerPayTimes(), 0);
    EXPECT_EQ(bought, std::vector<std::string>{""});
    EXPECT_TRUE(log.Contains("receipt not verified"));
    EXPECT_EQ(store->Unconfirmed().size(), 1u);  // never confirmed, never granted
}

TEST_F(ShopTest, PurchasePaidBeforeTheGameEndedIsGrantedOnceAtTheNextStart) {
    StartShop();
    const int coins = Coins();
    ShopManager::Instance()->BuyProduct(kCoinPack, nullptr);
    // The store has taken the money; the game ends before it hears of it.
    ASSERT_EQ(store->Unconfirmed().size(), 1u);
    RestartGame();
    NewStore();
    ASSERT_EQ(store->Unconfirmed().size(), 0u);  // read at initialisation
    StartShop();
    EXPECT_EQ(Coins(), coins + 1200);
    EXPECT_TRUE(store->Unconfirmed().empty());
    EXPECT_EQ(PlayerBehaiverData::instance().GetPlayerPayTimes(), 1);

    // Another start: nothing is delivered or granted again.
    RestartGame();
    NewStore();
    StartShop();
    EXPECT_EQ(Coins(), coins + 1200);
}

// The store's books (of each product, the orders it took the money for and those the game confirmed)
// are kept with its purchases: a later start reads them before the store starts, counts a purchase
// confirmed at that start once, and reading the file again counts nothing twice. Books of another kind
// read as none.
TEST_F(ShopTest, TheStoresBooksCountEachOrderPaidAndConfirmedOnceAcrossStarts) {
    StartShop();
    Buy(kCoinPack);
    // Paid; the game ends before it hears of it.
    ShopManager::Instance()->BuyProduct(kCoinPack, nullptr);
    auto books = [this](const std::string& product) {
        const platform::LocalStore::OrderCounts orders = store->Orders(product);
        return std::pair{orders.paid, orders.confirmed};
    };
    EXPECT_EQ(books(kCoinPack), std::pair(2, 1));
    RestartGame();
    NewStore();
    EXPECT_EQ(books(kCoinPack), std::pair(2, 1));
    StartShop();
    EXPECT_EQ(books(kCoinPack), std::pair(2, 2));
    ShopManager::Instance()->Init();
    Frames(1);
    EXPECT_EQ(books(kCoinPack), std::pair(2, 2));
    EXPECT_EQ(books("com.lexora.coins_200"), std::pair(0, 0));

    RestartGame();
    const std::string path = engine::Application::PersistentDataPath() + "/LocalStorePurchases.json";
    nlohmann::json kept = nlohmann::json::parse(std::ifstream(path));
    kept["orders"]["com.lexora.coins_200"] = "seven";
    kept["orders"][kCoinPack]["paid"] = "two";
    std::ofstream(path) << kept.dump();
    NewStore();
    EXPECT_EQ(books("com.lexora.coins_200"), std::pair(0, 0));
    EXPECT_EQ(books(kCoinPack), std::pair(0, 2));
}

// The store's file of kept purchases is read whatever it holds: members of another kind are skipped
// (they used to throw out of the store's start and end the game; found by fuzz/store_pending), and
// the purchases that are readable are still delivered once.
TEST_F(ShopTest, KeptPurchasesOfOddKindsAreSkippedAndTheReadableOnesDelivered) {
    StartShop();
    const int coins = Coins();
    ShopManager::Instance()->BuyProduct(kCoinPack, nullptr);
    ASSERT_EQ(store->Unconfirmed().size(), 1u);
    RestartGame();
    const std::string path = engine::Application::PersistentDataPath() + "/LocalStorePurchases.json";
    nlohmann::json kept = nlohmann::json::parse(std::ifstream(path));
    kept["next"] = "seven";
    kept["purchases"].push_back({{"transaction", 5}, {"product", "x"}});
    kept["purchases"].push_back({{"transaction", "LOCAL.odd"}, {"product", {{"id", 1}}}, {"receipt", 12}});
    kept["purchases"].push_back("not a purchase");
    std::ofstream(path) << kept.dump();
    NewStore();
    StartShop();
    EXPECT_EQ(Coins(), coins + 1200);
    EXPECT_EQ(store->Unconfirmed().size(), 1u);  // the odd one: no product, no receipt, never granted
    EXPECT_EQ(store->Unconfirmed().count("LOCAL.odd"), 1u);
}

TEST_F(ShopTest, AnOrderAlreadyGrantedIsNotGrantedAgain) {
    StartShop();
    const int coins = Coins();
    const std::string receipt = platform::LocalReceipts::MakeReceipt("ORDER-1", kCoinPack, 1, StoreKey());
    platform::StoreProduct purchase;
    purchase.id = kCoinPack;
    purchase.receipt = receipt;
    purchase.transactionId = "ORDER-1";
    auto* shop = ShopManager::Instance();
    EXPECT_EQ(shop->ProcessPurchase(purchase), platform::PurchaseProcessingResult::Complete);
    EXPECT_EQ(shop->ProcessPurchase(purchase), platform::PurchaseProcessingResult::Complete);
    EXPECT_EQ(Coins(), coins + 1200);
    EXPECT_EQ(ShopManager::GetProductOrderID(receipt), "ORDER-1");
}

// A purchase of the coin pack with this receipt, as the store hands it over.
platform::StoreProduct CoinPurchase(const std::string& receipt) {
    platform::StoreProduct purchase;
    purchase.id = kCoinPack;
    purchase.receipt = receipt;
    purchase.transactionId = nlohmann::json::parse(receipt).value("TransactionID", "");
    return purchase;
}

std::string HmacHex(const std::string& text, const std::string& key) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), mac, &length);
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += std::string{digits[mac[i] >> 4], digits[mac[i] & 15]};
    return hex;
}

// Receipts signed with anything the game's package holds: every text of the packaged settings (and
// the receipt key it once shipped) as an Ed25519 key, as a key seed, and as the older HMAC key. None
// is granted, none is confirmed.
TEST_F(ShopTest, ReceiptsSignedWithAnythingInThePackageAreRefused) {
    StartShop();
    std::ifstream in(std::string(LEXORA_BUILD_ASSETS) + "/Settings.json");
    const nlohmann::json packaged = nlohmann::json::parse(in);
    EXPECT_FALSE(packaged.contains("StoreReceiptKey"));
    std::vector<std::string> texts = {"84e8438734ba4c56d79b895e6d1ac3ccf07ce58607814bf3ab827bb691988d5e", ""};
    for (const auto& [key, value] : packaged.items()) {
        texts.push_back(key);
        if (value.is_string()) texts.push_back(value.get<std::string>());
    }
    const int coins = Coins();
    auto* shop = ShopManager::Instance();
    int n = 0;
    for (const std::string& text : texts) {
        const std::string order = "FORGED-" + std::to_string(n++);
        std::vector<std::string> receipts = {
            platform::LocalReceipts::MakeReceipt(order, kCoinPack, 1, platform::LocalReceipts::PrivateKeyFromText(text)),
            platform::LocalReceipts::MakeReceipt(order, kCoinPack, 1, text)};
        const std::string orderJson = nlohmann::json{{"orderId", order}, {"productId", kCoinPack}, {"purchaseTime", 1}}.dump();
        receipts.push_back(nlohmann::json{{"Store", "LocalStore"}, {"TransactionID", order},
                                          {"Payload", nlohmann::json{{"json", orderJson}, {"signature", HmacHex(orderJson, text)}}.dump()}}
                               .dump());
        for (const std::string& receipt : receipts) {
            EXPECT_EQ(shop->ProcessPurchase(CoinPurchase(receipt)), platform::PurchaseProcessingResult::Pending) << text;
        }
    }
    EXPECT_EQ(Coins(), coins);
    // The store's own key is the only one that signs.
    EXPECT_EQ(shop->ProcessPurchase(CoinPurchase(platform::LocalReceipts::MakeReceipt("GENUINE", kCoinPack, 1, StoreKey()))),
              platform::PurchaseProcessingResult::Complete);
    EXPECT_EQ(Coins(), coins + 1200);
}

// An order granted long ago and delivered again after many newer ones costs the player nothing twice:
// every granted id is kept; the ids of the older key-value list are taken over.
TEST_F(ShopTest, AnOldOrderDeliveredAgainAfterManyNewerOnesIsNotGrantedAgain) {
    StartShop();
    auto* shop = ShopManager::Instance();
    const std::string old = platform::LocalReceipts::MakeReceipt("ORDER-OLD", kCoinPack, 1, StoreKey());
    ASSERT_EQ(shop->ProcessPurchase(CoinPurchase(old)), platform::PurchaseProcessingResult::Complete);
    // Many newer grants (recorded as a grant records them; a few through the whole purchase).
    for (int i = 0; i < 250; ++i) {
        const std::string receipt = platform::LocalReceipts::MakeReceipt("ORDER-" + std::to_string(i), kCoinPack, 1, StoreKey());
        if (i % 100 == 0) {
            ASSERT_EQ(shop->ProcessPurchase(CoinPurchase(receipt)), platform::PurchaseProcessingResult::Complete);
        } else {
            ASSERT_TRUE(ShopGrantedOrders::Record("ORDER-" + std::to_string(i), receipt));
        }
    }
    const int coins = Coins();
    EXPECT_EQ(shop->ProcessPurchase(CoinPurchase(old)), platform::PurchaseProcessingResult::Complete);
    EXPECT_EQ(Coins(), coins);

    // Ids of the older list, after a restart: granted, whatever their receipt.
    DataManager::Instance()->SetString(ShopGrantedOrders::kOldListKey, "LISTED-1&LISTED-2");
    RestartGame();
    NewStore();
    StartShop();
    EXPECT_EQ(DataManager::Instance()->GetString(ShopGrantedOrders::kOldListKey, "?"), "");
    const int now = Coins();
    for (const char* id : {"LISTED-1", "LISTED-2", "ORDER-OLD", "ORDER-0", "ORDER-249"}) {
        const std::string receipt = platform::LocalReceipts::MakeReceipt(id, kCoinPack, 1, StoreKey());
        EXPECT_EQ(ShopManager::Instance()->ProcessPurchase(CoinPurchase(receipt)), platform::PurchaseProcessingResult::Complete) << id;
    }
    EXPECT_EQ(Coins(), now);
    // The table keeps one row an order.
    EXPECT_FALSE(DataManager::Instance()->LocalSQLite3Operate->Exec(
        "INSERT INTO ShopGrantedOrder (OrderId, ReceiptDigest) VALUES ('ORDER-OLD', 'x')"));
}

// With the store's file of pending purchases lost or damaged, its next orders still get new ids: the
// player pays and is granted every time.
TEST_F(ShopTest, ALostOrDamagedStoreFileCostsThePlayerNothing) {
    StartShop();
    const int coins = Coins();
    Buy(kCoinPack);
    ASSERT_EQ(Coins(), coins + 1200);
    const std::string file = engine::Application::PersistentDataPath() + "/LocalStorePurchases.json";
    for (const char* damage : {"lost", "{not json", "{\"next\": 1, \"purchases\": []}"}) {
        if (std::string(damage) == "lost") {
            std::filesystem::remove(file);
        } else {
            std::ofstream(file) << damage;
        }
        RestartGame();
        NewStore();
        StartShop();
        const int before = Coins();
        Buy(kCoinPack);
        EXPECT_EQ(Coins(), before + 1200) << damage;
        EXPECT_TRUE(store->Unconfirmed().empty()) << damage;
    }
    EXPECT_EQ(PlayerBehaiverData::instance().GetPlayerPayTimes(), 4);
    // Order ids are random 128-bit values.
    std::set<std::string> ids;
    store->failInitialize.reset();
    for (int i = 0; i < 3; ++i) store->DeliverUnrequested("com.lexora.coins_200");
    for (const auto& [transaction, product] : store->Unconfirmed()) {
        EXPECT_TRUE(std::regex_match(transaction, std::regex("LOCAL\\.[0-9a-f]{32}"))) << transaction;
        ids.insert(transaction);
    }
    EXPECT_EQ(ids.size(), 3u);
}

// A receipt under an id that was granted for another receipt is not the purchase that was granted: a
// buy error, kept pending with the store, nothing granted.
TEST_F(ShopTest, AGrantedOrderIdWithAnotherReceiptStaysPending) {
    StartShop();
    auto* shop = ShopManager::Instance();
    const std::string first = platform::LocalReceipts::MakeReceipt("ORDER-7", kCoinPack, 1, StoreKey());
    const std::string second = platform::LocalReceipts::MakeReceipt("ORDER-7", kCoinPack, 2, StoreKey());
    ASSERT_EQ(shop->ProcessPurchase(CoinPurchase(first)), platform::PurchaseProcessingResult::Complete);
    const int coins = Coins();
    LogCapture log;
    EXPECT_EQ(shop->ProcessPurchase(CoinPurchase(second)), platform::PurchaseProcessingResult::Pending);
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(log.Contains("its order id was granted for another receipt: ORDER-7"));
    // The receipt that was granted is still answered as granted.
    EXPECT_EQ(shop->ProcessPurchase(CoinPurchase(first)), platform::PurchaseProcessingResult::Complete);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(ShopTest, PaidProductWithoutCatalogueRowStaysPending) {
    StartShop();
    ChangeConfig("DELETE FROM ShopConfig WHERE ProductID = 'com.lexora.coins_200'");
    const int coins = Coins();
    Buy("com.lexora.coins_200");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(bought, std::vector<std::string>{""});
    EXPECT_EQ(store->Unconfirmed().size(), 1u);
    EXPECT_EQ(PlayerBehaiverData::instance().GetPlayerPayTimes(), 0);
}

TEST_F(ShopTest, BattlePassWithoutPageWaitsForTheBattlePass) {
    StartShop();
    store->DeliverUnrequested("com.lexora.battle_pass");
    Frames(1);
    EXPECT_EQ(store->Unconfirmed().size(), 1u);
    std::vector<std::string> passes;
    this->passes->battlePassBought = [&passes](const std::string& id) { passes.push_back(id); };
    ShopManager::Instance()->Init();
    Frames(1);
    EXPECT_EQ(passes, std::vector<std::string>{"com.lexora.battle_pass"});
    EXPECT_TRUE(store->Unconfirmed().empty());
    EXPECT_EQ(PlayerBehaiverData::instance().GetPlayerPayTimes(), 0);
}

TEST_F(ShopTest, EveryGrantOfAnEndlessStepReportsItOnce) {
    StartShop();
    std::vector<std::string> paid;
    offers->endlessGiftStepPaid = [&paid](const std::string& id) { paid.push_back(id); };
    store->DeliverUnrequested("com.lexora.endless_step");
    Frames(1);
    EXPECT_EQ(paid, std::vector<std::string>{"com.lexora.endless_step"}) << "finished while no page waited";
    Buy("com.lexora.endless_step");
    EXPECT_EQ(paid, (std::vector<std::string>{"com.lexora.endless_step", "com.lexora.endless_step"}))
        << "a page waiting: the chain still moves in the grant, not in the page";
}

TEST_F(ShopTest, BingoAndMiniPassPurchases) {
    std::vector<std::string> bingoBuys, passPays;
    festival->bingoRecordShopItem = [&bingoBuys](const std::string& id) { bingoBuys.push_back(id); };
    festival->festivalId = [] { return 7; };
    passes->miniPassEventId = [] { return 12; };
    passes->miniPassRewardProductId = [] { return std::string("com.lexora.minipass"); };
    passes->miniPassPayForReward = [&passPays](const std::string& id) { passPays.push_back(id); };
    passes->miniPassRewards = [] { return std::vector<PropLocalData>{{10003, 4}}; };
    StartShop();
    auto* shop = ShopManager::Instance();
    const int coins = Coins();
    Buy("com.lexora.bingo_pack");
    EXPECT_EQ(Coins(), coins + 400);
    EXPECT_EQ(bingoBuys, std::vector<std::string>{"com.lexora.bingo_pack"});
    EXPECT_EQ(shop->sceneName, "festival-007");

    // The reward product of the mini pass: its track's rewards, not the row's items.
    const int shuffles = Player().GetPropCount(10003);
    Buy("com.lexora.minipass");
    EXPECT_EQ(Player().GetPropCount(10003), shuffles + 4);
    EXPECT_EQ(passPays, std::vector<std::string>{"com.lexora.minipass"});
    EXPECT_EQ(shop->sceneName, "miniBP-012");
    // Another product of the page: paid and called back, nothing granted.
    passes->miniPassRewardProductId = [] { return std::string("com.lexora.other"); };
    Buy("com.lexora.minipass");
    EXPECT_EQ(Player().GetPropCount(10003), shuffles + 4);
    EXPECT_EQ(passPays.size(), 1u);
    EXPECT_EQ(bought.size(), 3u);
    EXPECT_EQ(PlayerBehaiverData::instance().GetPlayerPayTimes(), 3);
}

TEST_F(ShopTest, FailuresCallBackWithNoProduct) {
    // Not initialised yet.
    PlayerBehaiverData::instance().Init();
    ShopManager::Instance()->Init();
    Buy(kCoinPack);
    EXPECT_EQ(bought, std::vector<std::string>{""});
    // Initialised, unknown id.
    Buy("com.lexora.nothing");
    EXPECT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought[1], "");
    struct Case {
        PurchaseFailureReason reason;
        const char* text;
    } cases[] = {
        {PurchaseFailureReason::UserCancelled, "you cancelled the purchase."},
        {PurchaseFailureReason::DuplicateTransaction, "this is a repeated order."},
        {PurchaseFailureReason::PaymentDeclined, "please check the Internet connection"},
        {PurchaseFailureReason::ExistingPurchasePending, "please check the Internet connection"},
    };
    for (const auto& c : cases) {
        bought.clear();
        store->failNextPurchase = c.reason;
        LogCapture log;
        Buy(kCoinPack);
        EXPECT_EQ(bought, std::vector<std::string>{""});
        EXPECT_TRUE(log.Contains(platform::PurchaseFailureReasonName(c.reason)));
    }
    EXPECT_TRUE(store->Unconfirmed().empty());
}

TEST(ShopReceipts, OrderIdOfEachBrokenLevel) {
    LogCapture log;
    EXPECT_EQ(ShopManager::GetProductOrderID("not json"), "");
    EXPECT_TRUE(log.Contains("Receipt is invalid. Receipt : not json"));
    EXPECT_EQ(ShopManager::GetProductOrderID(R"({"Payload":"x"})"), "");
    EXPECT_TRUE(log.Contains("Payload is invalid. Payload : x"));
    EXPECT_EQ(ShopManager::GetProductOrderID(R"({"Payload":"{\"json\":\"y\"}"})"), "");
    EXPECT_TRUE(log.Contains("Json is invalid. Json : y"));
    EXPECT_EQ(ShopManager::GetProductOrderID(R"({"Payload":"{\"json\":\"{\\\"orderId\\\":\\\"GPA.1\\\"}\"}"})"), "GPA.1");
}

TEST(ShopReceipts, CentsOfPrices) {
    for (auto [price, cents] : {std::pair{0.99, 99}, {3.99, 399}, {4.99, 499}, {19.99, 1999}, {99.99, 9999}}) {
        EXPECT_EQ(CommonMethod::GetCentCout(static_cast<float>(price)), cents) << price;
    }
}

// The game as wired: the stand-in store keeps its signing key in its own folder beside the data folder
// (neither in the package nor in the player's data), and the game verifies with its public key.
class StoreWiringTest : public EngineTest {};

TEST_F(StoreWiringTest, TheStandInStoreSignsWithAKeyKeptOutsideThePackageAndTheData) {
    auto* local = dynamic_cast<platform::LocalStore*>(&platform::StoreService::Current());
    ASSERT_NE(local, nullptr);
    const std::string publicKey = local->PublicKey();
    ASSERT_EQ(publicKey.size(), 64u);
    const std::filesystem::path keyFile = dir_.Path() / "lexora-store" / platform::LocalStore::SigningKeyFile;
    ASSERT_TRUE(std::filesystem::exists(keyFile));
    EXPECT_EQ(std::filesystem::status(keyFile).permissions() & std::filesystem::perms::group_all, std::filesystem::perms::none);
    for (const std::string& folder : {options_.dataDir, options_.assetsDir}) {
        if (!std::filesystem::exists(folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            EXPECT_NE(entry.path().filename(), platform::LocalStore::SigningKeyFile) << entry.path();
        }
    }
    const std::string key = platform::LocalStore::SigningKeyOf((dir_.Path() / "lexora-store").string());
    EXPECT_EQ(platform::LocalReceipts::PublicKeyOf(key), publicKey);
    platform::StoreProduct purchase = CoinPurchase(platform::LocalReceipts::MakeReceipt("ORDER-1", kCoinPack, 1, key));
    EXPECT_EQ(platform::ReceiptVerifier::Current().Verify(purchase), std::optional<std::string>("ORDER-1"));
    purchase = CoinPurchase(platform::LocalReceipts::MakeReceipt("ORDER-1", kCoinPack, 1, platform::LocalReceipts::NewPrivateKey()));
    EXPECT_EQ(platform::ReceiptVerifier::Current().Verify(purchase), std::nullopt);
}

}  // namespace
}  // namespace lexora::testing

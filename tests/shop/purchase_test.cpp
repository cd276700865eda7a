#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "engine/Application.h"
#include "shop/ShopFixture.h"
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
    const std::string receipt = platform::LocalReceipts::MakeReceipt("ORDER-1", kCoinPack, 1, "test-key");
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

TEST_F(ShopTest, EndlessStepWithoutPageAdvancesTheChain) {
    StartShop();
    int steps = 0;
    offers->endlessGiftBoughtWithoutPage = [&steps] { ++steps; };
    store->DeliverUnrequested("com.lexora.endless_step");
    Frames(1);
    EXPECT_EQ(steps, 1);
    Buy("com.lexora.endless_step");
    EXPECT_EQ(steps, 1);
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

}  // namespace
}  // namespace lexora::testing

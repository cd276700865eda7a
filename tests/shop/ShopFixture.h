// The shop over the packaged catalogue: the data manager started, the server clock set, the local
// store stand-in with an empty purchase file, and fakes that record what the shop asks of others.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "support/PackagedDataFixture.h"
#include "platform/StoreService.h"
#include "shop/PlayerBehaiverData.h"
#include "events/festival/FestivalApi.h"
#include "meta/offers/OffersApi.h"
#include "meta/passes/PassesApi.h"
#include "online/AccountService.h"
#include "shop/ShopManager.h"
#include "shop/UserTypeManager.h"

namespace lexora::testing {

// What the shop asks of the passes, the festival, the daily offers and the cloud copy, as a test scripts
// it (absent where it does not).
struct ScriptedPasses : PassesApi::Absent {
    std::function<bool()> hasShopDailyRight;
    std::function<void()> consumeShopDailyRight;
    std::function<void(const std::string&)> battlePassBought;
    std::function<int()> miniPassEventId;
    std::function<std::string()> miniPassRewardProductId;
    std::function<void(const std::string&)> miniPassPayForReward;
    std::function<std::vector<PropLocalData>()> miniPassRewards;
    bool HasShopDailyRight() override { return hasShopDailyRight && hasShopDailyRight(); }
    void ConsumeShopDailyRight() override {
        if (consumeShopDailyRight) consumeShopDailyRight();
    }
    bool TakeBattlePassPurchase(const std::string& productId) override {
        if (!battlePassBought) return false;
        battlePassBought(productId);
        return true;
    }
    int MiniPassActivityID() override { return miniPassEventId ? miniPassEventId() : 0; }
    std::string MiniPassRewardProductId() override { return miniPassRewardProductId ? miniPassRewardProductId() : ""; }
    void MiniPassPayForReward(const std::string& productId) override {
        if (miniPassPayForReward) miniPassPayForReward(productId);
    }
    std::vector<PropLocalData> MiniPassRewards() override { return miniPassRewards ? miniPassRewards() : std::vector<PropLocalData>{}; }
};

struct ScriptedShopFestival : FestivalApi::Absent {
    std::function<int()> festivalId;
    std::function<void(const std::string&)> bingoRecordShopItem;
    int coinId = 0, coinLeft = 0;  // the festival's token and the tokens held
    int Id() override { return festivalId ? festivalId() : 0; }
    int CoinId() override { return coinId; }
    int CoinLeft() override { return coinLeft; }
    void RecordShopItem(const std::string& productId) override {
        if (bingoRecordShopItem) bingoRecordShopItem(productId);
    }
};

struct ScriptedOffers : OffersApi::Absent {
    std::function<void(const std::string&)> endlessGiftStepPaid;
    void EndlessGiftStepPaid(const std::string& productId) override {
        if (endlessGiftStepPaid) endlessGiftStepPaid(productId);
    }
};

struct RecordingCloudPayments : AccountService {
    std::vector<std::string>* cloudPays = nullptr;
    void UploadPayment(const PlayerPayData& pay) override { cloudPays->push_back(pay.Guid); }
};

inline const char* kCoinPack = "com.lexora.coins_1200";  // 4.99, 1200 coins, 50 extra

class ShopTest : public PackagedDataTest {
protected:
    ShopTest() {
        SetServerTime(engine::DateTime(2026, 3, 2, 10, 0, 0));
        NewStore();
        auto cloud = std::make_shared<RecordingCloudPayments>();
        cloud->cloudPays = &cloudPays;
        AccountApi::Install(cloud);
        passes = std::make_shared<ScriptedPasses>();
        passes->hasShopDailyRight = [this] { return dailyRight; };
        passes->consumeShopDailyRight = [this] { dailyRight = false; ++rightsSpent; };
        PassesApi::Install(passes);
        festival = std::make_shared<ScriptedShopFestival>();
        FestivalApi::Install(festival);
        offers = std::make_shared<ScriptedOffers>();
        OffersApi::Install(offers);
    }
    ~ShopTest() override {
        platform::StoreService::Install(nullptr);
    }

    // A store object reading the kept purchases again (as at a new start of the process).
    // Its signing key lives in the store's own folder, outside the data folder; the game verifies with
    // the public key alone.
    void NewStore() {
        store = std::make_shared<platform::LocalStore>(
            [] { return engine::Application::AssetsPath() + "/Store/StoreCatalogue.json"; },
            [] { return engine::Application::PersistentDataPath() + "/LocalStorePurchases.json"; },
            [this] { return StoreFolder(); });
        platform::StoreService::Install(store);
        const std::string publicKey = store->PublicKey();
        platform::ReceiptVerifier::Install(std::make_shared<platform::LocalReceiptVerifier>([publicKey] { return publicKey; }));
    }
    std::string StoreFolder() const { return (dir_.Path() / "store").string(); }
    // The store's private key (what only the store holds).
    std::string StoreKey() const { return platform::LocalStore::SigningKeyOf(StoreFolder()); }
    // The start-up steps of the shop, then one frame for the store's answers.
    void StartShop() {
        PlayerBehaiverData::instance().Init();
        ShopManager::Instance()->Init();
        Frames(1);
    }
    // Buys and lets the store answer; the callback's product id ("" for none) lands in bought.
    void Buy(const std::string& id) {
        ShopManager::Instance()->BuyProduct(id, [this](const platform::StoreProduct* p) { bought.push_back(p ? p->id : ""); });
        Frames(1);
    }
    int Coins() { return Player().GetBalance(); }

    std::shared_ptr<platform::LocalStore> store;
    std::shared_ptr<ScriptedPasses> passes;
    std::shared_ptr<ScriptedShopFestival> festival;
    std::shared_ptr<ScriptedOffers> offers;
    std::vector<std::string> cloudPays;
    std::vector<std::string> bought;
    bool dailyRight = false;
    int rightsSpent = 0;
};

}  // namespace lexora::testing

// The shop over the packaged catalogue: the data manager started, the server clock set, the local
// store stand-in with an empty purchase file, and slots that record what the shop asks of others.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "home/PackagedDataFixture.h"
#include "platform/StoreService.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopHooks.h"
#include "shop/ShopManager.h"
#include "shop/UserTypeManager.h"

namespace lexora::testing {

inline const char* kCoinPack = "com.lexora.coins_1200";  // 4.99, 1200 coins, 50 extra

class ShopTest : public PackagedDataTest {
protected:
    ShopTest() {
        SetServerTime(engine::DateTime(2026, 3, 2, 10, 0, 0));
        NewStore();
        auto& hooks = ShopHooks::Current();
        hooks.insertIapData = [this](const PlayerPayData& pay) { cloudPays.push_back(pay.Guid); };
        hooks.hasShopDailyRight = [this] { return dailyRight; };
        hooks.consumeShopDailyRight = [this] { dailyRight = false; ++rightsSpent; };
    }
    ~ShopTest() override {
        platform::StoreService::Install(nullptr);
        PlayerBehaiverData::Reset();
        UserTypeManager::Reset();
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
    std::vector<std::string> cloudPays;
    std::vector<std::string> bought;
    bool dailyRight = false;
    int rightsSpent = 0;
};

}  // namespace lexora::testing

// Fuzzes the stand-in store's kept purchases and its receipts. The first byte picks the input: 0 the
// store's pending file, read at initialisation, its purchases delivered and confirmed; 1 a receipt as it
// arrives with a purchase; 2 an order text signed with the store's private key (a genuine receipt of
// a hostile store). A receipt verifies only with the order id and product it names, and the game's order id is the
// verified one; a confirmed purchase is never delivered again.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "platform/StoreService.h"
#include "shop/ShopManager.h"
#include "support/FuzzEngine.h"

namespace {

using namespace lexora;
using fuzz::Check;
using platform::StoreProduct;

// The store's key pair for the signed orders; the stand-in store keeps its own in its folder.
const std::string kPrivateKey = platform::LocalReceipts::PrivateKeyFromText("fuzz-receipt-key");
const std::string kPublicKey = platform::LocalReceipts::PublicKeyOf(kPrivateKey);

class Listener : public platform::StoreListener {
public:
    std::vector<StoreProduct> purchases;
    void OnInitialized() override {}
    void OnInitializeFailed(platform::InitializationFailureReason, const std::string&) override {}
    platform::PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchase) override {
        purchases.push_back(purchase);
        return platform::PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const StoreProduct&, platform::PurchaseFailureReason) override {}
};

void CheckReceipt(const StoreProduct& purchase, const std::string& publicKey = kPublicKey) {
    platform::LocalReceiptVerifier verifier([publicKey] { return publicKey; });
    const std::optional<std::string> order = verifier.Verify(purchase);
    if (!order) return;
    Check(!order->empty(), "a receipt verified without an order id");
    Check(ShopManager::GetProductOrderID(purchase.receipt) == *order, "the game reads another order id than the verified one");
}

std::vector<StoreProduct> Initialize(platform::LocalStore& store) {
    Listener listener;
    store.Initialize(&listener, {{"coins_small", platform::StoreProductType::Consumable},
                                 {"remove_ads", platform::StoreProductType::NonConsumable}});
    engine::MainThread::Drain();
    store.Detach(&listener);
    return listener.purchases;
}

void PendingFile(std::string_view text) {
    const std::string path = fuzz::DataDir() + "/StorePending.json";
    const std::string keyFolder = fuzz::DataDir() + "/store";
    fuzz::WriteFile(path, text);
    {
        platform::LocalStore store([] { return std::string(); }, [path] { return path; }, [keyFolder] { return keyFolder; });
        store.SetCatalogue({{"coins_small", {0.99, "$0.99", "USD", "Coins"}}, {"remove_ads", {2.99, "$2.99", "USD", "No ads"}}});
        const std::string publicKey = store.PublicKey();
        for (const StoreProduct& p : Initialize(store)) CheckReceipt(p, publicKey);
        Check(store.Unconfirmed().empty(), "a confirmed purchase is still kept");
    }
    platform::LocalStore again([] { return std::string(); }, [path] { return path; }, [keyFolder] { return keyFolder; });
    again.SetCatalogue({{"coins_small", {0.99, "$0.99", "USD", "Coins"}}});
    Check(Initialize(again).empty(), "a confirmed purchase was delivered again");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in = fuzz::Input::Of(data, size);
    switch (in.selector % 3) {
        case 0: PendingFile(in.rest); break;
        case 1: {
            StoreProduct purchase;
            purchase.id = "coins_small";
            purchase.receipt = std::string(in.rest);
            CheckReceipt(purchase);
            ShopManager::GetProductOrderID(purchase.receipt);
            break;
        }
        default: {
            const std::string order(in.rest);
            const std::string payload = nlohmann::json{{"json", order}, {"signature", platform::LocalReceipts::Sign(order, kPrivateKey)}}.dump(
                -1, ' ', false, nlohmann::json::error_handler_t::replace);
            StoreProduct purchase;
            purchase.id = "coins_small";
            purchase.receipt = nlohmann::json{{"Store", "LocalStore"}, {"Payload", payload}}.dump();
            CheckReceipt(purchase);
            break;
        }
    }
    return 0;
}

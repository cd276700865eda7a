#include "platform/StoreService.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/MainThread.h"

namespace platform {

namespace {

// A store that is not there: every initialisation fails as unavailable.
class NoStore : public StoreService {
public:
    void Initialize(StoreListener* listener, std::vector<std::pair<std::string, StoreProductType>>) override {
        if (!listener) return;
        engine::MainThread::Post([listener, this] {
            if (listener == attached_) listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable, "");
        });
        attached_ = listener;
    }
    void Detach(StoreListener* listener) override {
        if (attached_ == listener) attached_ = nullptr;
    }
    std::optional<StoreProduct> Product(const std::string&) const override { return std::nullopt; }
    void InitiatePurchase(const std::string&) override {}
    void ConfirmPendingPurchase(const std::string&) override {}

private:
    StoreListener* attached_ = nullptr;
};

class NoVerifier : public ReceiptVerifier {
public:
    std::optional<std::string> Verify(const StoreProduct&) const override { return std::nullopt; }
};

std::shared_ptr<StoreService>& StoreSlot() {
    static std::shared_ptr<StoreService> slot;
    return slot;
}
std::shared_ptr<ReceiptVerifier>& VerifierSlot() {
    static std::shared_ptr<ReceiptVerifier> slot;
    return slot;
}

std::optional<nlohmann::json> ParseObject(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

std::string TextMember(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

StoreService& StoreService::Current() {
    static NoStore none;
    return StoreSlot() ? *StoreSlot() : none;
}
void StoreService::Install(std::shared_ptr<StoreService> store) { StoreSlot() = std::move(store); }

ReceiptVerifier& ReceiptVerifier::Current() {
    static NoVerifier none;
    return VerifierSlot() ? *VerifierSlot() : none;
}
void ReceiptVerifier::Install(std::shared_ptr<ReceiptVerifier> verifier) { VerifierSlot() = std::move(verifier); }

// --- Receipts ---------------------------------------------------------------------------------------

std::string LocalReceipts::Sign(const std::string& text, const std::string& key) {
    if (key.empty()) return "";
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
              text.size(), mac, &length)) {
        return "";
    }
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += digits[mac[i] >> 4];
        hex += digits[mac[i] & 15];
    }
    return hex;
}

std::string LocalReceipts::MakeReceipt(const std::string& orderId, const std::string& productId, int64_t purchaseTime,
                                       const std::string& key) {
    const std::string order =
        nlohmann::json{{"orderId", orderId}, {"productId", productId}, {"purchaseTime", purchaseTime}}.dump();
    const std::string payload = nlohmann::json{{"json", order}, {"signature", Sign(order, key)}}.dump();
    return nlohmann::json{{"Store", "LocalStore"}, {"TransactionID", orderId}, {"Payload", payload}}.dump();
}

std::optional<std::string> LocalReceiptVerifier::Verify(const StoreProduct& purchase) const {
    const std::string key = key_ ? key_() : "";
    if (key.empty()) {
        engine::Debug::LogError("Receipt not verified: no receipt key is set (StoreReceiptKey)");
        return std::nullopt;
    }
    auto receipt = ParseObject(purchase.receipt);
    if (!receipt) return std::nullopt;
    auto payload = ParseObject(TextMember(*receipt, "Payload"));
    if (!payload) return std::nullopt;
    const std::string orderText = TextMember(*payload, "json");
    const std::string signature = TextMember(*payload, "signature");
    const std::string expected = LocalReceipts::Sign(orderText, key);
    if (signature.size() != expected.size() || expected.empty() ||
        CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    auto order = ParseObject(orderText);
    if (!order) return std::nullopt;
    const std::string orderId = TextMember(*order, "orderId");
    if (orderId.empty() || TextMember(*order, "productId") != purchase.id) return std::nullopt;
    return orderId;
}

// --- The local store --------------------------------------------------------------------------------

LocalStore::LocalStore(PathSource catalogueFile, PathSource pendingFile, LocalReceiptVerifier::KeySource key)
    : catalogueFile_(std::move(catalogueFile)), pendingFile_(std::move(pendingFile)), key_(std::move(key)) {}

std::vector<LocalStore::CatalogueEntry> LocalStore::ReadCatalogue(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Debug::LogWarning("Store catalogue not found: " + path);
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        engine::Debug::LogError("Store catalogue unreadable: " + path);
        return {};
    }
    std::vector<CatalogueEntry> entries;
    for (const auto& row : j) {
        if (!row.is_object() || !row.contains("id") || !row["id"].is_string()) continue;
        CatalogueEntry e;
        e.id = row["id"].get<std::string>();
        e.metadata.localizedPrice = row.value("price", 0.0);
        e.metadata.isoCurrencyCode = row.value("currency", std::string("USD"));
        e.metadata.localizedTitle = row.value("title", e.id);
        std::ostringstream price;
        price << e.metadata.localizedPrice;
        e.metadata.localizedPriceString = price.str();
        entries.push_back(std::move(e));
    }
    return entries;
}

void LocalStore::Initialize(StoreListener* listener, std::vector<std::pair<std::string, StoreProductType>> products) {
    ++initializeCount_;
    listener_ = listener;
    *generation_ += 1;
    registered_.clear();
    for (auto& [id, type] : products) registered_[id] = type;
    if (catalogue_.empty() && catalogueFile_) catalogue_ = ReadCatalogue(catalogueFile_());
    Load();
    std::weak_ptr<int> token = generation_;
    const int generation = *generation_;
    const auto failure = failInitialize;
    initialized_ = false;
    engine::MainThread::Post([this, token, generation, failure] {
        auto alive = token.lock();
        if (!alive || *alive != generation || !listener_) return;
        if (failure) {
            listener_->OnInitializeFailed(*failure, "");
            return;
        }
        bool any = false;
        for (const auto& entry : catalogue_) any = any || registered_.count(entry.id) != 0;
        if (!any) {
            listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "");
            return;
        }
        initialized_ = true;
        listener_->OnInitialized();
        std::vector<std::string> waiting;
        for (const auto& [transaction, product] : unconfirmed_) waiting.push_back(transaction);
        for (const auto& transaction : waiting) Deliver(transaction);
    });
}

void LocalStore::Detach(StoreListener* listener) {
    if (listener_ != listener) return;
    listener_ = nullptr;
    initialized_ = false;
    *generation_ += 1;
}

std::optional<StoreProduct> LocalStore::Product(const std::string& id) const {
    if (!initialized_) return std::nullopt;
    auto reg = registered_.find(id);
    if (reg == registered_.end()) return std::nullopt;
    for (const auto& entry : catalogue_) {
        if (entry.id != id) continue;
        StoreProduct p;
        p.id = id;
        p.type = reg->second;
        p.metadata = entry.metadata;
        return p;
    }
    return std::nullopt;
}

void LocalStore::InitiatePurchase(const std::string& id) {
    std::weak_ptr<int> token = generation_;
    const int generation = *generation_;
    auto product = Product(id);
    std::optional<PurchaseFailureReason> failure = failNextPurchase;
    failNextPurchase.reset();
    if (!product) failure = PurchaseFailureReason::ProductUnavailable;
    if (failure) {
        StoreProduct failed;
        if (product) {
            failed = *product;
        } else {
            failed.id = id;
        }
        engine::MainThread::Post([this, token, generation, failed, failure] {
            auto alive = token.lock();
            if (alive && *alive == generation && listener_) listener_->OnPurchaseFailed(failed, *failure);
        });
        return;
    }
    Pay(id);
}

void LocalStore::DeliverUnrequested(const std::string& productId) {
    Load();
    Pay(productId);
}

void LocalStore::Pay(const std::string& productId) {
    const std::string transaction = "LOCAL." + std::to_string(nextOrder_++) + "." + std::to_string(unconfirmed_.size());
    const std::string key = forgeKey ? *forgeKey : (key_ ? key_() : "");
    unconfirmed_[transaction] = productId;
    receipts_[transaction] = LocalReceipts::MakeReceipt(transaction, productId, nextOrder_, key);
    // Paid: kept before the game hears of it, so an end of the game now delivers it at the next start.
    Save();
    if (!initialized_) return;
    std::weak_ptr<int> token = generation_;
    const int generation = *generation_;
    engine::MainThread::Post([this, token, generation, transaction] {
        auto alive = token.lock();
        if (alive && *alive == generation) Deliver(transaction);
    });
}

void LocalStore::Deliver(const std::string& transactionId) {
    auto it = unconfirmed_.find(transactionId);
    if (it == unconfirmed_.end() || !listener_ || !initialized_) return;
    StoreProduct purchase;
    if (auto p = Product(it->second)) {
        purchase = *p;
    } else {
        purchase.id = it->second;
    }
    purchase.receipt = receipts_[transactionId];
    purchase.transactionId = transactionId;
    if (listener_->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(transactionId);
}

void LocalStore::ConfirmPendingPurchase(const std::string& transactionId) {
    if (unconfirmed_.erase(transactionId) == 0) return;
    receipts_.erase(transactionId);
    Save();
}

void LocalStore::Save() const {
    if (!pendingFile_) return;
    nlohmann::json j = {{"next", nextOrder_}, {"purchases", nlohmann::json::array()}};
    for (const auto& [transaction, product] : unconfirmed_) {
        auto receipt = receipts_.find(transaction);
        j["purchases"].push_back({{"transaction", transaction},
                                  {"product", product},
                                  {"receipt", receipt == receipts_.end() ? "" : receipt->second}});
    }
    std::string error;
    if (!engine::AtomicFile::Write(pendingFile_(), j.dump(), &error)) {
        engine::Debug::LogError("Store purchases not saved: " + error);
    }
}

void LocalStore::Load() {
    if (!pendingFile_) return;
    std::ifstream in(pendingFile_());
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError("Store purchases unreadable: " + pendingFile_());
        return;
    }
    // The file is outside input: a member of another kind is skipped, never thrown on.
    auto next = j.find("next");
    if (next != j.end() && next->is_number_integer() && !next->is_number_unsigned() && next->get<int64_t>() > 0 &&
        next->get<int64_t>() < (int64_t{1} << 53)) {
        nextOrder_ = std::max<int64_t>(nextOrder_, next->get<int64_t>());
    } else if (next != j.end() && next->is_number_unsigned() && next->get<uint64_t>() < (uint64_t{1} << 53)) {
        nextOrder_ = std::max<int64_t>(nextOrder_, static_cast<int64_t>(next->get<uint64_t>()));
    }
    if (!j.contains("purchases") || !j["purchases"].is_array()) return;
    for (const auto& p : j["purchases"]) {
        if (!p.is_object()) continue;
        const std::string transaction = TextMember(p, "transaction");
        if (transaction.empty()) continue;
        unconfirmed_[transaction] = TextMember(p, "product");
        receipts_[transaction] = TextMember(p, "receipt");
    }
}

}  // namespace platform

/*
 * Runs purchases against a store kept on this machine: a catalogue file lists the goods, a signed
 * receipt goes with each payment, and a file of pending purchases carries them over a restart. A
 * payment is recorded and saved first, then handed to the listener from a main-thread task, and it
 * leaves the pending list when confirmed. Initialize must have succeeded before products can be
 * seen or purchases delivered. LocalReceipts makes and checks the Ed25519 signatures, and
 * LocalReceiptVerifier unpacks a receipt with them. With nothing installed, Current gives a store
 * that reports purchasing as unavailable and a verifier that accepts no receipt.
 */
#include "platform/StoreService.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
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
            // attached_ is compared when the task runs, so a listener that has detached by then is
            // not called.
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

// The slot is a function-local static, built on first use, so Install also works from another
// file's static initialisation.
std::shared_ptr<StoreService>& StoreSlot() {
    static std::shared_ptr<StoreService> slot;
    return slot;
}
std::shared_ptr<ReceiptVerifier>& VerifierSlot() {
    static std::shared_ptr<ReceiptVerifier> slot;
    return slot;
}

std::optional<nlohmann::json> ParseObject(const std::string& text) {
    // The false turns exceptions off: malformed text gives a discarded value, which is tested next
    // together with valid JSON that is not an object, such as "[1]".
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// A missing member and one of another type both read as "", so callers need to test for emptiness
// only.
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

// Installing a null pointer brings the unavailable store back. The reference is good only while
// something owns the installed store, and Install drops the slot's hold on the previous one, so
// ask again rather than keep it.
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

namespace {

// Ed25519 private seeds and public keys are 32 bytes each and a signature is 64, which makes 64
// and 128 hexadecimal digits as text.
constexpr size_t kKeyBytes = 32;
constexpr size_t kSignatureBytes = 64;

std::string Hex(const unsigned char* bytes, size_t count) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

// The bytes of a hexadecimal text of exactly that many bytes; none otherwise.
std::optional<std::vector<unsigned char>> Unhex(const std::string& hex, size_t count) {
    // The exact length is checked first, so the loop below can index two digits per byte without
    // further bounds checks.
    if (hex.size() != count * 2) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<unsigned char> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        const int high = digit(hex[2 * i]);
        const int low = digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "2f" the digits are 2 and 15, giving 2 * 16 + 15 = 47.
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return bytes;
}

// A private key text as kept in a file: 64 hexadecimal digits; "" otherwise.
std::string PrivateKeyOfText(const std::string& text) {
    std::string key = text;
    while (!key.empty() && (key.back() == '\r' || key.back() == ' ')) key.pop_back();
    // Unhex serves purely as the format check here; the key stays text and is turned into bytes
    // again whenever it is used.
    return Unhex(key, kKeyBytes) ? key : std::string();
}

// These deleters let the OpenSSL objects be released on each early return of the functions below.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

Key PrivateKey(const std::string& hex) {
    auto seed = Unhex(hex, kKeyBytes);
    if (!seed) return nullptr;
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed->data(), seed->size()));
    // OpenSSL keeps its own copy of the seed, so this one is wiped before the vector's memory is
    // given back.
    OPENSSL_cleanse(seed->data(), seed->size());
    return key;
}

Key PublicKey(const std::string& hex) {
    auto bytes = Unhex(hex, kKeyBytes);
    if (!bytes) return nullptr;
    return Key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes->data(), bytes->size()));
}

}  // namespace

std::string LocalReceipts::Sign(const std::string& text, const std::string& privateKey) {
    Key key = PrivateKey(privateKey);
    Context context(EVP_MD_CTX_new());
    // Ed25519 hashes internally, so the digest argument must be null and the message is signed in
    // one call instead of being fed in pieces. A malformed private key ends here as an empty
    // signature.
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return "";
    unsigned char signature[kSignatureBytes];
    size_t length = sizeof signature;
    if (EVP_DigestSign(context.get(), signature, &length, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size()) != 1) {
        return "";
    }
    return Hex(signature, length);
}

// Malformed hexadecimal in the key or signature gives the same false as a signature that does not
// match.
bool LocalReceipts::Check(const std::string& text, const std::string& signature, const std::string& publicKey) {
    Key key = PublicKey(publicKey);
    auto bytes = Unhex(signature, kSignatureBytes);
    Context context(EVP_MD_CTX_new());
    if (!key || !bytes || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return false;
    }
    // The call can return 0 for a mismatch or a negative number for an error, so the result is
    // compared with 1 and not used as a truth value.
    return EVP_DigestVerify(context.get(), bytes->data(), bytes->size(), reinterpret_cast<const unsigned char*>(text.data()),
                            text.size()) == 1;
}

std::string LocalReceipts::MakeReceipt(const std::string& orderId, const std::string& productId, int64_t purchaseTime,
                                       const std::string& privateKey) {
    // The order is turned into text once and that text is both signed and embedded as a string.
    // Embedding it as a JSON object would let a later dump change spacing or member order, and the
    // signature covers exact bytes. A reader therefore parses three times: the receipt, its
    // "Payload", then the "json" inside.
    const std::string order =
        nlohmann::json{{"orderId", orderId}, {"productId", productId}, {"purchaseTime", purchaseTime}}.dump();
    const std::string payload = nlohmann::json{{"json", order}, {"signature", Sign(order, privateKey)}}.dump();
    return nlohmann::json{{"Store", "LocalStore"}, {"TransactionID", orderId}, {"Payload", payload}}.dump();
}

std::string LocalReceipts::NewPrivateKey() {
    unsigned char seed[kKeyBytes];
    // A failed random source gives "", which SigningKeyOf treats as no key, so it writes no key to
    // the file.
    if (RAND_bytes(seed, sizeof seed) != 1) return "";
    std::string hex = Hex(seed, sizeof seed);
    OPENSSL_cleanse(seed, sizeof seed);
    return hex;
}

std::string LocalReceipts::PublicKeyOf(const std::string& privateKey) {
    Key key = PrivateKey(privateKey);
    unsigned char bytes[kKeyBytes];
    size_t length = sizeof bytes;
    if (!key || EVP_PKEY_get_raw_public_key(key.get(), bytes, &length) != 1) return "";
    return Hex(bytes, length);
}

// SHA-256 yields 32 bytes, the size of an Ed25519 seed, so a text of whatever length, even an
// empty one, becomes a well-formed key, and the same text gives the same key.
std::string LocalReceipts::PrivateKeyFromText(const std::string& text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return Hex(digest, sizeof digest);
}

// Returns the order id of a receipt that passes each check, or none. The key comes from a callback
// at each call, so one that becomes known later is picked up without a new verifier.
std::optional<std::string> LocalReceiptVerifier::Verify(const StoreProduct& purchase) const {
    const std::string key = key_ ? key_() : "";
    if (key.empty()) {
        engine::Debug::LogError("Receipt not verified: the store's public key is not known");
        return std::nullopt;
    }
    auto receipt = ParseObject(purchase.receipt);
    if (!receipt) return std::nullopt;
    auto payload = ParseObject(TextMember(*receipt, "Payload"));
    if (!payload) return std::nullopt;
    const std::string orderText = TextMember(*payload, "json");
    // The signature is checked over the raw order text before that text is parsed, so the fields
    // read below come from signed content.
    if (!LocalReceipts::Check(orderText, TextMember(*payload, "signature"), key)) return std::nullopt;
    auto order = ParseObject(orderText);
    if (!order) return std::nullopt;
    const std::string orderId = TextMember(*order, "orderId");
    // A valid signature alone is not enough: a receipt signed for one product is refused when
    // presented with the id of another.
    if (orderId.empty() || TextMember(*order, "productId") != purchase.id) return std::nullopt;
    return orderId;
}

// --- The local store --------------------------------------------------------------------------------

LocalStore::LocalStore(PathSource catalogueFile, PathSource pendingFile, PathSource keyFolder)
    : catalogueFile_(std::move(catalogueFile)), pendingFile_(std::move(pendingFile)), keyFolder_(std::move(keyFolder)) {}

// Gives the folder's signing key, making it on first use. An existing file wins even when it
// cannot be read: the result is then "" and the file is left as it is, since a new key would
// invalidate the receipts signed with the old one.
std::string LocalStore::SigningKeyOf(const std::string& folder) {
    namespace fs = std::filesystem;
    if (folder.empty()) {
        engine::Debug::LogError("Store signing key: the store has no folder");
        return "";
    }
    const fs::path file = fs::path(folder) / SigningKeyFile;
    auto read = [&file]() -> std::string {
        std::ifstream in(file, std::ios::binary);
        std::string text;
        // Only the first line counts, and getline drops the newline that was written after the
        // key.
        std::getline(in, text);
        return PrivateKeyOfText(text);
    };
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::string key = read();
        if (key.empty()) engine::Debug::LogError("Store signing key unreadable: " + file.string());
        return key;
    }
    fs::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    // Written whole under another name, then linked into place: a second process that starts now
    // either links first (and this one reads its key) or finds the file complete.
    const std::string key = LocalReceipts::NewPrivateKey();
    // The process id in the name keeps two processes that start together from writing into the
    // same temporary file.
    const fs::path temporary = fs::path(folder) / (std::string(SigningKeyFile) + ".new." + std::to_string(::getpid()));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    bool written = fd >= 0 && !key.empty();
    if (written) {
        const std::string line = key + "\n";
        // A short write counts as a failure, and fsync comes before the link so that the final
        // name is not given to content still on its way to disk.
        written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    }
    if (fd >= 0) ::close(fd);
    // link fails with EEXIST when the name is taken, whereas rename would silently replace a key
    // that another process may already be using.
    const bool linked = written && ::link(temporary.c_str(), file.c_str()) == 0;
    // Saved at once, because the unlink that follows can overwrite errno.
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked) return key;
    // Another process linked first, so its key is adopted and the one made here is dropped; both
    // then sign with the same key.
    if (written && linkError == EEXIST) return read();
    engine::Debug::LogError("Store signing key not made in " + folder + ": " + std::strerror(linkError));
    return "";
}

std::string LocalStore::SigningKey() {
    // An empty result is not remembered as final: the next call tries the folder again, so a
    // passing failure does not last for the whole run.
    if (signingKey_.empty() && keyFolder_) signingKey_ = SigningKeyOf(keyFolder_());
    return signingKey_;
}

std::string LocalStore::PublicKey() { return LocalReceipts::PublicKeyOf(SigningKey()); }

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
        // A row without a text id is skipped and the others still load. The remaining members are
        // optional: price falls back to 0, currency to "USD" and title to the id.
        if (!row.is_object() || !row.contains("id") || !row["id"].is_string()) continue;
        CatalogueEntry e;
        e.id = row["id"].get<std::string>();
        e.metadata.localizedPrice = row.value("price", 0.0);
        e.metadata.isoCurrencyCode = row.value("currency", std::string("USD"));
        e.metadata.localizedTitle = row.value("title", e.id);
        std::ostringstream price;
        // Default stream formatting drops trailing zeros and adds no currency: 4.99 gives "4.99"
        // and 5.0 gives "5".
        price << e.metadata.localizedPrice;
        e.metadata.localizedPriceString = price.str();
        entries.push_back(std::move(e));
    }
    return entries;
}

// Takes the listener and products at once but reports the result from a queued task. Calling it
// again replaces both and makes the earlier task stale.
void LocalStore::Initialize(StoreListener* listener, std::vector<std::pair<std::string, StoreProductType>> products) {
    ++initializeCount_;
    listener_ = listener;
    *generation_ += 1;
    registered_.clear();
    // A product id listed twice keeps the type given last.
    for (auto& [id, type] : products) registered_[id] = type;
    if (catalogue_.empty() && catalogueFile_) catalogue_ = ReadCatalogue(catalogueFile_());
    Load();
    // The queued task holds a weak pointer to the counter and its value at this moment. If the
    // store is gone the lock fails, and if Initialize or Detach ran since, the numbers differ: a
    // task queued at 4 returns when it finds 5. This test must come before the task touches a
    // member through this.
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
        // One registered product found in the catalogue is enough to succeed; the ones not found
        // simply have no Product.
        bool any = false;
        for (const auto& entry : catalogue_) any = any || registered_.count(entry.id) != 0;
        if (!any) {
            listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "");
            return;
        }
        // Set before the listener is told, so that it can already call Product from OnInitialized.
        initialized_ = true;
        listener_->OnInitialized();
        // The ids are copied first because Deliver may confirm a purchase, which erases it from
        // the map being walked. Deliver also looks each id up again, so one confirmed or detached
        // in the meantime is passed over.
        std::vector<std::string> waiting;
        for (const auto& [transaction, product] : unconfirmed_) waiting.push_back(transaction);
        for (const auto& transaction : waiting) Deliver(transaction);
    });
}

void LocalStore::Detach(StoreListener* listener) {
    // A call from a listener that has since been replaced must not cut off the current one.
    if (listener_ != listener) return;
    listener_ = nullptr;
    initialized_ = false;
    *generation_ += 1;
}

// A product needs both sides: its type comes from the registration and its price and title from
// the catalogue. Before initialisation has succeeded the answer is none.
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
    // The scripted failure is used up by this attempt even when the product turns out to be
    // unknown, in which case ProductUnavailable replaces it.
    failNextPurchase.reset();
    if (!product) failure = PurchaseFailureReason::ProductUnavailable;
    if (failure) {
        StoreProduct failed;
        if (product) {
            failed = *product;
        } else {
            // With no product to copy, the listener still gets the id it asked for.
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

// Makes a paid purchase the game did not ask for. It skips the product check of InitiatePurchase,
// so an id missing from the catalogue is also accepted.
void LocalStore::DeliverUnrequested(const std::string& productId) {
    Load();
    Pay(productId);
}

void LocalStore::Pay(const std::string& productId) {
    // Random 128-bit order ids: unique for ever, also when the file of pending purchases is lost.
    unsigned char id[16];
    if (RAND_bytes(id, sizeof id) != 1) {
        engine::Debug::LogError("Store purchase refused: no random order id");
        return;
    }
    // Sixteen bytes make 32 digits, so with the prefix an id has 38 characters.
    const std::string transaction = "LOCAL." + Hex(id, sizeof id);
    // With forgeKey set, the receipt is well formed but signed by a different key, so a check
    // against this store's public key is meant to fail.
    const std::string key = forgeKey ? LocalReceipts::PrivateKeyFromText(*forgeKey) : SigningKey();
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    // The file must be read before the first change; otherwise the save below would overwrite
    // purchases and counts that were still waiting in it.
    if (!loaded_) Load();
    unconfirmed_[transaction] = productId;
    receipts_[transaction] = LocalReceipts::MakeReceipt(transaction, productId, now, key);
    orders_[productId].paid += 1;
    // Paid: kept before the game hears of it, so an end of the game now delivers it at the next start.
    Save();
    // Before initialisation nobody can receive the purchase. It stays in the pending list and the
    // next successful Initialize delivers it.
    if (!initialized_) return;
    std::weak_ptr<int> token = generation_;
    const int generation = *generation_;
    engine::MainThread::Post([this, token, generation, transaction] {
        auto alive = token.lock();
        if (alive && *alive == generation) Deliver(transaction);
    });
}

// Hands one pending purchase to the listener. It may run more than once for the same id, at each
// successful Initialize, until the purchase is confirmed.
void LocalStore::Deliver(const std::string& transactionId) {
    auto it = unconfirmed_.find(transactionId);
    if (it == unconfirmed_.end() || !listener_ || !initialized_) return;
    StoreProduct purchase;
    if (auto p = Product(it->second)) {
        purchase = *p;
    } else {
        // A paid product that has left the catalogue or the registration is still delivered, with
        // its id and receipt but no metadata.
        purchase.id = it->second;
    }
    purchase.receipt = receipts_[transactionId];
    purchase.transactionId = transactionId;
    // Any result other than Complete keeps the purchase pending, and the game then has to call
    // ConfirmPendingPurchase itself. The iterator is not used after this callback, which may have
    // erased its entry.
    if (listener_->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(transactionId);
}

void LocalStore::ConfirmPendingPurchase(const std::string& transactionId) {
    auto it = unconfirmed_.find(transactionId);
    // An unknown or already confirmed id is ignored, so confirming twice raises the count once.
    if (it == unconfirmed_.end()) return;
    // Counted before the erase, because the product id is read from the entry about to go.
    orders_[it->second].confirmed += 1;
    unconfirmed_.erase(it);
    receipts_.erase(transactionId);
    Save();
}

// Loads the file if that has not happened yet, so the counts are also available before Initialize.
// A product paid twice and confirmed once gives paid 2, confirmed 1.
LocalStore::OrderCounts LocalStore::Orders(const std::string& productId) {
    if (!loaded_) Load();
    auto it = orders_.find(productId);
    return it == orders_.end() ? OrderCounts{} : it->second;
}

// Writes the complete books each time: "purchases" lists what is still pending, and "orders" holds
// the running counts per product, which remain after a purchase is confirmed. Without a path
// source the books live in memory only.
void LocalStore::Save() const {
    if (!pendingFile_) return;
    nlohmann::json j = {{"purchases", nlohmann::json::array()}};
    for (const auto& [transaction, product] : unconfirmed_) {
        auto receipt = receipts_.find(transaction);
        j["purchases"].push_back({{"transaction", transaction},
                                  {"product", product},
                                  {"receipt", receipt == receipts_.end() ? "" : receipt->second}});
    }
    j["orders"] = nlohmann::json::object();
    for (const auto& [product, counts] : orders_) j["orders"][product] = {{"paid", counts.paid}, {"confirmed", counts.confirmed}};
    std::string error;
    if (!engine::AtomicFile::Write(pendingFile_(), j.dump(), &error)) {
        // The failure is logged and not returned; memory still holds the change, and the next save
        // writes it again.
        engine::Debug::LogError("Store purchases not saved: " + error);
    }
}

void LocalStore::Load() {
    if (!pendingFile_) return;
    // The books are read once: from then on this store keeps them and writes them with every change.
    const bool first = !loaded_;
    // Set before the file is opened, so a missing file, as on the first start, also counts as
    // read.
    loaded_ = true;
    std::ifstream in(pendingFile_());
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError("Store purchases unreadable: " + pendingFile_());
        return;
    }
    // The counts are taken on the first read only, since a later one would put the file's numbers
    // over those kept in memory. Pending purchases below are merged on each read, where the
    // transaction id as key prevents duplicates.
    if (first && j.contains("orders") && j["orders"].is_object()) {
        auto count = [](const nlohmann::json& o, const char* key) {
            auto it = o.find(key);
            return it != o.end() && it->is_number_integer() ? it->get<int>() : 0;
        };
        for (const auto& [product, o] : j["orders"].items()) {
            if (o.is_object()) orders_[product] = {count(o, "paid"), count(o, "confirmed")};
        }
    }
    if (!j.contains("purchases") || !j["purchases"].is_array()) return;
    for (const auto& p : j["purchases"]) {
        if (!p.is_object()) continue;
        const std::string transaction = TextMember(p, "transaction");
        // The transaction id is the key of both maps, so an entry without one cannot be delivered
        // or confirmed and is skipped.
        if (transaction.empty()) continue;
        unconfirmed_[transaction] = TextMember(p, "product");
        receipts_[transaction] = TextMember(p, "receipt");
    }
}

}  // namespace platform

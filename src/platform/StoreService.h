// The phone's store billing as the game sees it: products registered by id and kind, an initialisation
// that succeeds or fails with a reason, product metadata, purchases that end in a receipt or a failure
// reason, and paid purchases the game has not confirmed yet, delivered again at every initialisation.
//
// Every answer of the store reaches its listener through the main-thread queue, never inside the call
// that asked. A purchase stays with the store until the listener confirms it (ProcessPurchase answers
// Complete, or ConfirmPendingPurchase later), so a purchase paid while the game was ended is delivered
// at the next start.
//
// LocalStore is the stand-in of this machine: it sells the products of a local catalogue file, signs its
// receipts with an Ed25519 private key of its own (made on first use in the store's folder, outside the
// game's package and data), numbers its orders with random 128-bit ids, keeps unconfirmed purchases and
// its books (of each product, the orders paid and the ones the game confirmed) in a file of the data
// folder, and can be scripted by tests (failures, held purchases, unrequested deliveries). The game
// verifies receipts with the public key alone.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class StoreProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class InitializationFailureReason : int32_t { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

enum class PurchaseFailureReason : int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
// "UserCancelled", ...
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

struct ProductMetadata {
    double localizedPrice = 0;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    std::string localizedTitle;
};

struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    ProductMetadata metadata;
    // Of a purchase: the store's receipt (JSON) and its transaction id; empty otherwise.
    std::string receipt;
    std::string transactionId;
};

enum class PurchaseProcessingResult { Complete, Pending };

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;
    // Registers the products and starts; the listener hears OnInitialized (then every unconfirmed
    // purchase) or OnInitializeFailed. May be called again: the newest listener and products count.
    // The listener must outlive the store's answers or call Detach.
    virtual void Initialize(StoreListener* listener, std::vector<std::pair<std::string, StoreProductType>> products) = 0;
    // Forgets the listener (answers still queued go nowhere).
    virtual void Detach(StoreListener* listener) = 0;
    // A registered product the store sells, once initialised; none otherwise.
    virtual std::optional<StoreProduct> Product(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& id) = 0;
    // Ends a purchase the listener kept pending.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    // Only the Apple store restores; false here.
    virtual bool CanRestoreTransactions() const { return false; }

    // The installed store (the local stand-in when none was installed).
    static StoreService& Current();
    static void Install(std::shared_ptr<StoreService> store);
};

// Checks that a receipt was made by the store.
class ReceiptVerifier {
public:
    virtual ~ReceiptVerifier() = default;
    // The order id of a genuine receipt for that product; none for a receipt that is malformed, for
    // another product, or whose signature does not match.
    virtual std::optional<std::string> Verify(const StoreProduct& purchase) const = 0;

    static ReceiptVerifier& Current();
    static void Install(std::shared_ptr<ReceiptVerifier> verifier);
};

// Receipts of the local store: {"Store":"LocalStore","TransactionID":..,"Payload":"<payload JSON>"}, the
// payload {"json":"<order JSON>","signature":"<hex Ed25519 signature of the order JSON>"}, the order
// {"orderId":..,"productId":..,"purchaseTime":..}. Keys are hexadecimal: a private key is its 32-byte
// seed, a public key its 32 bytes.
class LocalReceipts {
public:
    // The signature of the text (lower-case hex); "" for a key that is not a private key.
    static std::string Sign(const std::string& text, const std::string& privateKey);
    // Whether the signature is the public key's over the text.
    static bool Check(const std::string& text, const std::string& signature, const std::string& publicKey);
    static std::string MakeReceipt(const std::string& orderId, const std::string& productId, int64_t purchaseTime,
                                   const std::string& privateKey);
    // A new private key (random); the public key of a private key ("" when it is none).
    static std::string NewPrivateKey();
    static std::string PublicKeyOf(const std::string& privateKey);
    // A private key made from any text (its SHA-256 as the seed), for tests that forge receipts.
    static std::string PrivateKeyFromText(const std::string& text);
};

// Verifies LocalReceipts with the public key of the key source (read at every check). Without a key
// nothing verifies.
class LocalReceiptVerifier : public ReceiptVerifier {
public:
    using KeySource = std::function<std::string()>;
    explicit LocalReceiptVerifier(KeySource publicKey) : key_(std::move(publicKey)) {}
    std::optional<std::string> Verify(const StoreProduct& purchase) const override;

private:
    KeySource key_;
};

class LocalStore : public StoreService {
public:
    struct CatalogueEntry {
        std::string id;
        ProductMetadata metadata;
    };
    using PathSource = std::function<std::string()>;
    static constexpr const char* SigningKeyFile = "StoreSigningKey";
    // The catalogue file, the file that keeps unconfirmed purchases, the store's own folder (its signing
    // key): each read when first needed (the catalogue only while none was set).
    LocalStore(PathSource catalogueFile, PathSource pendingFile, PathSource keyFolder);
    void SetCatalogue(std::vector<CatalogueEntry> catalogue) { catalogue_ = std::move(catalogue); }
    // The catalogue of a JSON file [{"id","price","currency","title"}, ...]; none (logged) when it cannot
    // be read.
    static std::vector<CatalogueEntry> ReadCatalogue(const std::string& path);

    void Initialize(StoreListener* listener, std::vector<std::pair<std::string, StoreProductType>> products) override;
    void Detach(StoreListener* listener) override;
    std::optional<StoreProduct> Product(const std::string& id) const override;
    void InitiatePurchase(const std::string& id) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;

    // The public key of the store's signing key, as a real store publishes its own ("" when the key
    // cannot be made or read, logged).
    std::string PublicKey();
    // The private key of the folder, made on first use (a file its owner alone reads; several processes
    // starting at once agree on one key); "" when it cannot be made or read (logged).
    static std::string SigningKeyOf(const std::string& folder);

    // --- Scripting ---
    // The next initialisations fail with this reason (none: succeed).
    std::optional<InitializationFailureReason> failInitialize;
    // The next purchase fails with this reason, once.
    std::optional<PurchaseFailureReason> failNextPurchase;
    // Signs receipts with a key made from this text instead (a forged receipt); none: the store's key.
    std::optional<std::string> forgeKey;
    // A paid purchase that the store delivers without a request (bought elsewhere, finished after the
    // game ended); it is kept and delivered at the next initialisation, or now when initialised.
    void DeliverUnrequested(const std::string& productId);
    // Unconfirmed purchases (transaction id -> product id).
    const std::map<std::string, std::string>& Unconfirmed() const { return unconfirmed_; }
    // The store's books of a product: the orders it took the money for, and those the game confirmed
    // (the file's, read first when this store has not read it yet). What a player was charged for can
    // be set against what the game granted.
    struct OrderCounts {
        int paid = 0;
        int confirmed = 0;
    };
    OrderCounts Orders(const std::string& productId);
    int InitializeCount() const { return initializeCount_; }

private:
    void Pay(const std::string& productId);
    void Deliver(const std::string& transactionId);
    void Save() const;
    void Load();

    std::string SigningKey();

    PathSource catalogueFile_;
    PathSource pendingFile_;
    std::vector<CatalogueEntry> catalogue_;
    PathSource keyFolder_;
    std::string signingKey_;
    StoreListener* listener_ = nullptr;
    std::map<std::string, StoreProductType> registered_;
    bool initialized_ = false;
    int initializeCount_ = 0;
    // transaction id -> product id, and the receipt of each.
    std::map<std::string, std::string> unconfirmed_;
    std::map<std::string, std::string> receipts_;
    // product id -> its orders paid and confirmed, kept in the file with the purchases.
    std::map<std::string, OrderCounts> orders_;
    bool loaded_ = false;
    // A token per listener attachment, so answers queued for a detached listener are dropped.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace platform

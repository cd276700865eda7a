/*
 * Keeps granted orders in an archive table and answers whether an order id was granted before, and
 * for which receipt. Upgrade has to run first, as Check and Record rely on its table. Only a
 * digest of the receipt is stored, so Check hashes the receipt it is given and compares the two
 * texts.
 */
#include "shop/ShopGrantedOrders.h"

#include <openssl/sha.h>
#include <sqlite3.h>

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"

namespace lexora {

namespace {

SQLite3Operate* Archive() {
    DataManager* data = DataManager::Instance();
    return data && data->LocalSQLite3Operate && data->LocalSQLite3Operate->IsOpen() ? data->LocalSQLite3Operate.get() : nullptr;
}

}  // namespace

void ShopGrantedOrders::Upgrade(SQLite3Operate& archive, DataManager& data) {
    archive.Exec("CREATE TABLE IF NOT EXISTS ShopGrantedOrder (OrderId TEXT NOT NULL, ReceiptDigest TEXT NOT NULL DEFAULT '')");
    // The index is what lets INSERT OR IGNORE skip a known id, here and in Record; importing an id
    // twice leaves one row.
    archive.Exec("CREATE UNIQUE INDEX IF NOT EXISTS ShopGrantedOrderId ON ShopGrantedOrder (OrderId)");
    const std::string old = data.GetString(kOldListKey, "");
    if (old.empty()) return;
    SQLite3Batch batch(&archive);
    for (const std::string& id : CommonMethod::TryParseListString(old, '&')) {
        if (!id.empty()) archive.Exec("INSERT OR IGNORE INTO ShopGrantedOrder (OrderId, ReceiptDigest) VALUES (?, '')", {Value(id)});
    }
    data.SetString(kOldListKey, "");
}

ShopGrantedOrders::State ShopGrantedOrders::Check(const std::string& orderId, const std::string& receipt) {
    SQLite3Operate* archive = Archive();
    if (!archive) return State::New;
    auto stmt = archive->ExecuteQuery("SELECT ReceiptDigest FROM ShopGrantedOrder WHERE OrderId = ?", {Value(orderId)});
    if (!stmt || sqlite3_step(stmt->get()) != SQLITE_ROW) return State::New;
    const unsigned char* text = sqlite3_column_text(stmt->get(), 0);
    const std::string digest = text ? reinterpret_cast<const char*>(text) : "";
    // An empty digest marks an id taken from the older list, where no receipt can be compared.
    return digest.empty() || digest == ReceiptDigest(receipt) ? State::Granted : State::OtherReceipt;
}

bool ShopGrantedOrders::Record(const std::string& orderId, const std::string& receipt) {
    SQLite3Operate* archive = Archive();
    if (!archive) {
        engine::Debug::LogError("Granted order not recorded, no archive: " + orderId);
        return false;
    }
    // An id already present keeps its first digest; a second receipt never replaces it.
    return archive->Exec("INSERT OR IGNORE INTO ShopGrantedOrder (OrderId, ReceiptDigest) VALUES (?, ?)",
                         {Value(orderId), Value(ReceiptDigest(receipt))});
}

std::string ShopGrantedOrders::ReceiptDigest(const std::string& receipt) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(receipt.data()), receipt.size(), digest);
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : digest) {
        // High half first: byte 0xAF becomes "af", and 32 bytes give 64 characters.
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

}  // namespace lexora

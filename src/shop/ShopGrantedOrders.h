// Every order id the shop has granted, kept for ever in the archive table "ShopGrantedOrder" (one row an
// order, unique by its id) with the SHA-256 of the receipt it was granted for. A store that delivers an
// order again, however long after, is answered from here: the same receipt was granted already; a
// different receipt under a granted id is not the purchase that was granted.
#pragma once

#include <string>

namespace lexora {

class DataManager;
class SQLite3Operate;

class ShopGrantedOrders {
public:
    static constexpr const char* kTable = "ShopGrantedOrder";
    // The older key-value list of the newest granted ids; its ids are taken over by the table.
    static constexpr const char* kOldListKey = "ShopGrantedOrders";

    enum class State { New, Granted, OtherReceipt };

    // Makes the table and its index when missing and takes over the ids of the older list (their
    // receipts unknown, so any receipt of those ids counts as granted).
    static void Upgrade(SQLite3Operate& archive, DataManager& data);
    // What the archive knows of the order, for this receipt.
    static State Check(const std::string& orderId, const std::string& receipt);
    // Records the order as granted for this receipt; false when the write failed.
    static bool Record(const std::string& orderId, const std::string& receipt);
    // The receipt's SHA-256 (lower-case hex).
    static std::string ReceiptDigest(const std::string& receipt);
};

}  // namespace lexora

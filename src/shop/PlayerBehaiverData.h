// The player's payments and login days, kept in the archive: every payment (also mirrored to the
// cloud user record) and every server day on which the game was started or resumed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/archive/ArchiveRecords.h"
#include "data/records/OrderedMap.h"
#include "data/records/SyncBase.h"
#include "engine/DateTime.h"

namespace lexora {

// The payment row of older versions of the game; read when an archive still has it.
class UserPayData : public SyncBase {
    LEXORA_SYNC_RECORD(UserPayData)
public:
    int32_t UIndex = 0;  // key
    std::string ProductId;
    std::string PayFrom;
    int32_t UsCents = 0;
    std::string PayTime;
};
LEXORA_SYNC_COLUMNS(UserPayData, SyncColumn::Of(0, "UIndex", &UserPayData::UIndex),
                    SyncColumn::Of(1, "ProductId", &UserPayData::ProductId),
                    SyncColumn::Of(2, "PayFrom", &UserPayData::PayFrom),
                    SyncColumn::Of(3, "UsCents", &UserPayData::UsCents),
                    SyncColumn::Of(4, "PayTime", &UserPayData::PayTime))

class PlayerBehaiverData {
public:
    using PayMap = OrderedMap<std::string, std::shared_ptr<PlayerPayData>>;

    static PlayerBehaiverData& instance();
    // Back to empty maps (a new run).
    static void Reset();

    // Loads the three maps from the archive, then records today's login.
    void Init();
    // Records the current server day when it is new.
    void PlayerLogin();
    const PayMap& GetUserPayDatas() const { return UserPayDatas; }
    // Records a payment (price in US cents) locally and queues its cloud copy.
    std::shared_ptr<PlayerPayData> UserBuy(const std::string& productId, int price);
    // Replaces the local payments by the cloud's (none: no payments); a state 0 becomes 3.
    void SyncFirebaseData(const PayMap* pds);
    bool PlayerHasPay() const;
    int PlayerCost() const;
    std::optional<std::string> GetPlayerLastPayTime() const;
    // The last payment's day as a date; none without payments or when the stored day does not read
    // (rather than 1970).
    std::optional<engine::DateTime> GetPlayerLastPayDate() const;
    int GetPlayerLoginDays() const { return static_cast<int>(PlayerLoginDatas.size()); }
    int GetPlayerPayTimes() const { return static_cast<int>(UserPayDatas.size()); }

    // A new random GUID in its 36-character form.
    static std::string NewGuid();

private:
    PayMap UserPayDatas;
    OrderedMap<std::string, std::shared_ptr<PlayerLoginData>> PlayerLoginDatas;
    OrderedMap<int32_t, std::shared_ptr<UserPayData>> OldUserPayDatas;
};

}  // namespace lexora

// Decides once per installation whether the player counts as a British-English player (configuration
// B): the constant E_English_Type forces it (1 yes, 2 no); otherwise the client's IP address, asked of the
// old API once until a look-up succeeds, is looked up in the ranges of "IPLocation.db". The verdict and
// the address are kept in the player preferences.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/Singleton.h"
#include "data/records/SyncBase.h"
#include "engine/Routine.h"

namespace lexora {

// A range of addresses (the decimal texts of the first and last 32-bit value, inclusive).
class IPLocation : public SyncBase {
    LEXORA_SYNC_RECORD(IPLocation)
public:
    int32_t ID = 0;
    std::string IPStart;
    std::string IPEnd;
    std::string ToString() const;
};
LEXORA_SYNC_COLUMNS(IPLocation, SyncColumn::Of(0, "ID", &IPLocation::ID), SyncColumn::Of(1, "IPStart", &IPLocation::IPStart),
                    SyncColumn::Of(2, "IPEnd", &IPLocation::IPEnd))

class IPLocationManager : public Singleton<IPLocationManager> {
public:
    static constexpr const char* DB_PATH = "IPLocation.db";
    static constexpr const char* USER_IP_KEY = "UserIP";
    static constexpr const char* IP_LOCATION_CONFIG_B_KEY = "IsIPLocationConfigB";
    static std::string GET_IP_URL();

    void Init();
    engine::Routine GetIP();
    void OnGetIPSuccess(const std::string& ip);
    // a.b.c.d as a * 16777216 + b * 65536 + c * 256 + d (an IPv6 address: its last four bytes); 0 with
    // "Parse IP error, IP:" logged when the text is no address.
    static uint32_t IPToLong(const std::string& ip);
    // Whether the value lies in a range of the database's table (binary search over the rows in order).
    static bool IsIPLocationConfigB(uint32_t value);
    void SetAsLevelMapBritish() {}

    const std::string& UserIP() const { return userIP_; }
    bool UseConfigB() const { return useConfigB_; }

private:
    std::string userIP_;
    bool useConfigB_ = false;
};

}  // namespace lexora

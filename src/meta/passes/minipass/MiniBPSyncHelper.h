// The mini pass's cloud module "MiniBpData": the four saved texts of the pass (token totals, claimed free
// and paid rewards, purchases), each stored in the cloud as a JSON text inside a string member:
//   {"MiniBP_TokenCounts": "{\"7\":30}", "MiniBP_BasicRewardCollected_Records": "[70001]",
//    "MiniBP_PayRewardCollected_Records": null, "MiniBP_PayedRecord": "{}"}
// Each change uploads its member at "MiniBpData/<member>"; keeping the device's copy uploads the whole
// record; choosing the cloud's copy writes the four members over the local texts. A cloud module that does
// not read leaves no record to take, so choosing the cloud then keeps the local texts (a bought track
// is never replaced by an empty record).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/sync/SyncHelperBase.h"

namespace lexora {

struct MiniBPSyncData : SyncDataBase {
    static constexpr int VerCode = 1;
    static constexpr const char* KEY_MiniBP_TokenCounts = "MiniBP_TokenCounts";
    static constexpr const char* KEY_MiniBP_BasicRewardCollected_Records = "MiniBP_BasicRewardCollected_Records";
    static constexpr const char* KEY_MiniBP_PayRewardCollected_Records = "MiniBP_PayRewardCollected_Records";
    static constexpr const char* KEY_MiniBP_PayedRecord = "MiniBP_PayedRecord";

    std::string MiniBP_TokenCounts;
    std::string MiniBP_BasicRewardCollected_Records;
    // None: the player never claimed a paid reward (uploaded as a JSON null).
    std::optional<std::string> MiniBP_PayRewardCollected_Records;
    std::string MiniBP_PayedRecord;

    nlohmann::json ToJson() const;
    // None when the module is no object or a member holds something other than a text or null.
    static std::optional<MiniBPSyncData> FromJson(const nlohmann::json& module);
};

class MiniBPSyncHelper : public SyncHelperBase {
public:
    static constexpr const char* kModule = "MiniBpData";

    explicit MiniBPSyncHelper(const std::string& name = kModule);

    void OnRetrievalRemoteData(const nlohmann::json* data) override;
    void OnComfirmUseRemoteData() override;
    void OnComfirmUseLocalData() override;
    void OnFirstUploadToRemote() override;
    nlohmann::json GetLocalSyncData() override;
    std::vector<CloudRange> RemoteRanges() const override;

    // The record as the local archive holds it.
    static MiniBPSyncData LocalRecord();

    // The field uploads the manager queues right after it wrote the matching archive key.
    static void UpdateMiniBPSyncData_tokenCount(const std::string& tokenCounts);
    static void UpdateMiniBPSyncData_basicRewardCollectedRecords(const std::string& rewardCollectedRecords);
    static void UpdateMiniBPSyncData_payRewardCollectedRecords(const std::string& rewardCollectedRecords);
    static void UpdateMiniBPSyncData_payedRecord(const std::string& payedRecord);

    // The record of the last download; none before one and after one that did not read.
    std::optional<MiniBPSyncData> remoteData;

private:
    void InsertLocalToDB();
};

}  // namespace lexora

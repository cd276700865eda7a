/*
 * Carries four saved texts of the pass between the local archive and one cloud module. Single
 * changes are queued member by member, while a full upload rebuilds the module from the archive.
 * On retrieval the cloud copy is parsed and held in remoteData, and the archive stays as it is
 * until the cloud side is confirmed. Confirming the local side uploads the archive's texts
 * instead.
 */
#include "meta/passes/minipass/MiniBPSyncHelper.h"

#include <stdexcept>

#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "meta/passes/minipass/MiniBPManager.h"
#include "framework/sync/FirebaseSyncManager.h"

namespace lexora {

namespace {

// The sentinel default that tells an absent key from a stored empty text.
constexpr const char* kAbsent = "\x01";

// Without a live sync manager the update is dropped here, not kept for later; a full upload still
// picks the value up, since it reads the archive.
void Queue(const char* member, const nlohmann::json& value) {
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) {
        sync->UpdateOrAddRecordWithOneString(MiniBPSyncHelper::kModule, member, value);
    }
}

}  // namespace

nlohmann::json MiniBPSyncData::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    j[KEY_MiniBP_TokenCounts] = MiniBP_TokenCounts;
    j[KEY_MiniBP_BasicRewardCollected_Records] = MiniBP_BasicRewardCollected_Records;
    // The paid record alone can be JSON null, which keeps a key that was never saved apart from
    // one saved as empty text.
    j[KEY_MiniBP_PayRewardCollected_Records] =
        MiniBP_PayRewardCollected_Records ? nlohmann::json(*MiniBP_PayRewardCollected_Records) : nlohmann::json(nullptr);
    j[KEY_MiniBP_PayedRecord] = MiniBP_PayedRecord;
    return j;
}

// All or nothing: one member of the wrong kind rejects the whole module, so a half-read record
// can't overwrite the archive. Null and absent members become empty text, so a paid record
// uploaded as null comes back as an empty string, not as an unset optional.
std::optional<MiniBPSyncData> MiniBPSyncData::FromJson(const nlohmann::json& module) {
    if (!module.is_object()) return std::nullopt;
    MiniBPSyncData data;
    bool fits = true;
    // A member that is absent or null reads as the empty text; one of another kind does not fit.
    auto text = [&](const char* key) -> std::string {
        auto it = module.find(key);
        if (it == module.end() || it->is_null()) return "";
        if (!it->is_string()) {
            fits = false;
            return "";
        }
        return it->get<std::string>();
    };
    data.MiniBP_TokenCounts = text(KEY_MiniBP_TokenCounts);
    data.MiniBP_BasicRewardCollected_Records = text(KEY_MiniBP_BasicRewardCollected_Records);
    data.MiniBP_PayRewardCollected_Records = text(KEY_MiniBP_PayRewardCollected_Records);
    data.MiniBP_PayedRecord = text(KEY_MiniBP_PayedRecord);
    if (!fits) return std::nullopt;
    return data;
}

// The name is checked inside the base initializer, so an empty one throws before the base is
// constructed.
MiniBPSyncHelper::MiniBPSyncHelper(const std::string& name)
    : SyncHelperBase(name.empty() ? throw std::invalid_argument("SyncHelper name can not be nullOrEmpty!") : name, MiniBPSyncData::VerCode) {}

MiniBPSyncData MiniBPSyncHelper::LocalRecord() {
    DataManager& archive = *DataManager::Instance();
    MiniBPSyncData data;
    data.MiniBP_TokenCounts = archive.GetString(MiniBPManager::kTokenCountKey, "");
    data.MiniBP_BasicRewardCollected_Records = archive.GetString(MiniBPManager::kBasicRecordKey, "");
    const std::string pay = archive.GetString(MiniBPManager::kPayRecordKey, kAbsent);
    // The optional stays unset when the key is absent, and ToJson then writes null.
    if (pay != kAbsent) data.MiniBP_PayRewardCollected_Records = pay;
    data.MiniBP_PayedRecord = archive.GetString(MiniBPManager::kPayedRecordKey, "");
    return data;
}

nlohmann::json MiniBPSyncHelper::GetLocalSyncData() { return LocalRecord().ToJson(); }

// Inside the texts: the token totals by pass, the ids of the claimed rewards.
std::vector<CloudRange> MiniBPSyncHelper::RemoteRanges() const {
    // Covers the three records that hold numbers; the purchase record maps pass ids to product
    // texts, so it has no numeric range here.
    return {{std::string(MiniBPSyncData::KEY_MiniBP_TokenCounts) + "/~/*", 0, kCloudMaxCount},
            {std::string(MiniBPSyncData::KEY_MiniBP_BasicRewardCollected_Records) + "/~/*", 0, kCloudMaxId},
            {std::string(MiniBPSyncData::KEY_MiniBP_PayRewardCollected_Records) + "/~/*", 0, kCloudMaxId}};
}

void MiniBPSyncHelper::OnRetrievalRemoteData(const nlohmann::json* data) {
    // Clears the copy of an earlier retrieval first, so a failed parse below can't leave old data
    // to be confirmed.
    remoteData.reset();
    if (!data || data->is_null()) {
        // No module in the cloud yet: the local record goes up at once.
        remoteData = LocalRecord();
        // Reads the archive again rather than sending remoteData; both hold the same texts at this
        // point.
        InsertLocalToDB();
        return;
    }
    remoteData = MiniBPSyncData::FromJson(*data);
    if (!remoteData) Log::Error("MiniBPSyncData does not deserialize: the cloud module does not read; choosing the cloud keeps the local texts");
}

void MiniBPSyncHelper::OnComfirmUseRemoteData() {
    // Nothing was retrieved or the module did not parse: the local texts stay untouched.
    if (!remoteData) return;
    DataManager& archive = *DataManager::Instance();
    archive.SetString(MiniBPManager::kTokenCountKey, remoteData->MiniBP_TokenCounts);
    archive.SetString(MiniBPManager::kBasicRecordKey, remoteData->MiniBP_BasicRewardCollected_Records);
    // The archive stores plain text, so an unset paid record is written as empty; from then on the
    // key exists and uploads as "" instead of null.
    archive.SetString(MiniBPManager::kPayRecordKey, remoteData->MiniBP_PayRewardCollected_Records.value_or(""));
    archive.SetString(MiniBPManager::kPayedRecordKey, remoteData->MiniBP_PayedRecord);
    // Must follow the writes: the manager answers from its parsed copy, and without the drop it
    // would go on showing the replaced tokens and claims.
    if (MiniBPManager* manager = MiniBPManager::CurrentInstance()) manager->DropCache();
}

void MiniBPSyncHelper::OnComfirmUseLocalData() { InsertLocalToDB(); }

void MiniBPSyncHelper::OnFirstUploadToRemote() { InsertLocalToDB(); }

// Sends the whole module, not one member, built from the archive at the time of the call; does
// nothing without a sync manager.
void MiniBPSyncHelper::InsertLocalToDB() {
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) sync->InsertTableToDB(moudle(), GetLocalSyncData());
}

// Like the three updates below, takes the complete record text and only queues it for the cloud;
// saving it in the archive is left to the caller.
void MiniBPSyncHelper::UpdateMiniBPSyncData_tokenCount(const std::string& tokenCounts) {
    Queue(MiniBPSyncData::KEY_MiniBP_TokenCounts, tokenCounts);
}

void MiniBPSyncHelper::UpdateMiniBPSyncData_basicRewardCollectedRecords(const std::string& rewardCollectedRecords) {
    Queue(MiniBPSyncData::KEY_MiniBP_BasicRewardCollected_Records, rewardCollectedRecords);
}

void MiniBPSyncHelper::UpdateMiniBPSyncData_payRewardCollectedRecords(const std::string& rewardCollectedRecords) {
    Queue(MiniBPSyncData::KEY_MiniBP_PayRewardCollected_Records, rewardCollectedRecords);
}

void MiniBPSyncHelper::UpdateMiniBPSyncData_payedRecord(const std::string& payedRecord) {
    Queue(MiniBPSyncData::KEY_MiniBP_PayedRecord, payedRecord);
}

}  // namespace lexora

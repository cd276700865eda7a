/*
 * Carries the event's six archive values to the cloud and back. Outgoing data travels either as a
 * whole snapshot built from the archive keys or as single fields through the Update functions.
 * Incoming data waits in remoteData until a choice is confirmed, then has to pass the strict Read
 * before a key is written, so a refused record leaves the archive as it was. OnRetrievalRemoteData
 * has to run before OnComfirmUseRemoteData, which otherwise does nothing.
 */
#include "events/mining/MiningGameSyncHelper.h"

#include <climits>

#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "events/mining/MiningGameManager.h"
#include "events/mining/MiningLayout.h"
#include "framework/sync/FirebaseSyncManager.h"

namespace lexora {

namespace {

using M = MiningGameManager;
using D = MiningGameSyncData;

DataManager& Archive() { return *DataManager::Instance(); }

// The json value is built implicitly from an int or a string. The boxes and the board therefore
// travel as JSON strings holding their own JSON text, not as nested objects, which is the type
// ReadText demands on the way back.
void Send(const char* field, const nlohmann::json& value) {
    FirebaseSyncManager::Instance()->UpdateOrAddRecordWithOneString(MiningGameSyncHelper::kModule, field, value);
}

// A member read into out when present; false when it is there with another type or out of [lo, hi].
bool ReadInt(const nlohmann::json& j, const char* key, int lo, int hi, int& out, std::string* problem) {
    // A null member counts as absent, so out keeps the default it had on entry.
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    // The range is tested in 64 bits before the cast to int, so 3000000000 is refused instead of
    // wrapping to a negative number. A value stored as 2.0 is refused too, because it is a float.
    if (!it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi) {
        if (problem) *problem = std::string(key) + " is not a number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    }
    out = static_cast<int>(it->get<int64_t>());
    return true;
}

bool ReadText(const nlohmann::json& j, const char* key, std::string& out, std::string* problem) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) {
        if (problem) *problem = std::string(key) + " is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

nlohmann::ordered_json MiningGameSyncData::ToJson() const {
    nlohmann::ordered_json j;
    j[KEY_Mining_ActivityID] = Mining_ActivityID;
    j[KEY_Mining_CurrentStage] = Mining_CurrentStage;
    j[KEY_Mining_CurrentActivityLollipopCount] = Mining_CurrentActivityLollipopCount;
    j[KEY_Mining_RewardClaimDetails] = Mining_RewardClaimDetails;
    j[KEY_Mining_LayoutArchive] = Mining_LayoutArchive;
    j[KEY_Mining_ForceGuideFinishedStep] = Mining_ForceGuideFinishedStep;
    return j;
}

std::optional<MiningGameSyncData> MiningGameSyncData::Read(const nlohmann::json& j, std::string* problem) {
    if (!j.is_object()) {
        if (problem) *problem = "the record is not an object";
        return std::nullopt;
    }
    D d;
    // The chain stops at the first member that fails, so problem names that one. Stage may be 0
    // because LocalRecord yields 0 for an archive without the key, and such a snapshot can be
    // uploaded.
    if (!ReadInt(j, KEY_Mining_ActivityID, 0, INT_MAX, d.Mining_ActivityID, problem) ||
        !ReadInt(j, KEY_Mining_CurrentStage, 0, M::MaxStage, d.Mining_CurrentStage, problem) ||
        !ReadInt(j, KEY_Mining_CurrentActivityLollipopCount, 0, INT_MAX, d.Mining_CurrentActivityLollipopCount, problem) ||
        !ReadText(j, KEY_Mining_RewardClaimDetails, d.Mining_RewardClaimDetails, problem) ||
        !ReadText(j, KEY_Mining_LayoutArchive, d.Mining_LayoutArchive, problem) ||
        !ReadInt(j, KEY_Mining_ForceGuideFinishedStep, 0, INT_MAX, d.Mining_ForceGuideFinishedStep, problem)) {
        return std::nullopt;
    }
    // An empty text passes as five untouched boxes.
    if (!MiningBoxes::FromJson(d.Mining_RewardClaimDetails)) {
        if (problem) *problem = "the reward boxes are not five pairs";
        return std::nullopt;
    }
    if (!d.Mining_LayoutArchive.empty()) {
        std::optional<MiningLayout> layout = MiningLayout::FromJson(d.Mining_LayoutArchive);
        // This reason stays when the text is unreadable or the stage lies outside 1 to 5;
        // IsWellFormed replaces it when it finds a problem itself.
        std::string why = "it is not a layout";
        // The order matters: layout is dereferenced only once it holds a value, and StageSize is
        // asked only for a stage in range. The side comes from the stage written inside the board.
        if (!layout || layout->stage < 1 || layout->stage > M::MaxStage || !layout->IsWellFormed(M::StageSize(layout->stage), &why)) {
            if (problem) *problem = "the board does not fit its stage (" + why + ")";
            return std::nullopt;
        }
    }
    return d;
}

MiningGameSyncHelper::MiningGameSyncHelper() : SyncHelperBase(kModule, D::VerCode) {}

MiningGameSyncData MiningGameSyncHelper::LocalRecord() {
    DataManager& a = Archive();
    D d;
    d.Mining_ActivityID = a.GetInt(M::kActivityId, 0);
    d.Mining_CurrentStage = a.GetInt(M::kStage, 0);
    d.Mining_CurrentActivityLollipopCount = a.GetInt(M::kLollipops, 0);
    d.Mining_RewardClaimDetails = a.GetString(M::kClaims, "");
    d.Mining_LayoutArchive = a.GetString(M::kLayout, "");
    d.Mining_ForceGuideFinishedStep = a.GetInt(M::kGuideStep, 0);
    return d;
}

// ToJson gives ordered_json but the sync interface takes plain json, so the record is converted
// through its text. Plain json sorts its members by key, so the written order ends here.
nlohmann::json MiningGameSyncHelper::GetLocalSyncData() { return nlohmann::json::parse(LocalRecord().ToJson().dump()); }

void MiningGameSyncHelper::OnRetrievalRemoteData(const nlohmann::json* data) {
    // Dropped first, so a retrieval that brings nothing cannot leave an earlier record behind to
    // be confirmed.
    remoteData.reset();
    if (!data) {
        InsertLocalToDB();
        return;
    }
    remoteData = *data;
}

bool MiningGameSyncHelper::Apply(const nlohmann::json& record) {
    std::string problem;
    std::optional<D> d = D::Read(record, &problem);
    if (!d) {
        Log::Error("MiningGameSyncHelper: the cloud copy is refused, the local event state stays: " + problem);
        return false;
    }
    DataManager& a = Archive();
    // Opened only after the record has passed, and alive until the return, so it spans all six
    // writes.
    SQLite3Batch batch(a.LocalSQLite3Operate.get());
    a.SetInt(M::kActivityId, d->Mining_ActivityID);
    // The stages run from 1, so the 0 of a snapshot taken before a stage was stored becomes the
    // first stage.
    a.SetInt(M::kStage, d->Mining_CurrentStage == 0 ? 1 : d->Mining_CurrentStage);
    a.SetInt(M::kLollipops, d->Mining_CurrentActivityLollipopCount);
    a.SetString(M::kClaims, d->Mining_RewardClaimDetails);
    a.SetString(M::kLayout, d->Mining_LayoutArchive);
    a.SetInt(M::kGuideStep, d->Mining_ForceGuideFinishedStep);
    return true;
}

void MiningGameSyncHelper::OnComfirmUseRemoteData() {
    if (remoteData) Apply(*remoteData);
}

void MiningGameSyncHelper::OnComfirmUseLocalData() { InsertLocalToDB(); }

void MiningGameSyncHelper::OnFirstUploadToRemote() { InsertLocalToDB(); }

void MiningGameSyncHelper::InsertLocalToDB() {
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) sync->InsertTableToDB(moudle(), GetLocalSyncData());
}

void MiningGameSyncHelper::UpdateMiningGameSyncData_ActivityID(int id) { Send(D::KEY_Mining_ActivityID, id); }

void MiningGameSyncHelper::UpdateMiningGameSyncData_CurrentStage(int stage) { Send(D::KEY_Mining_CurrentStage, stage); }

void MiningGameSyncHelper::UpdateMiningGameSyncData_LollipopCount(int count) { Send(D::KEY_Mining_CurrentActivityLollipopCount, count); }

void MiningGameSyncHelper::UpdateMiningGameSyncData_RewardClaimDetails(const std::string& details) {
    Send(D::KEY_Mining_RewardClaimDetails, details);
}

void MiningGameSyncHelper::UpdateMiningGameSyncData_LayoutArchive(const std::string& layoutStr) { Send(D::KEY_Mining_LayoutArchive, layoutStr); }

void MiningGameSyncHelper::UpdateMiningGameSyncData_GuideStep(int step) { Send(D::KEY_Mining_ForceGuideFinishedStep, step); }

}  // namespace lexora

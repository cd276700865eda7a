/*
 * Moves a portrait record's JSON text between the player preferences and the cloud, with one class
 * serving both collections. The Module passed to the constructor supplies the keys and the restore
 * function. Saves take the static path through Upload, while the sync framework's choices between
 * local and remote data go through an instance.
 */
#include "events/portrait/PortraitSyncHelper.h"

#include "data/archive/UPlayerPrefs.h"
#include "events/portrait/PortraitManager.h"
#include "framework/sync/FirebaseSyncManager.h"

namespace lexora {

const PortraitSyncHelper::Module PortraitSyncHelper::kNormal{
    kModule, PortraitSyncData::VerCode, PortraitSyncData::KEY_PORTRAITDATA, PortraitManager::kArchiveKey,
    [](const std::string& json) { return PortraitManager::Instance()->SetData(json); }};

// The module is kept by reference and must outlive the helper, as kNormal does; a temporary would
// leave module_ dangling.
PortraitSyncHelper::PortraitSyncHelper(const Module& module) : SyncHelperBase(module.name, module.verCode), module_(module) {}

nlohmann::json PortraitSyncHelper::GetLocalSyncData() {
    if (!UPlayerPrefs::HasKey(module_.archiveKey)) return nullptr;
    return nlohmann::json{{module_.valueKey, UPlayerPrefs::GetString(module_.archiveKey)}};
}

void PortraitSyncHelper::OnRetrievalRemoteData(const nlohmann::json* data) {
    // Reset first, so a missing, non-object or wrongly typed answer leaves an empty text and not
    // that of an earlier retrieval.
    remoteData = PortraitSyncData();
    if (!data || !data->is_object()) return;
    auto it = data->find(module_.valueKey);
    if (it != data->end() && it->is_string()) remoteData.portraitDataJson = it->get<std::string>();
}

void PortraitSyncHelper::OnComfirmUseRemoteData() {
    // An empty text means the cloud held no usable record, so the local one is left alone.
    if (!remoteData.portraitDataJson.empty()) module_.setData(remoteData.portraitDataJson);
}

void PortraitSyncHelper::OnComfirmUseLocalData() { InsertLocalToDB(); }

void PortraitSyncHelper::OnFirstUploadToRemote() { InsertLocalToDB(); }

void PortraitSyncHelper::InsertLocalToDB() {
    // A player without a saved record uploads nothing until the first save.
    nlohmann::json local = GetLocalSyncData();
    if (local.is_null()) return;
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) sync->InsertTableToDB(moudle(), local);
}

void PortraitSyncHelper::Upload(const Module& module, const std::string& json) {
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) {
        sync->UpdateOrAddRecordWithOneString(module.name, module.valueKey, json);
    }
}

void PortraitSyncHelper::UpdatePortraitData(const std::string& json) { Upload(kNormal, json); }

}  // namespace lexora

#include "events/portrait/PortraitSyncHelper.h"

#include "data/archive/UPlayerPrefs.h"
#include "events/portrait/PortraitManager.h"
#include "online/sync/FirebaseSyncManager.h"

namespace lexora {

PortraitSyncHelper::PortraitSyncHelper() : SyncHelperBase(kModule, PortraitSyncData::VerCode) {}

nlohmann::json PortraitSyncHelper::GetLocalSyncData() {
    if (!UPlayerPrefs::HasKey(PortraitManager::kArchiveKey)) return nullptr;
    return nlohmann::json{{PortraitSyncData::KEY_PORTRAITDATA, UPlayerPrefs::GetString(PortraitManager::kArchiveKey)}};
}

void PortraitSyncHelper::OnRetrievalRemoteData(const nlohmann::json* data) {
    remoteData = PortraitSyncData();
    if (!data || !data->is_object()) return;
    auto it = data->find(PortraitSyncData::KEY_PORTRAITDATA);
    if (it != data->end() && it->is_string()) remoteData.portraitDataJson = it->get<std::string>();
}

void PortraitSyncHelper::OnComfirmUseRemoteData() {
    if (!remoteData.portraitDataJson.empty()) PortraitManager::Instance()->SetData(remoteData.portraitDataJson);
}

void PortraitSyncHelper::OnComfirmUseLocalData() { InsertLocalToDB(); }

void PortraitSyncHelper::OnFirstUploadToRemote() { InsertLocalToDB(); }

void PortraitSyncHelper::InsertLocalToDB() {
    // A player without a saved record uploads nothing until the first save.
    nlohmann::json local = GetLocalSyncData();
    if (local.is_null()) return;
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) sync->InsertTableToDB(moudle(), local);
}

void PortraitSyncHelper::UpdatePortraitData(const std::string& json) {
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) {
        sync->UpdateOrAddRecordWithOneString(kModule, PortraitSyncData::KEY_PORTRAITDATA, json);
    }
}

}  // namespace lexora

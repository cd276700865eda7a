/*
 * Connects the scene records to cloud sync: local records are gathered into one JSON object for
 * upload, and a downloaded copy is held until the choice between the two is confirmed.
 */
#include "events/butterfly/ButterflySyncHelper.h"

#include "events/butterfly/ButterflySceneManager.h"
#include "framework/sync/FirebaseSyncManager.h"

namespace lexora {

ButterflySyncHelper::ButterflySyncHelper() : SyncHelperBase(kModule, VerCode) {}

nlohmann::ordered_json ButterflySyncHelper::LocalRecord() {
    nlohmann::ordered_json scenes = nlohmann::ordered_json::object();
    for (const auto& scene : ButterflySceneManager::Instance()->Scenes()) {
        scenes[std::to_string(scene->Id)] = ButterflySceneManager::RecordJson(scene->LocalData);
    }
    nlohmann::ordered_json record;
    record["Butterflies"] = std::move(scenes);
    return record;
}

// Going through text turns the ordered object into a plain json one, which does not keep insertion
// order; use LocalRecord where key order matters.
nlohmann::json ButterflySyncHelper::GetLocalSyncData() { return nlohmann::json::parse(LocalRecord().dump()); }

void ButterflySyncHelper::OnRetrievalRemoteData(const nlohmann::json* data) {
    // Dropping the earlier download first means a later confirmation cannot load a stale copy.
    // Null data leads to an upload of the local records.
    remoteData.reset();
    if (!data) {
        InsertLocalToDB();
        return;
    }
    remoteData = *data;
}

void ButterflySyncHelper::OnComfirmUseRemoteData() {
    if (remoteData) ButterflySceneManager::Instance()->LoadSyncData(*remoteData);
}

void ButterflySyncHelper::OnComfirmUseLocalData() { InsertLocalToDB(); }

void ButterflySyncHelper::OnFirstUploadToRemote() { InsertLocalToDB(); }

void ButterflySyncHelper::InsertLocalToDB() {
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) sync->InsertTableToDB(moudle(), GetLocalSyncData());
}

}  // namespace lexora

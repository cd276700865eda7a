#include "meta/competition/TourSeasonSyncHelper.h"

#include "meta/competition/TournamentSeasonManager.h"
#include "online/sync/FirebaseSyncManager.h"

namespace lexora {

TourSeasonSyncHelper::TourSeasonSyncHelper() : SyncHelperBase(kModule, VerCode) {}

nlohmann::json TourSeasonSyncHelper::GetLocalSyncData() { return TournamentSeasonManager::Instance()->LocalSyncData(); }

void TourSeasonSyncHelper::OnRetrievalRemoteData(const nlohmann::json* data) {
    remoteData.reset();
    if (!data) {
        InsertLocalToDB();
        return;
    }
    remoteData = *data;
}

void TourSeasonSyncHelper::OnComfirmUseRemoteData() {
    if (remoteData) TournamentSeasonManager::Instance()->LoadSeasonSyncData(*remoteData);
}

void TourSeasonSyncHelper::OnComfirmUseLocalData() { InsertLocalToDB(); }

void TourSeasonSyncHelper::OnFirstUploadToRemote() { InsertLocalToDB(); }

void TourSeasonSyncHelper::InsertLocalToDB() {
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) sync->InsertTableToDB(moudle(), GetLocalSyncData());
}

}  // namespace lexora

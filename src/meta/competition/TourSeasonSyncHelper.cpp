/*
 * Connects the crown seasons to the cloud sync. A retrieved cloud copy waits in remoteData until a
 * side is chosen: the cloud copy then goes to the season manager, while the local choice or a
 * first upload writes the manager's records out.
 */
#include "meta/competition/TourSeasonSyncHelper.h"

#include "meta/competition/TournamentSeasonManager.h"
#include "framework/sync/FirebaseSyncManager.h"

namespace lexora {

TourSeasonSyncHelper::TourSeasonSyncHelper() : SyncHelperBase(kModule, VerCode) {}

nlohmann::json TourSeasonSyncHelper::GetLocalSyncData() { return TournamentSeasonManager::Instance()->LocalSyncData(); }

// Levels inside the crown table (its last row is the highest), points and ids as counts, the four states.
std::vector<CloudRange> TourSeasonSyncHelper::RemoteRanges() const {
    // Without crown rows the highest level is 0, which would leave 0 as the only level in range,
    // so the general count limit stands in.
    const int highest = TournamentSeasonManager::Instance()->GetMaxCrownLevel();
    return {{"Seasons/*/SeasonId", 0, kCloudMaxId},
            {"Seasons/*/CrownLevel", 0, highest > 0 ? highest : kCloudMaxCount},
            {"Seasons/*/CrownPoint", 0, kCloudMaxCount},
            {"Seasons/*/SeasonState", 0, 3}};
}

void TourSeasonSyncHelper::OnRetrievalRemoteData(const nlohmann::json* data) {
    remoteData.reset();
    // With no remote data the local seasons go up at once and nothing is held, so
    // OnComfirmUseRemoteData then does nothing.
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

// The crown seasons' cloud module "TournamentSeasonData": {"Seasons": {"ID_<id>": {"SeasonId",
// "CrownLevel", "CrownPoint", "SeasonState"}}}. Each record change writes its own season at
// "TournamentSeasonData/Seasons/ID_<id>" (the season manager does that); choosing the device writes the
// whole module, choosing the cloud replaces every local season record by the cloud's.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "framework/sync/SyncHelperBase.h"

namespace lexora {

class TourSeasonSyncHelper : public SyncHelperBase {
public:
    static constexpr const char* kModule = "TournamentSeasonData";
    static constexpr int VerCode = 1;

    TourSeasonSyncHelper();

    void OnRetrievalRemoteData(const nlohmann::json* data) override;
    void OnComfirmUseRemoteData() override;
    void OnComfirmUseLocalData() override;
    void OnFirstUploadToRemote() override;
    nlohmann::json GetLocalSyncData() override;
    std::vector<CloudRange> RemoteRanges() const override;

    std::optional<nlohmann::json> remoteData;

private:
    void InsertLocalToDB();
};

}  // namespace lexora

// The achievements' cloud module "AchivimentData":
//   {"Progresses": {"ID_<task>": {"MissionId", "FinishedFlag", "LoginDays", "CompleteTime", "ConditionStr",
//                                 "stage", "CompleteNum", "RewardedNum", "CreateTick", "IsOutDate"}},
//    "MedalOwned": {"ID_<medal>": {"Id", "Count", "Extral", "PickTime"}}}
// The running game writes single records at "AchivimentData/Progresses/ID_<task>" and
// "AchivimentData/MedalOwned/ID_<medal>"; keeping the device's copy writes the whole module; choosing the
// cloud's copy replaces every local progress and medal record by it.
//
// The whole module carries every progress record, running ones too, with their creation time and expiry
// mark, so that a restore brings back running tasks as they were (readers that do not know the two extra
// members ignore them; a copy without them restores as before).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "meta/achievements/AchivimentManager.h"
#include "framework/sync/SyncHelperBase.h"

namespace lexora {

class AchivimentSyncHelper : public SyncHelperBase {
public:
    static constexpr const char* kModule = "AchivimentData";
    static constexpr int VerCode = 1;
    static constexpr const char* KEY_PROGRESSES = "Progresses";
    static constexpr const char* KEY_MEDALOWNED = "MedalOwned";
    static constexpr const char* RelativePathOfProgress = "Progresses/";
    static constexpr const char* RelativePathOfMedal = "MedalOwned/";

    AchivimentSyncHelper();

    void OnRetrievalRemoteData(const nlohmann::json* data) override;
    void OnComfirmUseRemoteData() override;
    void OnComfirmUseLocalData() override;
    void OnFirstUploadToRemote() override;
    nlohmann::json GetLocalSyncData() override;
    std::vector<CloudRange> RemoteRanges() const override;

    // "ID_" + id.
    static std::string FormateId(int id);
    static nlohmann::json ProgressJson(const PlayerAchivimentData& progress);
    static nlohmann::json MedalJson(const MedalOwned& medal);
    // The module's record from its JSON: entries that are no objects are skipped, a member that is
    // missing or of another type keeps its default.
    static AchivimentSyncData FromJson(const nlohmann::json& module);
    // The single-record uploads of the running game (queued only while the sync service runs).
    static void UpdateAchivimentProgressData(int achivimentId, const PlayerAchivimentData& progress);
    static void UpdateMedalOwnedData(const MedalOwned& medal);

    // What the sync choice page shows of the cloud copy: the first positive login-day count of its
    // progress records (0 without one), the number of its medals.
    int GetRemoteLoginDays() const;
    int GetRemoteMedalCount() const;

    // The live helper of the sync service, or none.
    static AchivimentSyncHelper* Current();

    std::optional<AchivimentSyncData> remoteData;

private:
    void InsertLocalToDB();
};

}  // namespace lexora

// The mining event's cloud module "MiningGameData": six members mirroring the event's archive keys. The
// mining code sends each field on its own whenever it changes (one queued single-value write per field;
// the queue keeps only the latest pending value of a field). Choosing the cloud copy writes the six keys
// back, but only once the whole record has been checked: the board must fit its stage's size with every
// candy cell inside the grid, the boxes must be five pairs, the numbers in range. A record that fails is
// refused with one log line and the local state stays.
//
// Readers that disagree on a default, each kept as it is read:
// - "MiningGame_BoardFinishedGuideStep" reads 0 in the manager and here, but 1 on the board page;
// - the snapshot reads the four numbers with 0 where the manager's getters read 1 (stage, lollipops,
//   event id); a downloaded stage of 0 is written as 1.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/sync/SyncHelperBase.h"

namespace lexora {

struct MiningGameSyncData : SyncDataBase {
    static constexpr int VerCode = 1;
    static constexpr const char* KEY_Mining_ActivityID = "Mining_ActivityID";
    static constexpr const char* KEY_Mining_CurrentStage = "Mining_CurrentStage";
    static constexpr const char* KEY_Mining_CurrentActivityLollipopCount = "Mining_CurrentActivityLollipopCount";
    static constexpr const char* KEY_Mining_RewardClaimDetails = "Mining_RewardClaimDetails";
    static constexpr const char* KEY_Mining_LayoutArchive = "Mining_LayoutArchive";
    static constexpr const char* KEY_Mining_ForceGuideFinishedStep = "Mining_ForceGuideFinishedStep";

    int Mining_ActivityID = 1;
    int Mining_CurrentStage = 1;
    int Mining_CurrentActivityLollipopCount = 1;
    std::string Mining_RewardClaimDetails;
    std::string Mining_LayoutArchive;
    int Mining_ForceGuideFinishedStep = 0;

    // The cloud object, members in the order above.
    nlohmann::ordered_json ToJson() const;
    // The record read strictly: a member of the wrong type, a number out of range, boxes that are not
    // five pairs, or a board that does not fit its stage refuse the whole record (the reason in problem).
    // Missing members keep the defaults above.
    static std::optional<MiningGameSyncData> Read(const nlohmann::json& j, std::string* problem);
};

class MiningGameSyncHelper : public SyncHelperBase {
public:
    static constexpr const char* kModule = "MiningGameData";

    MiningGameSyncHelper();

    void OnRetrievalRemoteData(const nlohmann::json* data) override;
    // Writes the checked cloud record into the six archive keys in one transaction; nothing when no
    // record was retrieved or it was refused.
    void OnComfirmUseRemoteData() override;
    void OnComfirmUseLocalData() override;
    void OnFirstUploadToRemote() override;
    nlohmann::json GetLocalSyncData() override;
    // The local snapshot from the archive keys (numbers default 0, texts "").
    static MiningGameSyncData LocalRecord();
    // Applies a cloud record as OnComfirmUseRemoteData does; false (and one log line) when refused.
    static bool Apply(const nlohmann::json& record);

    // One field each, queued for upload as a single value.
    static void UpdateMiningGameSyncData_ActivityID(int id);
    static void UpdateMiningGameSyncData_CurrentStage(int stage);
    static void UpdateMiningGameSyncData_LollipopCount(int count);
    static void UpdateMiningGameSyncData_RewardClaimDetails(const std::string& details);
    static void UpdateMiningGameSyncData_LayoutArchive(const std::string& layoutStr);
    static void UpdateMiningGameSyncData_GuideStep(int step);

    // The downloaded record as it came, kept until the player chooses.
    std::optional<nlohmann::json> remoteData;

private:
    void InsertLocalToDB();
};

}  // namespace lexora

/*
 * Converts achievement progress and owned medals to the JSON of the cloud module and back, and
 * carries them between AchivimentManager and FirebaseSyncManager. Uploads read the manager's lists
 * for the whole module, or take one record handed in, and both forms name a record by the same id
 * key. A download is parsed into remoteData and held there; it reaches the manager only on
 * OnComfirmUseRemoteData, so OnRetrievalRemoteData has to run first. Uploads do nothing when there
 * is no sync manager.
 */
#include "meta/achievements/AchivimentSyncHelper.h"

#include "engine/Debug.h"
#include "framework/sync/FirebaseSyncManager.h"

namespace lexora {

namespace {

// A missing key and a value of the wrong JSON type both give the fallback, so a damaged field
// doesn't throw. For numbers, 3.0 or "3" counts as the wrong type.
template <class T>
T Member(const nlohmann::json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // The branch is chosen at compile time because the string return wouldn't compile for T = int.
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->get<std::string>() : fallback;
    } else {
        return it->is_number_integer() ? it->get<T>() : fallback;
    }
}

}  // namespace

AchivimentSyncHelper::AchivimentSyncHelper() : SyncHelperBase(kModule, VerCode) {}

std::vector<CloudRange> AchivimentSyncHelper::RemoteRanges() const {
    std::vector<CloudRange> ranges = {{"Progresses/*/MissionId", 0, kCloudMaxId},
                                      {"Progresses/*/IsOutDate", 0, 1},
                                      {"MedalOwned/*/Id", 0, kCloudMaxId},
                                      {"MedalOwned/*/Count", 0, kCloudMaxCount}};
    // "stage" is lower case here because ProgressJson writes CurPhase under that key; the paths
    // must follow the written names exactly.
    for (const char* count : {"Progresses/*/LoginDays", "Progresses/*/stage", "Progresses/*/CompleteNum", "Progresses/*/RewardedNum"}) {
        ranges.push_back({count, 0, kCloudMaxCount});
    }
    return ranges;
}

// Id 12 becomes "ID_12". Whole-module and single-record uploads must share this form, or one
// record would end up under two keys.
std::string AchivimentSyncHelper::FormateId(int id) { return "ID_" + std::to_string(id); }

// The key names are a contract with FromJson: a name changed on one side only makes the field read
// back as its fallback.
nlohmann::json AchivimentSyncHelper::ProgressJson(const PlayerAchivimentData& p) {
    return nlohmann::json{{"MissionId", p.AchivimentId},   {"FinishedFlag", p.FinishedFlag},     {"LoginDays", p.LoginDays},
                          {"CompleteTime", p.CompleteTime}, {"ConditionStr", p.ConditionToString()}, {"stage", p.CurPhase},
                          {"CompleteNum", p.CompleteNum},   {"RewardedNum", p.RewardedNum},       {"CreateTick", p.CreateTick},
                          {"IsOutDate", p.IsOutDate}};
}

nlohmann::json AchivimentSyncHelper::MedalJson(const MedalOwned& m) {
    return nlohmann::json{{"Id", m.Id}, {"Count", m.Count}, {"Extral", m.Extral}, {"PickTime", m.PickTime}};
}

// Ids come from the fields inside each record, not from its key. A module that isn't an object
// gives empty data, and a missing section just leaves its list empty.
AchivimentSyncData AchivimentSyncHelper::FromJson(const nlohmann::json& module) {
    AchivimentSyncData data;
    if (!module.is_object()) return data;
    if (auto it = module.find(KEY_PROGRESSES); it != module.end() && it->is_object()) {
        for (const auto& [key, p] : it->items()) {
            if (!p.is_object()) continue;
            AchivimentSyncData::Progress row;
            row.MissionId = Member<int>(p, "MissionId", 0);
            row.FinishedFlag = Member<std::string>(p, "FinishedFlag", "");
            row.LoginDays = Member<int>(p, "LoginDays", 0);
            row.CompleteTime = Member<std::string>(p, "CompleteTime", "");
            row.ConditionStr = Member<std::string>(p, "ConditionStr", "");
            row.Stage = Member<int>(p, "stage", 0);
            row.CompleteNum = Member<int>(p, "CompleteNum", 0);
            row.RewardedNum = Member<int>(p, "RewardedNum", 0);
            row.CreateTick = Member<std::string>(p, "CreateTick", "");
            row.IsOutDate = Member<int>(p, "IsOutDate", 0);
            // Zero is also the fallback of Member, so a missing or non-integer MissionId ends here
            // along with negative ones.
            if (row.MissionId <= 0) {
                engine::Debug::LogWarning("AchivimentSyncHelper: a cloud progress record without a task id is skipped: " + key);
                continue;
            }
            data.progresses.push_back(std::move(row));
        }
    }
    if (auto it = module.find(KEY_MEDALOWNED); it != module.end() && it->is_object()) {
        for (const auto& [key, m] : it->items()) {
            if (!m.is_object()) continue;
            data.medals.emplace_back(Member<int>(m, "Id", 0), Member<int>(m, "Count", 0), Member<std::string>(m, "PickTime", ""),
                                     Member<std::string>(m, "Extral", "-1"));
        }
    }
    return data;
}

// Without a manager both sections are still present, as empty objects.
nlohmann::json AchivimentSyncHelper::GetLocalSyncData() {
    nlohmann::json progresses = nlohmann::json::object();
    nlohmann::json medals = nlohmann::json::object();
    if (AchivimentManager* m = AchivimentManager::CurrentInstance()) {
        for (const auto& [id, row] : m->GetHistoryProgresses()) {
            if (row) progresses[FormateId(row->AchivimentId)] = ProgressJson(*row);
        }
        for (const MedalOwned& medal : m->GetOwnMedals()) medals[FormateId(medal.Id)] = MedalJson(medal);
    }
    return nlohmann::json{{KEY_PROGRESSES, progresses}, {KEY_MEDALOWNED, medals}};
}

// A null pointer means no cloud module. The local copy then takes the same trip through JSON as a
// download, so the getters and a later confirmation find remoteData filled either way.
void AchivimentSyncHelper::OnRetrievalRemoteData(const nlohmann::json* data) {
    remoteData.reset();
    if (!data) {
        // The cloud has no module yet: the local copy becomes the cloud's.
        remoteData = FromJson(GetLocalSyncData());
        InsertLocalToDB();
        return;
    }
    remoteData = FromJson(*data);
}

// Does nothing before a retrieval. Loading restarts the manager, so tasks held by a caller must be
// looked up again by id.
void AchivimentSyncHelper::OnComfirmUseRemoteData() {
    if (remoteData) AchivimentManager::Instance()->LoadAchivimentSyncData(*remoteData);
}

void AchivimentSyncHelper::OnComfirmUseLocalData() { InsertLocalToDB(); }

void AchivimentSyncHelper::OnFirstUploadToRemote() { InsertLocalToDB(); }

void AchivimentSyncHelper::InsertLocalToDB() {
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) sync->InsertTableToDB(moudle(), GetLocalSyncData());
}

// Sends one record instead of the module: task 210 goes to the progress path followed by "ID_210".
void AchivimentSyncHelper::UpdateAchivimentProgressData(int achivimentId, const PlayerAchivimentData& progress) {
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) {
        sync->InsertObjet(kModule, std::string(RelativePathOfProgress) + FormateId(achivimentId), ProgressJson(progress));
    }
}

void AchivimentSyncHelper::UpdateMedalOwnedData(const MedalOwned& medal) {
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) {
        sync->InsertObjet(kModule, std::string(RelativePathOfMedal) + FormateId(medal.Id), MedalJson(medal));
    }
}

// Returns the first positive count, neither the largest nor the sum: records with 0, 7 and 3 give
// 7. The order is that of the JSON keys, which sort as text, so "ID_10" precedes "ID_2".
int AchivimentSyncHelper::GetRemoteLoginDays() const {
    if (!remoteData) return 0;
    for (const auto& p : remoteData->progresses) {
        if (p.LoginDays > 0) return p.LoginDays;
    }
    return 0;
}

// Counts medal records, not medals: two records with Count 5 and 3 give 2.
int AchivimentSyncHelper::GetRemoteMedalCount() const { return remoteData ? static_cast<int>(remoteData->medals.size()) : 0; }

// Null without a sync manager, and also when the helper registered for the module is missing or of
// another type, so callers must test the result.
AchivimentSyncHelper* AchivimentSyncHelper::Current() {
    FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance();
    return sync ? dynamic_cast<AchivimentSyncHelper*>(sync->GetSyncHelper(kModule)) : nullptr;
}

}  // namespace lexora

/*
 * Connects the festival's local data to the cloud sync service through two helpers, one for bingo
 * and one for tasks. A helper keeps the downloaded record in remote_ until a choice is made: the
 * remote one is then applied to the local stores, the local one is queued for upload. Between such
 * exchanges, FestivalTaskSync sends single task fields as they change. The JSON key names tie
 * these paths together, since whole records and field updates address the same keys.
 */
#include "events/festival/FestivalSync.h"

#include "app/core/Log.h"
#include "app/startup/GApplication.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalTaskManager.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "framework/sync/SyncHelper.h"
#include "framework/sync/SyncModuleRegistry.h"

namespace lexora {

namespace {

// A function-local static is built on first use, so a sink can be set without depending on the
// order in which globals start up.
FestivalTaskSync::Sink& TaskSink() {
    static FestivalTaskSync::Sink sink;
    return sink;
}

// A sink that is set replaces the sync service rather than adding to it. With neither of them the
// update is dropped, and the value then reaches the cloud only with a later upload of the record.
void SendTask(const std::string& path, const nlohmann::json& value) {
    if (TaskSink()) {
        TaskSink()(path, value);
        return;
    }
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) {
        sync->UpdateOrAddRecordWithOneString(FestivalTaskSync::kModule, path, value);
    }
}

// LocalRecord and Apply read and write the check-in state under these names; changing the text
// would cut players off from their saved values.
constexpr const char* kTotalRegister = "CheckInRewardTotalRegister";
constexpr const char* kLastCheckIn = "CheckInRewardLastGetTime";

// The bingo module: the downloaded copy is kept as it came; choosing it hands it to the data manager,
// which checks it whole and refuses it (nothing local changes) when it does not read.
class BingoSyncHelper : public SyncHelperBase {
public:
    BingoSyncHelper() : SyncHelperBase(FirebaseRemoteMoudleName::FESTIVAL_BINGO_DATA, 1) {}
    void OnRetrievalRemoteData(const nlohmann::json* data) override {
        // Cleared first, so a refused download cannot leave an earlier copy behind to be applied
        // by the confirmation.
        remote_.reset();
        // Null means there is no cloud record: the local one takes its place and is queued, so
        // choosing the remote record afterwards loads the device's own data.
        if (!data) {
            remote_ = GetLocalSyncData();
            if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) sync->InsertTableToDB(moudle(), *remote_);
            return;
        }
        // Only the outer shape is tested here; the fields are left to LoadSyncData.
        if (!data->is_object()) {
            Log::Error("The cloud bingo record does not read; the local festival stays");
            return;
        }
        remote_ = *data;
    }
    void OnComfirmUseRemoteData() override {
        if (!remote_) {
            engine::Debug::LogWarning("No readable cloud bingo record; the local festival stays");
            return;
        }
        BingoGameDataManager::Instance()->LoadSyncData(*remote_);
    }
    void OnComfirmUseLocalData() override { InsertLocalToDB(); }
    void OnFirstUploadToRemote() override { InsertLocalToDB(); }
    nlohmann::json GetLocalSyncData() override { return BingoLocalSyncData(); }
    // Ids, counts and the boards' kinds (picture sets 1 to 5, sizes up to 5, goal lines by index);
    // -1 marks a board not built yet.
    std::vector<CloudRange> RemoteRanges() const override {
        std::vector<CloudRange> ranges = {{"BingoGameDatas/*/festivalId", 0, kCloudMaxId},
                                          {"BingoGameDatas/*/tempDataId", 0, kCloudMaxId},
                                          {"BingoGameTempDatas/*/Id", 0, kCloudMaxId},
                                          {"BingoGameTempDatas/*/stepLayoutId", -1, kCloudMaxId},
                                          {"BingoGameTempDatas/*/currentStep", -1, kCloudMaxCount},
                                          {"BingoGameTempDatas/*/bingoType", -1, kCloudMaxId},
                                          {"BingoGameTempDatas/*/bingoParam", -1, 4},
                                          {"BingoGameTempDatas/*/cellType", -1, 5},
                                          {"BingoGameTempDatas/*/rewardLevel", -1, kCloudMaxCount},
                                          {"BingoGameTempDatas/*/sizeType", -1, 5},
                                          {"BingoGlobalData/guideStep", 0, kCloudMaxCount}};
        // These four share one range, so the loop appends them to the eleven above, making
        // fifteen.
        for (const char* count : {"BingoGameDatas/*/specialRewardRecord", "BingoGameDatas/*/boardFinishRecord",
                                  "BingoGameDatas/*/totalSpinCount", "BingoGameDatas/*/accomplishLevel"}) {
            ranges.push_back({count, 0, kCloudMaxCount});
        }
        return ranges;
    }

private:
    // The record of every festival's boards can run to megabytes: it is built off the frame and queued
    // when ready.
    void InsertLocalToDB() {
        // The callback may run after this call has returned, so it captures a copy of the module
        // name and not the helper itself. The sync manager is looked up only then, and if it is
        // gone the record is dropped.
        BingoGameDataManager::Instance()->BuildLocalSyncData(GApplication::CurrentInstance(), [module = moudle()](nlohmann::json record) {
            if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) sync->InsertTableToDB(module, std::move(record));
        });
    }
    std::optional<nlohmann::json> remote_;
};

// Keeps the task record in parsed form. Unlike the bingo helper it checks the field types on
// arrival, so remote_ holds either a record that reads or nothing, and confirming with nothing
// held changes nothing.
class FestivalTaskSyncHelper : public SyncHelperBase {
public:
    FestivalTaskSyncHelper() : SyncHelperBase(FirebaseRemoteMoudleName::FESTIVAL_TASK_DATA, FestivalTaskSyncData::VerCode) {}
    void OnRetrievalRemoteData(const nlohmann::json* data) override {
        remote_.reset();
        if (!data) {
            remote_ = FestivalTaskSync::LocalRecord();
            InsertLocalToDB();
            return;
        }
        FestivalTaskSyncData record;
        // On failure remote_ stays empty from the reset above, which is what makes the later
        // confirmation a no-op.
        if (!FromJson(*data, record)) {
            Log::Error("The cloud festival task record does not read; the local tasks stay");
            return;
        }
        remote_ = record;
    }
    void OnComfirmUseRemoteData() override {
        if (remote_) FestivalTaskSync::Apply(*remote_);
    }
    void OnComfirmUseLocalData() override { InsertLocalToDB(); }
    void OnFirstUploadToRemote() override { InsertLocalToDB(); }
    nlohmann::json GetLocalSyncData() override { return ToJson(FestivalTaskSync::LocalRecord()); }
    // The counters, and inside the placements' text their ids and counts.
    std::vector<CloudRange> RemoteRanges() const override {
        // The lower bound of -1 for recordID admits the default of a device that has never stored
        // one.
        std::vector<CloudRange> ranges = {{"recordID", -1, kCloudMaxId},
                                          {"FestivalTaskDatas/~/*/placementId", 0, kCloudMaxId},
                                          {"FestivalTaskDatas/~/*/configTaskId", -1, kCloudMaxId},
                                          {"FestivalTaskDatas/~/*/taskId", -1, kCloudMaxId}};
        for (const char* count : {"totalRegister", "taskGuideStep", "FestivalTaskDatas/~/*/stage", "FestivalTaskDatas/~/*/progress",
                                  "FestivalTaskDatas/~/*/dayCount"}) {
            ranges.push_back({count, 0, kCloudMaxCount});
        }
        return ranges;
    }

private:
    void InsertLocalToDB() {
        // The record is built right here, and only when there is a sync manager to take it.
        if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) sync->InsertTableToDB(moudle(), GetLocalSyncData());
    }
    std::optional<FestivalTaskSyncData> remote_;
};

}  // namespace

// These key names must match those in FromJson and the paths in the field updates below; renaming
// one means changing all three.
nlohmann::json ToJson(const FestivalTaskSyncData& d) {
    return {{"FestivalTaskDatas", d.FestivalTaskDatas},
            {"totalRegister", d.totalRegister},
            {"lastCheckInTime", d.lastCheckInTime},
            {"recordID", d.recordID},
            {"taskGuideStep", d.taskGuideStep}};
}

// Reads into a local copy and assigns it only at the end, so a refused record leaves the caller's
// value untouched. A missing or null key is accepted and keeps its default: an empty object yields
// a record with recordID -1 and zero counters.
bool FromJson(const nlohmann::json& j, FestivalTaskSyncData& d) {
    if (!j.is_object()) return false;
    FestivalTaskSyncData out;
    auto text = [&](const char* key, std::string& v) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        v = it->get<std::string>();
        return true;
    };
    auto number = [&](const char* key, int& v) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return true;
        // A fraction such as 2.5, or a number written as text, refuses the whole record instead of
        // being rounded or converted.
        if (!it->is_number_integer()) return false;
        v = it->get<int>();
        return true;
    };
    if (!text("FestivalTaskDatas", out.FestivalTaskDatas) || !number("totalRegister", out.totalRegister) ||
        !text("lastCheckInTime", out.lastCheckInTime) || !number("recordID", out.recordID) ||
        !number("taskGuideStep", out.taskGuideStep)) {
        return false;
    }
    // A negative counter is raised to zero rather than refusing the record: -3 becomes 0.
    if (out.totalRegister < 0) out.totalRegister = 0;
    d = out;
    return true;
}

// Setting an empty function puts the sync service back in charge, since SendTask tests the sink
// before using it.
void FestivalTaskSync::SetSink(Sink sink) { TaskSink() = std::move(sink); }

// The record id is not passed in but read from the local store, so the caller must save a new id
// before this call or the old one is sent beside the new placements.
void FestivalTaskSync::UpdateBingoTaskSyncData(const std::string& info) {
    SendTask("FestivalTaskDatas", info);
    SendTask("recordID", DataManager::Instance()->GetIntOrPrefs(FestivalTaskManager::kRecordIdKey, -1));
}

void FestivalTaskSync::UpdateBingoCheckInTotalRegister(int totalRegister) { SendTask("totalRegister", totalRegister); }

void FestivalTaskSync::UpdateBingoLastCheckInTime(const std::string& lastCheckInTime) { SendTask("lastCheckInTime", lastCheckInTime); }

void FestivalTaskSync::UpdateBingoTaskGuideStep(int result) { SendTask("taskGuideStep", result); }

FestivalTaskSyncData FestivalTaskSync::LocalRecord() {
    FestivalTaskSyncData d;
    d.totalRegister = DataManager::Instance()->GetIntOrPrefs(kTotalRegister, 0);
    d.lastCheckInTime = DataManager::Instance()->GetStringOrPrefs(kLastCheckIn, "");
    d.FestivalTaskDatas = DataManager::Instance()->GetStringOrPrefs(FestivalTaskManager::kCurrentActiveKey, "");
    d.recordID = DataManager::Instance()->GetIntOrPrefs(FestivalTaskManager::kRecordIdKey, -1);
    DataManager* data = DataManager::Instance();
    // The stored flags are true while a step is still to come, and true is also the default, so a
    // fresh device gives 0. Step one done gives 1, step two alone 2, both 3.
    d.taskGuideStep = (data->GetBool(FestivalTaskManager::kGuideStepOneKey, true) ? 0 : 1) +
                      (data->GetBool(FestivalTaskManager::kGuideStepTwoKey, true) ? 0 : 2);
    return d;
}

// Overwrites the local record id and check-in values with those of the record, while the
// placements and tutorial flags follow the narrower rules below.
void FestivalTaskSync::Apply(const FestivalTaskSyncData& record) {
    // Stored before the placements load, so a field update sent from then on reads the new id.
    DataManager::Instance()->SetInt(FestivalTaskManager::kRecordIdKey, record.recordID);
    // An empty placement text leaves the local tasks in place instead of wiping them.
    if (!record.FestivalTaskDatas.empty()) FestivalTaskManager::Instance()->LoadSyncData(record.FestivalTaskDatas);
    DataManager::Instance()->SetInt(kTotalRegister, record.totalRegister);
    DataManager::Instance()->SetString(kLastCheckIn, record.lastCheckInTime);
    DataManager* data = DataManager::Instance();
    // A finished tutorial step is never turned back on.
    if (record.taskGuideStep & 1) data->SetBool(FestivalTaskManager::kGuideStepOneKey, false);
    // The two bits are tested separately: 2 ends only the second step and leaves the first as the
    // device has it, while 3 ends both. A clear bit changes nothing.
    if (record.taskGuideStep & 2) data->SetBool(FestivalTaskManager::kGuideStepTwoKey, false);
}

// Returns the finished record to the caller directly, whereas the bingo helper's uploads go
// through BuildLocalSyncData and a callback.
nlohmann::json BingoLocalSyncData() { return BingoGameDataManager::Instance()->LocalSyncData(); }

// A new helper comes back with no download held, and the caller owns it; a record received by one
// helper is not seen by another.
std::unique_ptr<SyncHelperBase> MakeBingoSyncHelper() { return std::make_unique<BingoSyncHelper>(); }
std::unique_ptr<SyncHelperBase> MakeFestivalTaskSyncHelper() { return std::make_unique<FestivalTaskSyncHelper>(); }

}  // namespace lexora

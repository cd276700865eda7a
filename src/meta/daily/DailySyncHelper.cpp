/*
 * Carries the daily levels' data between DailyManager and the cloud. Single changes go out as a
 * path and a value, while a whole record is uploaded when the cloud has none or the local archive
 * wins. The manager keeps the last known cloud record, which this helper sets on retrieval and
 * upload and reads back for its text form.
 */
#include "meta/daily/DailySyncHelper.h"

#include <algorithm>

#include "meta/daily/DailyLevelDayLocalData.h"
#include "meta/daily/DailyManager.h"
#include "framework/sync/FirebaseSyncManager.h"

namespace lexora {

// A '/' separates levels in the sync path, so a raw date would split into three; "03/05/2025"
// becomes "03_05_2025".
std::string DailySyncData::DateKey(const std::string& date) {
    std::string key = date;
    std::replace(key.begin(), key.end(), '/', '_');
    return key;
}

// The date keeps its slashes here because it is part of the value, not of the path: level 12
// completed on that day gives "03/05/2025&12&1".
std::string DailySyncData::DayText(const DailyLevelDayLocalData& day) {
    return day.Date + "&" + std::to_string(day.LevelID) + "&" + (day.Completed ? "1" : "0");
}

DailySyncHelper::DailySyncHelper() : SyncHelperBase(DailySyncData::kModule, DailySyncData::VerCode) {}

void DailySyncHelper::UpdateDailyData(const std::string& path, const nlohmann::json& value) {
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) {
        sync->UpdateOrAddRecordWithOneString(DailySyncData::kModule, path, value);
    }
}

void DailySyncHelper::UpdateDailyDayData(const DailyLevelDayLocalData& day) {
    UpdateDailyData(std::string(DailySyncData::KEY_DATES) + "/" + DailySyncData::DateKey(day.Date), DailySyncData::DayText(day));
}

// A null pointer and a value that is not a JSON object both count as no cloud record and lead to
// an upload of the local one.
void DailySyncHelper::OnRetrievalRemoteData(const nlohmann::json* data) {
    if (data && data->is_object()) {
        DailyManager::Instance()->KeepRemoteRecord(data);
        return;
    }
    InsertDB();
}

std::vector<CloudRange> DailySyncHelper::RemoteRanges() const { return {{DailySyncData::KEY_RANDOM_INDEX, 0, kCloudMaxCount}}; }

void DailySyncHelper::OnComfirmUseRemoteData() { DailyManager::Instance()->UseRemoteData(); }

nlohmann::json DailySyncHelper::GetLocalSyncData() { return nlohmann::json::parse(DailyManager::Instance()->LocalRecord().dump()); }

// The record is kept in the manager even without a sync manager; in that case just the upload is
// skipped.
void DailySyncHelper::InsertDB() {
    nlohmann::json record = GetLocalSyncData();
    // The record uploaded is the one the cloud now holds.
    DailyManager::Instance()->KeepRemoteRecord(&record);
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) sync->InsertTableToDB(moudle(), record);
}

// Prefers the kept cloud record and falls back to the local one while none has been kept.
std::string DailySyncHelper::Tostring() {
    const auto& kept = DailyManager::Instance()->RemoteRecord();
    return kept ? kept->dump() : GetLocalSyncData().dump();
}

}  // namespace lexora

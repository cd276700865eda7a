// The daily levels' cloud module "DailyData": the one state row and every dealt day, written field by
// field as they change ("DailyData/PlayDate", "DailyData/Dates/MM_dd_yyyy", ...), uploaded whole when
// the cloud has none or the player keeps this device's archive, and written into the local tables when
// the player takes the cloud's. The sync manager holds the one helper apart from its other modules.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "framework/sync/SyncHelperBase.h"

namespace lexora {

class DailyLevelDayLocalData;

struct DailySyncData : SyncDataBase {
    static constexpr int VerCode = 1;
    static constexpr const char* kModule = "DailyData";
    static constexpr const char* KEY_PLAY_DATA = "PlayDate";
    static constexpr const char* KEY_UNLOCK_DATA = "UnlockDate";
    static constexpr const char* KEY_RANDOM_INDEX = "RandomIndex";
    static constexpr const char* KEY_APPEARED_LEVEL = "AppearedLevel";
    static constexpr const char* KEY_IS_PAY = "IsPay";
    static constexpr const char* KEY_DATES = "Dates";

    // The member name of a day: its date with '/' replaced by '_'.
    static std::string DateKey(const std::string& date);
    // The day's text form "MM/dd/yyyy&levelId&1|0".
    static std::string DayText(const DailyLevelDayLocalData& day);
};

class DailySyncHelper : public SyncHelperBase {
public:
    DailySyncHelper();

    // Queue one value at "DailyData/" + path, and one day at "DailyData/Dates/<MM_dd_yyyy>" (nothing
    // without the sync manager).
    static void UpdateDailyData(const std::string& path, const nlohmann::json& value);
    static void UpdateDailyDayData(const DailyLevelDayLocalData& day);

    // SaveData: keeps the cloud's record, or uploads the local one when the cloud has none.
    void OnRetrievalRemoteData(const nlohmann::json* data) override;
    // UseRemoteData.
    void OnComfirmUseRemoteData() override;
    void OnComfirmUseLocalData() override { InsertDB(); }
    void OnFirstUploadToRemote() override { InsertDB(); }
    nlohmann::json GetLocalSyncData() override;
    std::vector<CloudRange> RemoteRanges() const override;
    // Uploads the whole local record.
    void InsertDB();
    std::string Tostring();
};

}  // namespace lexora

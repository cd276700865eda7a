// The festival's two cloud modules. "FestivalBingoData" holds every festival's bingo record, the boards
// and the global bingo record (the bingo data manager mirrors their fields as they change);
// "FestivalTaskData" holds the task placements, the check-in counters and the task tutorial steps,
// mirrored by the field updates below. A downloaded record is checked whole before the player's choice
// of it changes anything local: a copy that does not read leaves the local festival as it is.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace lexora {

class SyncHelperBase;

struct FestivalTaskSyncData {
    static constexpr int VerCode = 1;
    std::string FestivalTaskDatas;
    int totalRegister = 0;
    std::string lastCheckInTime;
    int recordID = -1;
    int taskGuideStep = 0;
};
nlohmann::json ToJson(const FestivalTaskSyncData& d);
// False when the value is not an object or a key holds the wrong type.
bool FromJson(const nlohmann::json& j, FestivalTaskSyncData& d);

class FestivalTaskSync {
public:
    static constexpr const char* kModule = "FestivalTaskData";
    // Where field updates go (the sync service by default): module path and value.
    using Sink = std::function<void(const std::string& path, const nlohmann::json& value)>;
    static void SetSink(Sink sink);

    static void UpdateBingoTaskSyncData(const std::string& info);
    static void UpdateBingoCheckInTotalRegister(int totalRegister);
    static void UpdateBingoLastCheckInTime(const std::string& lastCheckInTime);
    static void UpdateBingoTaskGuideStep(int result);

    // The local record; the record applied to the local stores.
    static FestivalTaskSyncData LocalRecord();
    static void Apply(const FestivalTaskSyncData& record);
};

// The local "FestivalBingoData" record: every festival record under "FestivalId_<id>", every board by
// its id and the global record.
nlohmann::json BingoLocalSyncData();

std::unique_ptr<SyncHelperBase> MakeBingoSyncHelper();
std::unique_ptr<SyncHelperBase> MakeFestivalTaskSyncHelper();

}  // namespace lexora

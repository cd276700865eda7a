// Archive row of one day that has been dealt a daily level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class DailyLevelDayLocalData : public SyncBase {
    LEXORA_SYNC_RECORD(DailyLevelDayLocalData)
public:
    std::string Date;        // "MM/dd/yyyy"; key
    int32_t LevelID = 0;     // the daily level dealt to this day
    bool Completed = false;  // the day's level has been won

    // A day of the cloud record, "date&levelId&done": none (and logged) when the text is empty or has
    // fewer than three parts; done is "1".
    static std::optional<DailyLevelDayLocalData> Parse(const std::string& pDataString);
};
LEXORA_SYNC_COLUMNS(DailyLevelDayLocalData, SyncColumn::Of(0, "Date", &DailyLevelDayLocalData::Date),
                    SyncColumn::Of(1, "LevelID", &DailyLevelDayLocalData::LevelID),
                    SyncColumn::Of(2, "Completed", &DailyLevelDayLocalData::Completed))

}  // namespace lexora

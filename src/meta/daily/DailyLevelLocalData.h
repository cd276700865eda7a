// Archive row of the daily-level state (one row, ID 0): when the daily levels were unlocked, the day the
// daily button points at, and the level group being dealt. Dates are "MM/dd/yyyy".
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class DailyLevelLocalData : public SyncBase {
    LEXORA_SYNC_RECORD(DailyLevelLocalData)
public:
    int32_t ID = 0;                  // key; always 0
    std::string UnlockDate;          // empty until unlocked
    std::string CurrentPlayDate;
    int32_t LevelRandomIndex = 0;    // the level group being dealt from
    std::string AppearedLevels;      // ids of the current group already dealt, joined by '&'
    bool CurrentLevelIsBuy = false;  // the current play date was bought with coins
};
LEXORA_SYNC_COLUMNS(DailyLevelLocalData, SyncColumn::Of(0, "ID", &DailyLevelLocalData::ID),
                    SyncColumn::Of(1, "UnlockDate", &DailyLevelLocalData::UnlockDate),
                    SyncColumn::Of(2, "CurrentPlayDate", &DailyLevelLocalData::CurrentPlayDate),
                    SyncColumn::Of(3, "LevelRandomIndex", &DailyLevelLocalData::LevelRandomIndex),
                    SyncColumn::Of(4, "AppearedLevels", &DailyLevelLocalData::AppearedLevels),
                    SyncColumn::Of(5, "CurrentLevelIsBuy", &DailyLevelLocalData::CurrentLevelIsBuy))

}  // namespace lexora

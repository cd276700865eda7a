// Archive row of a championship's banked total: the points of its won levels.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class ChampionshipRecord : public SyncBase {
    LEXORA_SYNC_RECORD(ChampionshipRecord)
public:
    int32_t ChampId = 0;  // key
    std::string Flag;     // always ""
    int64_t FinishedLevelTotalScore = 0;
};
LEXORA_SYNC_COLUMNS(ChampionshipRecord, SyncColumn::Of(0, "ChampId", &ChampionshipRecord::ChampId),
                    SyncColumn::Of(1, "Flag", &ChampionshipRecord::Flag),
                    SyncColumn::Of(2, "FinishedLevelTotalScore", &ChampionshipRecord::FinishedLevelTotalScore))

}  // namespace lexora

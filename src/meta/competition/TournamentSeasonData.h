// Archive row of one crown season the player took part in.
#pragma once

#include <cstdint>

#include "data/records/SyncBase.h"

namespace lexora {

class TournamentSeasonData : public SyncBase {
    LEXORA_SYNC_RECORD(TournamentSeasonData)
public:
    int32_t SeasonId = 0;  // key
    int32_t CrownLevel = 0;
    int32_t CrownPoint = 0;   // points collected in the season
    int32_t SeasonState = 0;  // CommingSoon 0, Running 1, End 2, Complete 3
};
LEXORA_SYNC_COLUMNS(TournamentSeasonData, SyncColumn::Of(0, "SeasonId", &TournamentSeasonData::SeasonId),
                    SyncColumn::Of(1, "CrownLevel", &TournamentSeasonData::CrownLevel),
                    SyncColumn::Of(2, "CrownPoint", &TournamentSeasonData::CrownPoint),
                    SyncColumn::Of(3, "SeasonState", &TournamentSeasonData::SeasonState))

}  // namespace lexora

// The crown seasons' configuration rows: the dated seasons (stored order = season order; dates are
// "yyyy-MM-dd HH:mm:ss" in UTC) and the crown levels (rows 0, 1, 2 ... in ascending order, each with
// the points it needs and the cups a completed season at that level gives).
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class SeasonConfig : public SyncBase {
    LEXORA_SYNC_RECORD(SeasonConfig)
public:
    int32_t Id = 0;
    int32_t SeasonName = 0;  // text id
    std::string StartTime;
    std::string EndTime;
    std::string Background;      // under "UI/Seasons/StarLeagueBg/"
    std::string BackgroundIcon;  // under "UI/Seasons/StarLeagueBg/"
    int32_t Status = 0;          // > 0: listed
    std::string CrownThemeId;    // the season's crown art folder
};
LEXORA_SYNC_COLUMNS(SeasonConfig, SyncColumn::Of(0, "Id", &SeasonConfig::Id), SyncColumn::Of(1, "SeasonName", &SeasonConfig::SeasonName),
                    SyncColumn::Of(2, "StartTime", &SeasonConfig::StartTime), SyncColumn::Of(3, "EndTime", &SeasonConfig::EndTime),
                    SyncColumn::Of(4, "Background", &SeasonConfig::Background),
                    SyncColumn::Of(5, "BackgroundIcon", &SeasonConfig::BackgroundIcon),
                    SyncColumn::Of(6, "Status", &SeasonConfig::Status), SyncColumn::Of(7, "CrownThemeId", &SeasonConfig::CrownThemeId))

class CrownConfig : public SyncBase {
    LEXORA_SYNC_RECORD(CrownConfig)
public:
    int32_t Id = 0;
    int32_t CrownLevel = 0;
    int32_t CrownPoint = 0;  // points needed for the level
    int32_t CrownCup = 0;    // cups of a season completed at the level
    std::string CrownIcon;
    std::string CrownSmallIcon;
    std::string ThemeCrownIcon;
    std::string ThemeCrownSmallIcon;
};
LEXORA_SYNC_COLUMNS(CrownConfig, SyncColumn::Of(0, "Id", &CrownConfig::Id), SyncColumn::Of(1, "CrownLevel", &CrownConfig::CrownLevel),
                    SyncColumn::Of(2, "CrownPoint", &CrownConfig::CrownPoint), SyncColumn::Of(3, "CrownCup", &CrownConfig::CrownCup),
                    SyncColumn::Of(4, "CrownIcon", &CrownConfig::CrownIcon),
                    SyncColumn::Of(5, "CrownSmallIcon", &CrownConfig::CrownSmallIcon),
                    SyncColumn::Of(6, "ThemeCrownIcon", &CrownConfig::ThemeCrownIcon),
                    SyncColumn::Of(7, "ThemeCrownSmallIcon", &CrownConfig::ThemeCrownSmallIcon))

}  // namespace lexora

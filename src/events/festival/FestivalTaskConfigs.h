// The festival's task and check-in configuration rows (shared configuration database): the task
// placements with their limits, the task rows each placement offers, and the seven days of the
// check-in. Reward texts are "id,count&id,count".
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class FestivalTaskPlacementConfig : public SyncBase {
    LEXORA_SYNC_RECORD(FestivalTaskPlacementConfig)
public:
    int32_t placementId = 0;
    int32_t stageCount = 0;
    int32_t maxTimes = 0;
    int32_t dailyMax = 0;  // -1: no daily limit (maxTimes applies)
    int32_t cd = 0;
    std::string ToString() const;
};
LEXORA_SYNC_COLUMNS(FestivalTaskPlacementConfig, SyncColumn::Of(0, "placementId", &FestivalTaskPlacementConfig::placementId),
                    SyncColumn::Of(1, "stageCount", &FestivalTaskPlacementConfig::stageCount),
                    SyncColumn::Of(2, "maxTimes", &FestivalTaskPlacementConfig::maxTimes),
                    SyncColumn::Of(3, "dailyMax", &FestivalTaskPlacementConfig::dailyMax),
                    SyncColumn::Of(4, "cd", &FestivalTaskPlacementConfig::cd))

class FestivalTaskConfig : public SyncBase {
    LEXORA_SYNC_RECORD(FestivalTaskConfig)
public:
    int32_t taskId = 0;
    int32_t placeId = 0;
    int32_t taskName = 0;
    int32_t missionType = 0;  // the EventConfig id, equal to the mission id its trigger raises
    std::string missionPara;
    int32_t actCount = 0;        // -1 counts as 1
    int32_t assignStopHour = 0;  // hours the bound activity must still run; -1 a fallback row of placement 4
    int32_t rewardCount = 0;
    // The stage text handed to the task framework: actCount, 1 for -1.
    int32_t Target() const { return actCount < 1 ? 1 : actCount; }
    std::string ToString() const;
};
LEXORA_SYNC_COLUMNS(FestivalTaskConfig, SyncColumn::Of(0, "taskId", &FestivalTaskConfig::taskId),
                    SyncColumn::Of(1, "placeId", &FestivalTaskConfig::placeId),
                    SyncColumn::Of(2, "taskName", &FestivalTaskConfig::taskName),
                    SyncColumn::Of(3, "missionType", &FestivalTaskConfig::missionType),
                    SyncColumn::Of(4, "missionPara", &FestivalTaskConfig::missionPara),
                    SyncColumn::Of(5, "actCount", &FestivalTaskConfig::actCount),
                    SyncColumn::Of(6, "assignStopHour", &FestivalTaskConfig::assignStopHour),
                    SyncColumn::Of(7, "rewardCount", &FestivalTaskConfig::rewardCount))

class Festival7DayLoginRewardConfig : public SyncBase {
    LEXORA_SYNC_RECORD(Festival7DayLoginRewardConfig)
public:
    int32_t id = 0;
    int32_t dayCount = 0;
    std::string reward;
    std::string ToString() const;
};
LEXORA_SYNC_COLUMNS(Festival7DayLoginRewardConfig, SyncColumn::Of(0, "id", &Festival7DayLoginRewardConfig::id),
                    SyncColumn::Of(1, "dayCount", &Festival7DayLoginRewardConfig::dayCount),
                    SyncColumn::Of(2, "reward", &Festival7DayLoginRewardConfig::reward))

}  // namespace lexora

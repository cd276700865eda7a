// Archive row of the prop-consume task (one row, Id 0). An empty FinishTime means no task is running.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class PlayerPropTaskData : public SyncBase {
    LEXORA_SYNC_RECORD(PlayerPropTaskData)
public:
    int32_t Id = 0;                    // key; always 0
    int32_t CurrentStageId = 0;        // the current goal's PropConsumeTaskConfig Id
    int32_t CurrentStageProgress = 0;  // uses counted for the current goal
    std::string StartTime;             // the championship's start, "yyyy/M/dd HH:mm:ss"
    std::string FinishTime;            // the championship's end in milliseconds since 1970-01-01, decimal
    bool CompleteMark = false;
    int32_t ChamID = 0;   // the championship that started the task
    int32_t ChamFly = 0;  // its type
};
LEXORA_SYNC_COLUMNS(PlayerPropTaskData, SyncColumn::Of(0, "Id", &PlayerPropTaskData::Id),
                    SyncColumn::Of(1, "CurrentStageId", &PlayerPropTaskData::CurrentStageId),
                    SyncColumn::Of(2, "CurrentStageProgress", &PlayerPropTaskData::CurrentStageProgress),
                    SyncColumn::Of(3, "StartTime", &PlayerPropTaskData::StartTime),
                    SyncColumn::Of(4, "FinishTime", &PlayerPropTaskData::FinishTime),
                    SyncColumn::Of(5, "CompleteMark", &PlayerPropTaskData::CompleteMark),
                    SyncColumn::Of(6, "ChamID", &PlayerPropTaskData::ChamID),
                    SyncColumn::Of(7, "ChamFly", &PlayerPropTaskData::ChamFly))

}  // namespace lexora

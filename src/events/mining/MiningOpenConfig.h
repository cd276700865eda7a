// The open-configuration rows of the mining event (shared configuration database, table MiningOpenConfig):
// each row is one window, start and end as date-time texts ("yyyy/MM/dd HH:mm:ss"). The feature registers
// its activity kind from them; the activity scheduler reads them through ToActivityRow.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"
#include "framework/activities/ActivityRow.h"
#include "framework/activities/TimeComponent.h"

namespace lexora {

// Mining event: notTrigger as for the butterflies.
class MiningOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MiningOpenConfig)
public:
    static constexpr const char* kIdColumn = "id";
    // The row as the activity scheduler reads it.
    ActivityRow ToActivityRow() const { return {id, id, 0, TimeComponent(startTime, endTime, notTrigger), nullptr}; }

    int32_t id = 0;
    std::string startTime;
    std::string endTime;
    int32_t notTrigger = 0;
};
LEXORA_SYNC_COLUMNS(MiningOpenConfig, SyncColumn::Of(0, "id", &MiningOpenConfig::id),
                    SyncColumn::Of(1, "startTime", &MiningOpenConfig::startTime),
                    SyncColumn::Of(2, "endTime", &MiningOpenConfig::endTime),
                    SyncColumn::Of(3, "notTrigger", &MiningOpenConfig::notTrigger))

}  // namespace lexora

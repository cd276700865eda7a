// The open-configuration rows of the butterfly collection (shared configuration database, table
// ButterflyOpenConfig): each row is one window, start and end as date-time texts ("yyyy/MM/dd HH:mm:ss").
// The feature registers its activity kind from them; the activity scheduler reads them through
// ToActivityRow.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"
#include "framework/activities/ActivityRow.h"
#include "framework/activities/TimeComponent.h"

namespace lexora {

// Butterfly collection: sceneId is the id its close notification carries; notTrigger the seconds
// before the end from which the activity can no longer be joined.
class ButterflyOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ButterflyOpenConfig)
public:
    static constexpr const char* kIdColumn = "id";
    // The row as the activity scheduler reads it.
    ActivityRow ToActivityRow() const { return {id, sceneId, 0, TimeComponent(startTime, endTime, notTrigger), nullptr}; }

    int32_t id = 0;
    std::string startTime;
    std::string endTime;
    int32_t sceneId = 0;
    int32_t notTrigger = 0;
};
LEXORA_SYNC_COLUMNS(ButterflyOpenConfig, SyncColumn::Of(0, "id", &ButterflyOpenConfig::id),
                    SyncColumn::Of(1, "startTime", &ButterflyOpenConfig::startTime),
                    SyncColumn::Of(2, "endTime", &ButterflyOpenConfig::endTime),
                    SyncColumn::Of(3, "sceneId", &ButterflyOpenConfig::sceneId),
                    SyncColumn::Of(4, "notTrigger", &ButterflyOpenConfig::notTrigger))

}  // namespace lexora

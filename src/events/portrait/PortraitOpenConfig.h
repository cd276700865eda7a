// The open-configuration rows of the portrait event (shared configuration database, table
// PortraitOpenConfig): each row is one window, start and end as date-time texts ("yyyy/MM/dd HH:mm:ss").
// The feature registers its activity kind from them; the activity scheduler reads them through
// ToActivityRow.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"
#include "framework/activities/ActivityRow.h"
#include "framework/activities/TimeComponent.h"

namespace lexora {

// Portrait event: sceneId is the album case of the window (0 keeps the event closed); notTrigger the
// seconds before the end from which the window closes for a player who earned no acorn in it.
class PortraitOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(PortraitOpenConfig)
public:
    static constexpr const char* kIdColumn = "id";
    // The row as the activity scheduler reads it.
    ActivityRow ToActivityRow() const { return {id, id, 0, TimeComponent(startTime, endTime, 0), nullptr}; }

    int32_t id = 0;
    std::string startTime;
    std::string endTime;
    int32_t sceneId = 0;
    int32_t notTrigger = 0;
};
LEXORA_SYNC_COLUMNS(PortraitOpenConfig, SyncColumn::Of(0, "id", &PortraitOpenConfig::id),
                    SyncColumn::Of(1, "startTime", &PortraitOpenConfig::startTime),
                    SyncColumn::Of(2, "endTime", &PortraitOpenConfig::endTime),
                    SyncColumn::Of(3, "sceneId", &PortraitOpenConfig::sceneId),
                    SyncColumn::Of(4, "notTrigger", &PortraitOpenConfig::notTrigger))

}  // namespace lexora

// The open-configuration rows of the card collection event (shared configuration database, table
// CollectionEventOpenConfig): each row is one window, start and end as date-time texts ("yyyy/MM/dd
// HH:mm:ss"). The feature registers its activity kind from them; the activity scheduler reads them through
// ToActivityRow.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"
#include "framework/activities/ActivityRow.h"
#include "framework/activities/TimeComponent.h"

namespace lexora {

// Card collection event.
class CollectionEventOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(CollectionEventOpenConfig)
public:
    static constexpr const char* kIdColumn = "Id";
    // The row as the activity scheduler reads it.
    ActivityRow ToActivityRow() const { return {Id, Id, 0, TimeComponent(OpenTime, EndTime, 0), nullptr}; }

    int32_t Id = 0;
    std::string OpenTime;
    std::string EndTime;
    // The themes in play, "1,2,3".
    std::string Theme;
    // The stage rewards: stages joined by "&", items by ";", id and count by ",".
    std::string Reward;
};
LEXORA_SYNC_COLUMNS(CollectionEventOpenConfig, SyncColumn::Of(0, "Id", &CollectionEventOpenConfig::Id),
                    SyncColumn::Of(1, "OpenTime", &CollectionEventOpenConfig::OpenTime),
                    SyncColumn::Of(2, "EndTime", &CollectionEventOpenConfig::EndTime),
                    SyncColumn::Of(3, "Theme", &CollectionEventOpenConfig::Theme),
                    SyncColumn::Of(4, "Reward", &CollectionEventOpenConfig::Reward))

}  // namespace lexora

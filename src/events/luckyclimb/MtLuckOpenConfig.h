// The open-configuration rows of the lucky climb (shared configuration database, table MtLuckOpenConfig):
// each row is one window, start and end as date-time texts ("yyyy/MM/dd HH:mm:ss"). The feature registers
// its activity kind from them; the activity scheduler reads them through ToActivityRow.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"
#include "framework/activities/ActivityRow.h"
#include "framework/activities/TimeComponent.h"

namespace lexora {

// Lucky climb.
class MtLuckOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MtLuckOpenConfig)
public:
    static constexpr const char* kIdColumn = "Id";
    // The row as the activity scheduler reads it.
    ActivityRow ToActivityRow() const { return {Id, Id, 0, TimeComponent(StartTime, EndTime, 0), nullptr}; }

    int32_t Id = 0;
    std::string StartTime;
    std::string EndTime;
    int32_t ThemeId = 0;
    // The portrait case whose portraits the run awards, and the run's title.
    int32_t PortraitId = 0;
    std::string uiTheme;
    int32_t notTrigger = 0;
};
LEXORA_SYNC_COLUMNS(MtLuckOpenConfig, SyncColumn::Of(0, "Id", &MtLuckOpenConfig::Id),
                    SyncColumn::Of(1, "StartTime", &MtLuckOpenConfig::StartTime),
                    SyncColumn::Of(2, "EndTime", &MtLuckOpenConfig::EndTime),
                    SyncColumn::Of(3, "ThemeId", &MtLuckOpenConfig::ThemeId),
                    SyncColumn::Of(4, "PortraitId", &MtLuckOpenConfig::PortraitId),
                    SyncColumn::Of(5, "uiTheme", &MtLuckOpenConfig::uiTheme),
                    SyncColumn::Of(6, "notTrigger", &MtLuckOpenConfig::notTrigger))

}  // namespace lexora

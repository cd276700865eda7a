// The open-configuration rows of the mini battle pass (shared configuration database, table
// MiniBPOpenConfig): each row is one window, start and end as date-time texts ("yyyy/MM/dd HH:mm:ss"). The
// feature registers its activity kind from them; the activity scheduler reads them through ToActivityRow.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"
#include "framework/activities/ActivityRow.h"
#include "framework/activities/TimeComponent.h"

namespace lexora {

// Mini battle pass, one row a pass: its window, its title and collected item (text ids, 0 for the
// defaults), its atlas "Atlas/" + uiTheme, whether it offers the paid track (isPayShow 1) and to which
// segment tags ("1001&1003"; empty or "-1": everyone), its stage row (MiniBPRewardConfig.ID), and
// giftLimitTime, the hours after the end that bound its settling (-1 on a row that is not the last:
// until the next row starts).
class MiniBPOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MiniBPOpenConfig)
public:
    static constexpr const char* kIdColumn = "id";
    // The row as the activity scheduler reads it.
    ActivityRow ToActivityRow() const { return {id, id, giftLimitTime, TimeComponent(startTime, endTime, 0), nullptr}; }

    int32_t id = 0;
    std::string startTime;
    std::string endTime;
    int32_t themeNameId = 0;
    int32_t CollectionNameId = 0;
    std::string uiTheme;
    int32_t isPayShow = 0;
    int32_t RewardType = 0;
    std::string payShowCondition;
    int32_t giftLimitTime = 0;
};
LEXORA_SYNC_COLUMNS(MiniBPOpenConfig, SyncColumn::Of(0, "id", &MiniBPOpenConfig::id),
                    SyncColumn::Of(1, "startTime", &MiniBPOpenConfig::startTime),
                    SyncColumn::Of(2, "endTime", &MiniBPOpenConfig::endTime),
                    SyncColumn::Of(3, "themeNameId", &MiniBPOpenConfig::themeNameId),
                    SyncColumn::Of(4, "CollectionNameId", &MiniBPOpenConfig::CollectionNameId),
                    SyncColumn::Of(5, "uiTheme", &MiniBPOpenConfig::uiTheme),
                    SyncColumn::Of(6, "isPayShow", &MiniBPOpenConfig::isPayShow),
                    SyncColumn::Of(7, "RewardType", &MiniBPOpenConfig::RewardType),
                    SyncColumn::Of(8, "payShowCondition", &MiniBPOpenConfig::payShowCondition),
                    SyncColumn::Of(9, "giftLimitTime", &MiniBPOpenConfig::giftLimitTime))

}  // namespace lexora

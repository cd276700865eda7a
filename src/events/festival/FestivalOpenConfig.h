// The open-configuration rows of the festival (shared configuration database, table FestivalOpenConfig):
// each row is one window, start and end as date-time texts ("yyyy/MM/dd HH:mm:ss"). The feature registers
// its activity kind from them; the activity scheduler reads them through ToActivityRow.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"
#include "framework/activities/ActivityRow.h"
#include "framework/activities/TimeComponent.h"

namespace lexora {

// Festival: stopJoinTime is the seconds before the end from which it can no longer be joined; the
// festival's token item, its coin exchange, its token packs (shop order ids "a,b,c"), its progress-stage
// group and, for bingo, the reward group (param1) and the board order group (param2).
class FestivalOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(FestivalOpenConfig)
public:
    static constexpr const char* kIdColumn = "Id";
    // The row as the activity scheduler reads it.
    ActivityRow ToActivityRow() const { return {Id, Id, 0, TimeComponent(startTime, endTime, stopJoinTime), nullptr}; }

    int32_t Id = 0;
    std::string startTime;
    std::string endTime;
    std::string eventType;  // a FestivalGameType member name: "Bingo"
    int32_t eventTokenId = 0;
    int32_t stopJoinTime = 0;
    int32_t isCoinExchangeToken = 0;
    int32_t dailyMaxTimes = 0;
    int32_t exchangeCoin = 0;
    int32_t exchangeToken = 0;
    std::string productOrderID;
    int32_t progressGroupId = 0;
    std::string param1;
    std::string param2;
};
LEXORA_SYNC_COLUMNS(FestivalOpenConfig, SyncColumn::Of(0, "Id", &FestivalOpenConfig::Id),
                    SyncColumn::Of(1, "startTime", &FestivalOpenConfig::startTime),
                    SyncColumn::Of(2, "endTime", &FestivalOpenConfig::endTime),
                    SyncColumn::Of(3, "eventType", &FestivalOpenConfig::eventType),
                    SyncColumn::Of(4, "eventTokenId", &FestivalOpenConfig::eventTokenId),
                    SyncColumn::Of(5, "stopJoinTime", &FestivalOpenConfig::stopJoinTime),
                    SyncColumn::Of(6, "isCoinExchangeToken", &FestivalOpenConfig::isCoinExchangeToken),
                    SyncColumn::Of(7, "dailyMaxTimes", &FestivalOpenConfig::dailyMaxTimes),
                    SyncColumn::Of(8, "exchangeCoin", &FestivalOpenConfig::exchangeCoin),
                    SyncColumn::Of(9, "exchangeToken", &FestivalOpenConfig::exchangeToken),
                    SyncColumn::Of(10, "productOrderID", &FestivalOpenConfig::productOrderID),
                    SyncColumn::Of(11, "progressGroupId", &FestivalOpenConfig::progressGroupId),
                    SyncColumn::Of(12, "param1", &FestivalOpenConfig::param1),
                    SyncColumn::Of(13, "param2", &FestivalOpenConfig::param2))

}  // namespace lexora

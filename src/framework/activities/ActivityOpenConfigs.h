// The open-configuration rows of the timed activities (shared configuration database): each row is one
// window of its kind, start and end as date-time texts ("yyyy/MM/dd HH:mm:ss"). The activity scheduler
// reads the columns declared here; a kind's feature builds its activity object from the row.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

// Butterfly collection: sceneId is the id its close notification carries; notTrigger the seconds
// before the end from which the activity can no longer be joined.
class ButterflyOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ButterflyOpenConfig)
public:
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

// Festival: stopJoinTime is the seconds before the end from which it can no longer be joined; the
// festival's token item, its coin exchange, its token packs (shop order ids "a,b,c"), its progress-stage
// group and, for bingo, the reward group (param1) and the board order group (param2).
class FestivalOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(FestivalOpenConfig)
public:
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

// Mini battle pass, one row a pass: its window, its title and collected item (text ids, 0 for the
// defaults), its atlas "Atlas/" + uiTheme, whether it offers the paid track (isPayShow 1) and to which
// segment tags ("1001&1003"; empty or "-1": everyone), its stage row (MiniBPRewardConfig.ID), and
// giftLimitTime, the hours after the end that bound its settling (-1 on a row that is not the last:
// until the next row starts).
class MiniBPOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MiniBPOpenConfig)
public:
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

// Mining event: notTrigger as for the butterflies.
class MiningOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MiningOpenConfig)
public:
    int32_t id = 0;
    std::string startTime;
    std::string endTime;
    int32_t notTrigger = 0;
};
LEXORA_SYNC_COLUMNS(MiningOpenConfig, SyncColumn::Of(0, "id", &MiningOpenConfig::id),
                    SyncColumn::Of(1, "startTime", &MiningOpenConfig::startTime),
                    SyncColumn::Of(2, "endTime", &MiningOpenConfig::endTime),
                    SyncColumn::Of(3, "notTrigger", &MiningOpenConfig::notTrigger))

// Portrait event: sceneId is the album case of the window (0 keeps the event closed); notTrigger the
// seconds before the end from which the window closes for a player who earned no acorn in it.
class PortraitOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(PortraitOpenConfig)
public:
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

// Card collection event.
class CollectionEventOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(CollectionEventOpenConfig)
public:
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

// Lucky climb.
class MtLuckOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MtLuckOpenConfig)
public:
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

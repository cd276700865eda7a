// Archive row of one festival's bingo progress (key festivalId). The map and list columns hold JSON; an
// empty text reads as an empty collection.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class BingoGameData : public SyncBase {
    LEXORA_SYNC_RECORD(BingoGameData)
public:
    int32_t festivalId = 0;           // key
    int32_t tempDataId = 0;           // the current board's record: festivalId * 10000 + board number
    std::string tokenHold;            // token item id -> tokens held
    std::string tokenConsume;         // token item id -> tokens spent
    std::string stageRewards;         // progress stages reached, as their thresholds, ascending
    int32_t specialRewardRecord = 1;  // 1 + boards finished since the last special prize
    std::string shopItemBuyRecord;    // shop product id -> purchases in this festival
    int32_t boardFinishRecord = 0;    // boards finished
    int32_t totalSpinCount = 0;       // spins made
    std::string exchangeCount;        // "festival_exchange_" + token id -> exchanges on the last exchange day
    std::string exchangeRecordTime;   // same keys -> date of the last exchange, "MM/dd/yyyy"
    int32_t accomplishLevel = 0;      // word levels completed while the festival was joined
    bool isGetGuideCoin = false;      // the starter tokens have been granted
};
LEXORA_SYNC_COLUMNS(BingoGameData, SyncColumn::Of(0, "festivalId", &BingoGameData::festivalId),
                    SyncColumn::Of(1, "tempDataId", &BingoGameData::tempDataId),
                    SyncColumn::Of(2, "tokenHold", &BingoGameData::tokenHold),
                    SyncColumn::Of(3, "tokenConsume", &BingoGameData::tokenConsume),
                    SyncColumn::Of(4, "stageRewards", &BingoGameData::stageRewards),
                    SyncColumn::Of(5, "specialRewardRecord", &BingoGameData::specialRewardRecord),
                    SyncColumn::Of(6, "shopItemBuyRecord", &BingoGameData::shopItemBuyRecord),
                    SyncColumn::Of(7, "boardFinishRecord", &BingoGameData::boardFinishRecord),
                    SyncColumn::Of(8, "totalSpinCount", &BingoGameData::totalSpinCount),
                    SyncColumn::Of(9, "exchangeCount", &BingoGameData::exchangeCount),
                    SyncColumn::Of(10, "exchangeRecordTime", &BingoGameData::exchangeRecordTime),
                    SyncColumn::Of(11, "accomplishLevel", &BingoGameData::accomplishLevel),
                    SyncColumn::Of(12, "isGetGuideCoin", &BingoGameData::isGetGuideCoin))

}  // namespace lexora

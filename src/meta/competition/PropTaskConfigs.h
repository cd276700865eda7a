// The configuration rows of the championship's prop features: the goals of the prop-consume task (the
// first row by position is the chain's first goal), the prop exchange's offers (the first row with an
// Id above 0 is the regular exchange, rows of other types the end-of-championship offers) and the boxes
// of the solo-reward track (ascending levelCount).
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class PropConsumeTaskConfig : public SyncBase {
    LEXORA_SYNC_RECORD(PropConsumeTaskConfig)
public:
    int32_t Id = 0;
    int32_t propID = 0;      // 10002 board hint, 10003 shuffle, 10011 answer-list hint
    int32_t propNum = 0;     // uses needed
    std::string rewardIDs;   // "&"
    std::string rewardNums;  // "&"
    int32_t taskTime = 0;
    int32_t nextTaskId = 0;  // below 1, or an id without a row: the chain ends
    int32_t taskDesId = 0;
};
LEXORA_SYNC_COLUMNS(PropConsumeTaskConfig, SyncColumn::Of(0, "Id", &PropConsumeTaskConfig::Id),
                    SyncColumn::Of(1, "propID", &PropConsumeTaskConfig::propID),
                    SyncColumn::Of(2, "propNum", &PropConsumeTaskConfig::propNum),
                    SyncColumn::Of(3, "rewardIDs", &PropConsumeTaskConfig::rewardIDs),
                    SyncColumn::Of(4, "rewardNums", &PropConsumeTaskConfig::rewardNums),
                    SyncColumn::Of(5, "taskTime", &PropConsumeTaskConfig::taskTime),
                    SyncColumn::Of(6, "nextTaskId", &PropConsumeTaskConfig::nextTaskId),
                    SyncColumn::Of(7, "taskDesId", &PropConsumeTaskConfig::taskDesId))

class ExchangeConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ExchangeConfig)
public:
    int32_t Id = 0;
    int32_t Type = 0;         // 1: never an end-of-championship offer
    std::string CoinRange;    // "low,high": low <= coins < high
    std::string ExchangeID;   // ","
    std::string Count;        // ","
    int32_t SpendID = 0;      // unread: the price is always coins
    int32_t SpendNum = 0;     // coins of one exchange
    int32_t SelectNum = 0;    // items one exchange gives at most
    int32_t RepeatNum = 0;    // exchanges of one window
    int32_t LimitTime = 0;    // seconds the window stays open
    int32_t StartLevel = 0;   // the player's current level unlocks the exchange
};
LEXORA_SYNC_COLUMNS(ExchangeConfig, SyncColumn::Of(0, "Id", &ExchangeConfig::Id), SyncColumn::Of(1, "Type", &ExchangeConfig::Type),
                    SyncColumn::Of(2, "CoinRange", &ExchangeConfig::CoinRange),
                    SyncColumn::Of(3, "ExchangeID", &ExchangeConfig::ExchangeID), SyncColumn::Of(4, "Count", &ExchangeConfig::Count),
                    SyncColumn::Of(5, "SpendID", &ExchangeConfig::SpendID), SyncColumn::Of(6, "SpendNum", &ExchangeConfig::SpendNum),
                    SyncColumn::Of(7, "SelectNum", &ExchangeConfig::SelectNum),
                    SyncColumn::Of(8, "RepeatNum", &ExchangeConfig::RepeatNum),
                    SyncColumn::Of(9, "LimitTime", &ExchangeConfig::LimitTime),
                    SyncColumn::Of(10, "StartLevel", &ExchangeConfig::StartLevel))

class TournamentSoloRewardsConfig : public SyncBase {
    LEXORA_SYNC_RECORD(TournamentSoloRewardsConfig)
public:
    int32_t Id = 0;            // box number, from 1
    int32_t levelCount = 0;    // score at which the box is reached
    std::string rewardIDs;     // "&"
    std::string rewardCounts;  // "&"
};
LEXORA_SYNC_COLUMNS(TournamentSoloRewardsConfig, SyncColumn::Of(0, "Id", &TournamentSoloRewardsConfig::Id),
                    SyncColumn::Of(1, "levelCount", &TournamentSoloRewardsConfig::levelCount),
                    SyncColumn::Of(2, "rewardIDs", &TournamentSoloRewardsConfig::rewardIDs),
                    SyncColumn::Of(3, "rewardCounts", &TournamentSoloRewardsConfig::rewardCounts))

}  // namespace lexora

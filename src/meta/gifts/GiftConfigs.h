// The configuration rows of the home gifts: the sign-in gift's draw rows (DailyGiftConfig) and the
// return reward's rows (ReturnRewardConfig, read into the plain row the reward-box page takes).
#pragma once

#include <cstdint>
#include <string>

#include "data/records/ReturnRewardConfig.h"
#include "data/records/SyncBase.h"

namespace lexora {

// One item of a sign-in day: `days` 1 to 30, `Rewardtype` 0 in the first cycle and 1 in every later one;
// `Probability` is its weight in the day's draw; `userType` is not read.
class DailyGiftConfig : public SyncBase {
    LEXORA_SYNC_RECORD(DailyGiftConfig)
public:
    int32_t id = 0;
    int32_t prop = 0;
    int32_t number = 0;
    int32_t Probability = 0;
    int32_t days = 0;
    int32_t Rewardtype = 0;
    int32_t userType = 0;
};
LEXORA_SYNC_COLUMNS(DailyGiftConfig, SyncColumn::Of(0, "id", &DailyGiftConfig::id), SyncColumn::Of(1, "prop", &DailyGiftConfig::prop),
                    SyncColumn::Of(2, "number", &DailyGiftConfig::number),
                    SyncColumn::Of(3, "Probability", &DailyGiftConfig::Probability),
                    SyncColumn::Of(4, "days", &DailyGiftConfig::days), SyncColumn::Of(5, "Rewardtype", &DailyGiftConfig::Rewardtype),
                    SyncColumn::Of(6, "userType", &DailyGiftConfig::userType))

namespace gifts {

// The table's row as stored; ToPlain gives the row the reward-box page takes.
class ReturnRewardConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ReturnRewardConfig)
public:
    int32_t Id = 0;
    int32_t level = 0;
    int32_t offlineTime = 0;
    std::string rewardIDs;
    std::string rewardCounts;
    int32_t claimRepeat = 0;

    lexora::ReturnRewardConfig ToPlain() const {
        lexora::ReturnRewardConfig row;
        row.Id = Id;
        row.level = level;
        row.offlineTime = offlineTime;
        row.rewardIDs = rewardIDs;
        row.rewardCounts = rewardCounts;
        row.claimRepeat = claimRepeat != 0;
        return row;
    }
};
LEXORA_SYNC_COLUMNS(ReturnRewardConfig, SyncColumn::Of(0, "Id", &ReturnRewardConfig::Id),
                    SyncColumn::Of(1, "level", &ReturnRewardConfig::level),
                    SyncColumn::Of(2, "offlineTime", &ReturnRewardConfig::offlineTime),
                    SyncColumn::Of(3, "rewardIDs", &ReturnRewardConfig::rewardIDs),
                    SyncColumn::Of(4, "rewardCounts", &ReturnRewardConfig::rewardCounts),
                    SyncColumn::Of(5, "claimRepeat", &ReturnRewardConfig::claimRepeat))

}  // namespace gifts

}  // namespace lexora

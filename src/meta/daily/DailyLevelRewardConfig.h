// Configuration row of one calendar month's daily rewards: the completed-day counts that pay a
// milestone, and the rewards ('&' lists; RewardIDs has one more entry than StarCounts, the last for the
// whole month, normally that month's daily theme), with the item given instead when that theme was
// already owned.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class DailyLevelRewardConfig : public SyncBase {
    LEXORA_SYNC_RECORD(DailyLevelRewardConfig)
public:
    std::string ID;  // month "1" to "12"
    std::string StarCounts;
    std::string RewardIDs;
    std::string RewardCounts;
    int32_t ReplaceProp = 0;
    int32_t ReplaceCount = 0;
};
LEXORA_SYNC_COLUMNS(DailyLevelRewardConfig, SyncColumn::Of(0, "ID", &DailyLevelRewardConfig::ID),
                    SyncColumn::Of(1, "StarCounts", &DailyLevelRewardConfig::StarCounts),
                    SyncColumn::Of(2, "RewardIDs", &DailyLevelRewardConfig::RewardIDs),
                    SyncColumn::Of(3, "RewardCounts", &DailyLevelRewardConfig::RewardCounts),
                    SyncColumn::Of(4, "ReplaceProp", &DailyLevelRewardConfig::ReplaceProp),
                    SyncColumn::Of(5, "ReplaceCount", &DailyLevelRewardConfig::ReplaceCount))

}  // namespace lexora

// A row of the configuration table ATTRewardConfig: the gift for allowing tracking, its item ids and
// their counts each joined by '&'.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class ATTRewardConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ATTRewardConfig)
public:
    int32_t Id = 0;
    std::string RewardIds;
    std::string RewardNums;
};
LEXORA_SYNC_COLUMNS(ATTRewardConfig, SyncColumn::Of(0, "Id", &ATTRewardConfig::Id),
                    SyncColumn::Of(1, "RewardIds", &ATTRewardConfig::RewardIds),
                    SyncColumn::Of(2, "RewardNums", &ATTRewardConfig::RewardNums))

}  // namespace lexora

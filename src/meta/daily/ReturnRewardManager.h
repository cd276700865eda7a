// The return reward for players coming back after a while.
#pragma once

#include <cstdint>
#include <vector>

#include "app/core/Singleton.h"
#include "meta/daily/ReturnRewardConfig.h"

namespace lexora {

class ReturnRewardManager : public Singleton<ReturnRewardManager> {
public:
    void Init() { initialized = true; }
    // The first row whose level is below the current level, whose time away is reached and that is
    // repeatable or not yet received; without one, the leave time restarts now and none is given.
    const ReturnRewardConfig* GetCanReceiveConfig();
    // Records the row as received ("ReceivedReturnRewardIDs", "PlayerLeaveTimestamp").
    void ReceiveReward(const ReturnRewardConfig* row);
    std::vector<ReturnRewardConfig> configs;
    std::vector<int> receivedIds;
    int64_t secondsAway = 0;
    bool initialized = false;
};

}  // namespace lexora

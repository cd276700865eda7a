// A configuration row of the return reward.
#pragma once

#include <string>

namespace lexora {

class ReturnRewardConfig {
public:
    int Id = 0;
    int level = 0;         // the player's current level must be above it
    int offlineTime = 0;   // seconds away the player must reach
    std::string rewardIDs;     // item ids joined by '&'
    std::string rewardCounts;  // the counts, same order
    bool claimRepeat = false;
};

}  // namespace lexora

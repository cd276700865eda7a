// One reward box of the reward-box bar: its place on the bar, the progress that opens it, its prizes and
// whether it was claimed. The owner keeps these; the bar holds references and marks claims.
#pragma once

#include <vector>

#include "data/archive/ArchiveRecords.h"

namespace lexora {

class UIProgressRewardsBoxParam {
public:
    UIProgressRewardsBoxParam() = default;
    UIProgressRewardsBoxParam(int pIndex, int pCondition, std::vector<PropLocalData> pRewards, bool pClaimed)
        : index(pIndex), condition(pCondition), rewards(std::move(pRewards)), claimed(pClaimed) {}

    int index = 0;
    int condition = 0;
    std::vector<PropLocalData> rewards;
    bool claimed = false;
};

}  // namespace lexora

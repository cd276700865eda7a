/*
 * Chooses a reward for a player who was away and records it once received. The choice reads the
 * configured rows, the received ids and the seconds away.
 */
#include "meta/daily/ReturnRewardManager.h"

#include <algorithm>
#include <string>

#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"

namespace lexora {

// Asking has a side effect: when no row fits, the time away drops to zero. The level test is
// strict, so a row of level 10 needs current level 11; without a player the level counts as 0. The
// result points into configs and is valid while that vector is unchanged.
const ReturnRewardConfig* ReturnRewardManager::GetCanReceiveConfig() {
    int current = DataManager::Player ? DataManager::Player->CurrentLevel : 0;
    for (const auto& row : configs) {
        bool received = std::find(receivedIds.begin(), receivedIds.end(), row.Id) != receivedIds.end();
        if (row.level < current && secondsAway >= row.offlineTime && (row.claimRepeat || !received)) return &row;
    }
    DataManager::Instance()->SetString("PlayerLeaveTimestamp", std::to_string(TimeUtils::SevertimeStamp()));
    secondsAway = 0;
    return nullptr;
}

void ReturnRewardManager::ReceiveReward(const ReturnRewardConfig* row) {
    if (!row) return;
    receivedIds.push_back(row->Id);
    std::string joined;
    // Ids are joined in the order received, such as "3&5", with no leading separator.
    for (size_t i = 0; i < receivedIds.size(); ++i) joined += (i ? "&" : "") + std::to_string(receivedIds[i]);
    DataManager::Instance()->SetString("ReceivedReturnRewardIDs", joined);
    DataManager::Instance()->SetString("PlayerLeaveTimestamp", std::to_string(TimeUtils::SevertimeStamp()));
}

}  // namespace lexora

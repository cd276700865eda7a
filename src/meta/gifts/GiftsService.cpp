/*
 * Answers the game's questions about home gifts by passing them to the two managers and wrapping
 * the result as a page parameter. An empty parameter means there is no page to open.
 */
#include "meta/gifts/GiftsService.h"

#include <nlohmann/json.hpp>

#include "meta/gifts/CompensateManager.h"
#include "meta/gifts/ReturnRewardManager.h"

namespace lexora {

// The row's JSON form: the pop-up queue knows the same row queued twice.
void to_json(nlohmann::json& j, const ReturnRewardConfig& row) {
    j = {{"Id", row.Id},
         {"level", row.level},
         {"offlineTime", row.offlineTime},
         {"rewardIDs", row.rewardIDs},
         {"rewardCounts", row.rewardCounts},
         {"claimRepeat", row.claimRepeat}};
}

PageParam GiftsService::GetCanReceiveConfig() {
    ReturnRewardManager* manager = ReturnRewardManager::CurrentInstance();
    // An uninitialised manager has no rows, so asking it would find nothing due and restart the
    // absence, overwriting the stored leave time.
    if (!manager || !manager->IsInit()) return {};
    std::optional<ReturnRewardConfig> row = manager->GetCanReceiveConfig();
    if (!row) return {};
    return PageParam(std::move(*row));
}

PageParam GiftsService::CompensationToGive() {
    CompensateManager* manager = CompensateManager::CurrentInstance();
    if (!manager || !manager->IsNeedGive()) return {};
    // The held cache can be dereferenced here because IsNeedGive is true only when one exists.
    return PageParam(manager->HeldCache()->compensateData);
}

void GiftsReturnRewardRecord::Received(const ReturnRewardConfig& row) {
    if (ReturnRewardManager* manager = ReturnRewardManager::CurrentInstance()) manager->ReceiveReward(row);
}

}  // namespace lexora

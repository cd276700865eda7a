/*
 * Adds to the stored count of free spins, which starts at 0 when absent.
 */
#include "meta/passes/WheelManager.h"

#include "data/archive/DataManager.h"

namespace lexora {

void WheelManager::AddLevelFreeCount(int pCount) {
    auto* data = DataManager::Instance();
    data->SetInt("WheelRemainLevelFreeCount", data->GetInt("WheelRemainLevelFreeCount", 0) + pCount);
}

}  // namespace lexora

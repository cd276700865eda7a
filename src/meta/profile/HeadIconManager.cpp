#include "meta/profile/HeadIconManager.h"

#include <string>

#include "app/core/Log.h"

namespace lexora {

void HeadIconManager::GainHeadIconChip(int pHeadIconID, int pGetChipCount) {
    if (!known.count(pHeadIconID)) {
        Log::Error("HeadIconManager.GetHeadIconChip: ID not found : " + std::to_string(pHeadIconID));
        return;
    }
    chips[pHeadIconID] += pGetChipCount;
}

}  // namespace lexora

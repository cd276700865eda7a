// The head icons.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "app/core/Singleton.h"
#include "events/portrait/PortraitEnterType.h"

namespace lexora {

class HeadIconManager : public Singleton<HeadIconManager> {
public:
    void Init() { initialized = true; }
    void UnlockAvatar(const std::vector<int>& pPortraitIDs, PortraitEnterType enterType) {
        for (int id : pPortraitIDs) owned.insert(id);
    }
    // Adds chips; an unknown id logs "HeadIconManager.GetHeadIconChip: ID not found : " and the id.
    void GainHeadIconChip(int pHeadIconID, int pGetChipCount);
    std::set<int> known;
    std::set<int> owned;
    std::map<int, int> chips;
    bool initialized = false;
};

}  // namespace lexora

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
    // The head icon whose chip id this is; 0 when none.
    int GetHeadIconIDByChipID(int chipId) const {
        auto it = iconOfChip.find(chipId);
        return it == iconOfChip.end() ? 0 : it->second;
    }
    std::set<int> known;
    std::map<int, int> iconOfChip;
    std::set<int> owned;
    std::map<int, int> chips;
    bool initialized = false;
};

}  // namespace lexora

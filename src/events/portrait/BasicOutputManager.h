// The portrait event's in-level collectibles.
#pragma once

#include <map>
#include <vector>

#include "app/core/Singleton.h"

namespace lexora {

class BasicOutputManager : public Singleton<BasicOutputManager> {
public:
    void Init() { initialized = true; }
    // The portrait event is not built yet: it is never open.
    bool IsOpened() const { return false; }
    // Acorns to place for a level: from the level's output counts, the entry at levelWordNum - 1; 0 when
    // there is no row or the index is outside the list.
    int GetBasicOutputCount(int levelNum, int levelWordNum) const {
        auto it = outputCounts.find(levelNum);
        if (it == outputCounts.end() || levelWordNum < 1) return 0;
        size_t index = static_cast<size_t>(levelWordNum - 1);
        if (index + 1 >= it->second.size()) return 0;
        return it->second[index];
    }
    std::map<int, std::vector<int>> outputCounts;
    bool initialized = false;
};

}  // namespace lexora

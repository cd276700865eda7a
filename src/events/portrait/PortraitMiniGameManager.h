// The portrait mini-game of the tile activity.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class PortraitMiniGameManager : public Singleton<PortraitMiniGameManager> {
public:
    void Init() { initialized = true; }
    // 19031 adds jam acorns, 19030 tile acorns.
    void SetRewardAcorn(int propId, int pCount) {
        if (propId == 19031) jamAcorns += pCount;
        if (propId == 19030) tileAcorns += pCount;
    }
    int jamAcorns = 0;
    int tileAcorns = 0;
    bool initialized = false;
};

}  // namespace lexora

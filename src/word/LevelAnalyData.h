// Per-level analytics counters of the level being played.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class LevelAnalyData : public Singleton<LevelAnalyData> {
public:
    void NoMoney() {
        noMoneyTime += 1;
        openShopTime -= 1;
    }
    int noMoneyTime = 0;
    int openShopTime = 0;
};

}  // namespace lexora

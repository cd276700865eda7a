// The lucky wheel.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class WheelManager : public Singleton<WheelManager> {
public:
    void Init() { initialized = true; }
    // Adds free spins earned by levels ("WheelRemainLevelFreeCount" of the archive's key-value table).
    void AddLevelFreeCount(int pCount);
    bool initialized = false;
};

}  // namespace lexora

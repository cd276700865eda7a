// The mining event. Start-up task 18 initialises it.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class MiningGameManager : public MonoSingleton<MiningGameManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
    // The running event's activity id and stage (0 while none runs).
    int activityId = 0;
    int stage = 0;
};

}  // namespace lexora

// The festival tasks.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class FestivalTaskManager : public MonoSingleton<FestivalTaskManager> {
public:
    void Init() { initialized = true; }
    // While the task board is open, re-creates the task of placement 4; called every 5 s.
    void OnTimer() { ++timerTicks; }
    bool initialized = false;
    int timerTicks = 0;
};

}  // namespace lexora

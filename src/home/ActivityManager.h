// The scheduler of the timed activities.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class ActivityManager : public Singleton<ActivityManager> {
public:
    void Init() { initialized = true; }
    // Closes, then opens, the due activities; called every 5 s.
    void OnTimer() { ++timerTicks; }
    bool initialized = false;
    int timerTicks = 0;
};

}  // namespace lexora

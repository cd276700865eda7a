// The leaderboards. Start-up task 51 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class RankListManager : public Singleton<RankListManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora

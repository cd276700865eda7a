// The solo milestones. Start-up task 44 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class TournamentSoloRewardsManager : public Singleton<TournamentSoloRewardsManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora

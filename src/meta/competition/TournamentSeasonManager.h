// The crown seasons.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class TournamentSeasonManager : public MonoSingleton<TournamentSeasonManager> {
public:
    void Init() { initialized = true; }
    // Crown points for the running season; "TournamentSeason: There is no season !!!" without one.
    int DoRewardCrownPoint(int crownPoint, bool isCompensate);
    bool initialized = false;
};

}  // namespace lexora

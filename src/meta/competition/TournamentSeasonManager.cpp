#include "meta/competition/TournamentSeasonManager.h"

#include "app/core/Log.h"

namespace lexora {

int TournamentSeasonManager::DoRewardCrownPoint(int, bool) {
    Log::Error("TournamentSeason: There is no season !!!");
    return 0;
}

}  // namespace lexora

// What the rewarded-video rules ask of features that need not be part of the game: the battle pass's
// daily advert right (absent: no right, so shop videos pay the rule's own coins) and the tile
// activity's prop watch record and reward row (absent: nothing is recorded). The features fill the
// slots from their Register functions.
#pragma once

#include <functional>

#include "app/core/AdAddress.h"

namespace lexora {

struct AdPlacementHooks {
    // --- Battle pass ---
    // The pass still has a daily advert right; the coins one such video pays; the right is used up.
    std::function<bool()> hasAdDailyRight;
    std::function<int()> battlePassVideoCoins;
    std::function<void()> consumeAdDailyRight;

    // --- Tile activity ---
    // A tile-activity video of the placement paid the prop: note its watch time and write the reward row.
    std::function<void(AdAddress placement, int propId)> tileVideoWatched;

    static AdPlacementHooks& Current();
};

}  // namespace lexora

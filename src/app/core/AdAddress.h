// Advert placements: the vocabulary the reward pages and the advert rules share. The advert
// subsystem names the rest; the reward pages' doubling videos and the festival task's video (whose reward
// counts for the tasks' video triggers) use these.
#pragma once

#include <cstdint>

namespace lexora {

enum class AdAddress : int32_t {
    BuyHint = 1,
    BuySpyglass = 2,
    BuyShuffle = 3,
    BuyCoin = 4,
    DailyDouble = 6,
    levelcomplete = 12,
    endlessgift = 13,
    doublewheel = 16,
    solorewards = 17,
    doublebadge = 18,
    FestivalTaskAd = 28,
    ShopFree = 39,
};

}  // namespace lexora

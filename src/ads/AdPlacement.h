// The rewarded-video placements the placement rules and the offer pages use, beyond the ones the core
// shares, and the tile activity's video props.
#pragma once

#include <optional>

#include "app/core/AdAddress.h"
#include "app/items/PropFrom.h"

namespace lexora::adplacement {

constexpr AdAddress Bee{7};
constexpr AdAddress BeeECPM{8};
constexpr AdAddress shuffleAD{9};
constexpr AdAddress hint1AD{10};
constexpr AdAddress hint2AD{11};
constexpr AdAddress beginbee{14};
constexpr AdAddress DailyAdFree{40};

// The prop and the reward origin a tile-activity video pays.
struct TileVideoProp {
    int propId = 0;
    PropFrom origin = PropFrom::Unknown;
};
// None for a placement that is not one of the tile activity's.
std::optional<TileVideoProp> TileVideoPropOf(AdAddress placement);

}  // namespace lexora::adplacement

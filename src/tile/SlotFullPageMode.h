// The kinds of continue and failure pop-ups of the tile activity's games (page "UITileSlotFull").
// layer: plain record
#pragma once

#include <cstdint>

namespace lexora {

enum class SlotFullPageMode : int32_t {
    NormalFailed = 0,
    MajiangFailed = 1,
    Failed = 2,
    GoBack = 3,
    RepeatPlay = 4,
    UseMagnet = 5,
    Tile3D = 6,
    GoBack3D = 7,
    Tile3DTimeup = 8,
    BlockFailed = 9,
    Jam3DFailed = 10,
    PebblixGoBack = 11,
    PebblixUseMagnet = 12,
    PebblixFailed = 13,
    ScrewFailed = 14,
};

}  // namespace lexora

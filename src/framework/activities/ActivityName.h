// The kinds of timed activity the activity scheduler opens: a plain value other folders name it by.
#pragma once

#include <cstdint>
#include <string>

namespace lexora {

// The kinds of timed activity; the member names appear in log texts.
enum class ActivityName : int32_t {
    None = 0,
    Butterfly = 1,
    TileGame = 2,
    Festival = 3,
    MiniBP = 4,
    MiningGame = 5,
    Portrait = 6,
    CollectionEvent = 7,
    MtLuckEvent = 8,
};

// "Butterfly", "TileGame", ...; the number for a value outside the enumeration.
std::string ActivityNameText(ActivityName name);

}  // namespace lexora

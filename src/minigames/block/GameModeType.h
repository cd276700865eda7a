// The four ways to play the block puzzle. The value is stored in the journey level table's `target`
// column and travels with the start and end events of a game.
#pragma once

#include <cstdint>

namespace lexora::block {

enum class GameModeType : int32_t {
    Normal = 0,
    Journey_CollectProp = 1,
    Journey_AchieveScore = 2,
    Journey_EraseCellsCount = 3,
};

}  // namespace lexora::block

// The kind of the level being played, as bits.
#pragma once

#include <cstdint>

namespace lexora {

enum class LevelMode : int32_t { Main = 1, Daily = 2, Master = 4, MainOld = 8 };

}  // namespace lexora

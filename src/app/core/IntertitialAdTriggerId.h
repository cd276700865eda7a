// The occasions on which an interstitial advert may be offered.
#pragma once

#include <cstdint>

namespace lexora {

enum class IntertitialAdTriggerId : int32_t {
    Never = -1,
    All = 0,
    LevelPass = 1,
    EnterLevel = 2,
    Focus = 3,  // the game returns to the foreground
    QuitGame = 4,
    DailyToHomeUI = 5,
    LongTimeNoOperation = 6,
    LevelPass_New = 7,
    EnterLevel_New = 8,
};

}  // namespace lexora

// The occasions on which an interstitial advert may be offered.
#pragma once

#include <cstdint>

namespace lexora {

enum class IntertitialAdTriggerId : int32_t {
    Focus = 3,  // the game returns to the foreground
};

}  // namespace lexora

// Advert placements: the vocabulary the reward pages and the advert rules share. The advert
// subsystem names the rest; the reward page's doubling video uses this one.
#pragma once

#include <cstdint>

namespace lexora {

enum class AdAddress : int32_t {
    levelcomplete = 12,
    doublewheel = 16,
};

}  // namespace lexora

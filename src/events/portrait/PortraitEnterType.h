// How a portrait is entered into the collection.
#pragma once

#include <cstdint>

namespace lexora {

enum class PortraitEnterType : int32_t {
    normal = 0,
};

}  // namespace lexora

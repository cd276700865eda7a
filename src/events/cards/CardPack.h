// One unopened card pack.
#pragma once

#include <cstdint>

namespace lexora {

class CardPack {
public:
    int64_t Id = 0;
    int propId = 0;
    bool opened = false;
};

}  // namespace lexora

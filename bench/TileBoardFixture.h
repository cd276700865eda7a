// Boards of the 2D tile game for the benchmarks.
#pragma once

#include <memory>

#include "tile/engine2d/TileLayoutAsset.h"

namespace lexora::bench {

// A pyramid of 300 tiles on five half-offset floors, every three of one kind.
inline std::shared_ptr<const DataAsset> Board300() {
    auto a = std::make_shared<DataAsset>();
    int n = 0;
    for (int f = 0; f < 5 && n < 300; ++f) {
        for (int j = 0; j < 9 - f && n < 300; ++j) {
            for (int i = 0; i < 11 - f && n < 300; ++i, ++n) a->blocks.push_back({true, f + 2 * j, f + 2 * i, f + 1, (n / 3) % 20});
        }
    }
    a->levels.emplace_back();
    return a;
}

}  // namespace lexora::bench

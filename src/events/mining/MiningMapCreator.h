// Makes the board of one mining stage: the stage's candies hidden at random without overlap (largest
// first, at most 100 drawn places each), or the stage's fixed layout from its configuration row, which
// also stands in when a candy finds no place.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "events/mining/MiningConfigs.h"
#include "events/mining/MiningLayout.h"

namespace lexora {

class MiningMapCreator {
public:
    static constexpr int maxGenerateTime = 100;
    // A uniform integer in [lo, hi], both included.
    using Random = std::function<int(int lo, int hi)>;
    using CandyLookup = std::function<std::shared_ptr<MiningCandyConfig>(int kind)>;

    // From the configuration database; none when the stage has no row.
    static std::optional<MiningLayout> CreateLayout(int stage);
    static std::optional<MiningLayout> CreateDefultLayout(int stage);

    // The same from given rows. A null random draws from a generator seeded from the clock; fellBack
    // tells whether the fixed layout stood in.
    static MiningLayout CreateLayout(const MiningStageConfig& row, const CandyLookup& candies, const Random& random,
                                     bool* fellBack = nullptr);
    static MiningLayout CreateDefultLayout(const MiningStageConfig& row, const CandyLookup& candies);

    // The packaged candy kinds.
    static CandyLookup ConfiguredCandies();
};

}  // namespace lexora

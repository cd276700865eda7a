// The piece generator's place in the game: the next round's three pieces. Until the generator is built
// this stand-in draws them from the random pool with a generator of its own, seeded from the engine's
// random at Init (so a seeded engine gives the same deals) or by Seed.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "minigames/block/PuzzleData.h"

namespace lexora::block {

class PuzzlePoolData;

class PuzzleGeneratorManager {
public:
    static constexpr int kRoundPieces = 3;

    void Init(const PuzzlePoolData* pool);
    void Seed(uint32_t seed) { mRandom.seed(seed); }
    // Three pieces drawn uniformly from the pool; none when the pool is empty.
    std::vector<PuzzlePtr> GetNextRoundPuzzles();

private:
    const PuzzlePoolData* mPool = nullptr;
    std::mt19937 mRandom;
};

}  // namespace lexora::block

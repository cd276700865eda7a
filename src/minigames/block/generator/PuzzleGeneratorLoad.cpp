// The generator's set-up from the game's catalogue and configuration database; kept apart so that the
// generator kernel (tests, benchmarks) builds without the database layer.
#include "engine/Random.h"
#include "minigames/block/PuzzleDataManager.h"
#include "minigames/block/generator/PuzzleGenerator.h"

namespace lexora::block {

void PuzzleGenerator::Init(const PuzzlePoolData* pool) {
    Init(PuzzleDataManager::AllPuzzles(), pool ? pool->UnlockPuzzle : std::vector<PuzzlePtr>{}, LoadBlockGenerateRules());
    mRandom.seed(engine::Random::Generator()());
}

}  // namespace lexora::block

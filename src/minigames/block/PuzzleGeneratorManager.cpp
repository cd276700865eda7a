#include "minigames/block/PuzzleGeneratorManager.h"

#include "engine/Random.h"
#include "minigames/block/PuzzleDataManager.h"

namespace lexora::block {

void PuzzleGeneratorManager::Init(const PuzzlePoolData* pool) {
    mPool = pool;
    mRandom.seed(engine::Random::Generator()());
}

std::vector<PuzzlePtr> PuzzleGeneratorManager::GetNextRoundPuzzles() {
    std::vector<PuzzlePtr> round;
    if (!mPool || mPool->UnlockPuzzle.empty()) return round;
    std::uniform_int_distribution<size_t> pick(0, mPool->UnlockPuzzle.size() - 1);
    for (int i = 0; i < kRoundPieces; ++i) round.push_back(mPool->UnlockPuzzle[pick(mRandom)]);
    return round;
}

}  // namespace lexora::block

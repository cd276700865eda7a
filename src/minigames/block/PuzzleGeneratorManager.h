// The piece generator's place in the game: the next round's three pieces. It forwards to the generator
// (generator/PuzzleGenerator.h), filling each round's input from the game manager: the board, the
// score and streaks, the rebirth record, the mode's target and progress, and the hold slot's piece.
//
// Init (once, from GameManager::Init) builds the generator over the pool and subscribes it to
// E_StartGame; SetPlayingLevel names the tile level a game about to start is played for (none for a
// game that is no tile level). The generator's random source is seeded from the engine's random at
// Init, or by Seed: the same seed and the same moves give the same deals.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "minigames/block/PuzzleData.h"
#include "minigames/block/generator/PuzzleGenerator.h"

namespace lexora::block {

class GameManager;
class PuzzlePoolData;

class PuzzleGeneratorManager {
public:
    static constexpr int kRoundPieces = PuzzleGenerator::kRoundPieces;

    void Init(const PuzzlePoolData* pool);
    void Seed(uint32_t seed) { mGenerator.Seed(seed); }
    void SetPlayingLevel(std::optional<BlockLevelHardness> level) { mGenerator.SetPlayingLevel(std::move(level)); }
    // The round's input as the game stands now (the random source and hardness row are the generator's).
    static GenerateRoundInput RoundInput(const GameManager& game);
    // The generator's three pieces for the game's next round; none before Init or with an empty pool.
    std::vector<PuzzlePtr> GetNextRoundPuzzles(const GameManager& game);

    PuzzleGenerator& Generator() { return mGenerator; }
    // Rounds the generator dealt since Init, and the report of the last.
    int32_t DealtRounds() const { return mDealtRounds; }
    const GenerateRoundReport* LastRound() const { return mDealtRounds > 0 ? &mGenerator.LastRound() : nullptr; }

private:
    PuzzleGenerator mGenerator;
    int32_t mDealtRounds = 0;
};

}  // namespace lexora::block

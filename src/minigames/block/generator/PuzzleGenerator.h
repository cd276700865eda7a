// The piece generator's entry point: the game hands it the state of each round and gets the round's
// three pieces. It owns the generator on the bit-board simulator, the round's seeded random source and
// the tile level's hardness row, read once per game.
//
// Set-up: Init once (the catalogue, the random pool and the rule rows), then per game SetPlayingLevel
// (the tile level being played, or none) before the game starts and OnStartGame on E_StartGame
// (RegisterEvents subscribes it), then GetNextRoundPuzzles for every round the mode deals. The same
// seed and the same rounds give the same pieces.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "app/core/ListenerLifetime.h"
#include "minigames/block/generator/PuzzleGeneratorD.h"

namespace lexora::block {

class PuzzlePoolData;

class PuzzleGenerator : public ListenerLifetime {
public:
    static constexpr int kRoundPieces = 3;

    // The simulators over every shape of the catalogue (in catalogue order), the pool the rounds draw
    // from (every shape that is not alien, in each orientation) and the rule rows of both modes.
    void Init(const std::vector<PuzzlePtr>& catalogue, std::vector<PuzzlePtr> pool, BlockGenerateRules rules);
    // The same from the game: the shape catalogue, the pool's pieces and the rule rows of the
    // configuration database (the packaged ones when those are refused). The source of the random
    // draws is seeded from the engine's random, so a seeded engine gives the same deals.
    void Init(const PuzzlePoolData* pool);
    bool IsInitialized() const { return static_cast<bool>(mCore); }
    void Seed(uint32_t seed) { mRandom.seed(seed); }

    // Subscribes OnStartGame to E_StartGame, once.
    void RegisterEvents();
    // The tile level being played, for the hardness trigger of the games that start from now on;
    // none when the game is not a tile level (the home page's game).
    void SetPlayingLevel(std::optional<BlockLevelHardness> level) { mPlayingLevel = std::move(level); }
    // A new game ends any fill-up series and leaves combo mode; every start goes back to the normal
    // rule rows and caches the playing level's hardness row for the game.
    void OnStartGame(GameModeType mode, bool isNewGame, int32_t level);
    // The hardness row of the running game (cached by OnStartGame).
    const std::optional<BlockLevelHardness>& GameLevel() const { return mGameLevel; }

    // The round's three pieces in slot order (a piece may repeat); none before Init, without a board or
    // with an empty pool. The input's random source and hardness row are the generator's own.
    std::vector<PuzzlePtr> GetNextRoundPuzzles(GenerateRoundInput input);

    PuzzleGeneratorD<BitSim>& Core() { return *mCore; }
    const GenerateRoundReport& LastRound() const { return mCore->LastRound(); }

private:
    std::unique_ptr<PuzzleGeneratorD<BitSim>> mCore;
    std::mt19937 mRandom;
    std::optional<BlockLevelHardness> mPlayingLevel;
    std::optional<BlockLevelHardness> mGameLevel;  // the playing level when the game started
    bool mRegistered = false;
};

}  // namespace lexora::block

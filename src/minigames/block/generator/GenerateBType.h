// The generation types of a round, and the inputs a round is dealt from.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "minigames/block/GameModeType.h"
#include "minigames/block/PuzzleData.h"

namespace lexora::block {

class ChessboardData;

enum class GenerateBType : int32_t {
    Normal = 0,            // refined into heap-up or fill-up before use
    Riddle = 1,            // riddle round, fall-back heap-up
    MustDie = 2,           // must-die round, fall-back cannot-erase
    RiddleDiff = 3,        // riddle round, fall-back heap-up
    CannotErase = 4,       // pieces that fit but complete a line nowhere
    Random = 5,            // three distinct pieces of the pool
    HeapUp = 6,            // pieces that fit but complete no line, sized by the free room
    FillUp = 7,            // the best-scoring placements on the board
    ContinuousFillUp = 8,  // fill-up, one of a series of three rounds
};

const char* GenerateBTypeName(GenerateBType type);

// The tile activity's row of the block level being played, as the hardness trigger reads it; the
// caller reads it once per game.
struct BlockLevelHardness {
    std::vector<float> RewardTime;  // [0]: the threshold of the level target's progress, in percent
};

// What one round is dealt from: the game's state when the round starts.
struct GenerateRoundInput {
    const ChessboardData* board = nullptr;  // the real board (only read)
    int32_t currentScore = 0;
    int32_t round = 0;  // for the debug lines only
    bool isRebirthRound = false;
    int32_t rebirthScore = 0;  // the score at the last rebirth, 0 when none
    int32_t streakTimes = 0;
    int32_t streakMaxTimes = 0;
    GameModeType mode = GameModeType::Normal;
    // The level target: the collect mode's kinds (target and collected so far, one entry per kind),
    // the score mode's target score.
    std::vector<int32_t> collectTarget;
    std::vector<int32_t> collectCurrent;
    int32_t scoreTarget = 0;
    PuzzlePtr heldPiece;  // the hold slot's piece as it was dealt; none when the slot is empty
    // The level being played, when it is a level of the tile activity; none otherwise.
    std::optional<BlockLevelHardness> hardness;
    // Every draw of the round; none: the engine's shared generator.
    std::mt19937* random = nullptr;
};

// Where a slot's piece came from (tests and the benchmark read it).
enum class SlotSource : int32_t { None, Quiet, Erasing, SingleErase, DeadEnd, FillUp, MustDie, Riddle, Random, Pool };

}  // namespace lexora::block

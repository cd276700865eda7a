/*
 * Gathers the state of the running game into one input for the piece generator and counts the
 * rounds that come back with pieces.
 */
#include "minigames/block/PuzzleGeneratorManager.h"

#include "minigames/block/GameManager.h"

namespace lexora::block {

void PuzzleGeneratorManager::Init(const PuzzlePoolData* pool) {
    // A repeated call must stop here, or the generator would be built and subscribed to its events
    // again.
    if (mGenerator.IsInitialized()) return;
    mGenerator.Init(pool);
    mGenerator.RegisterEvents();
}

GenerateRoundInput PuzzleGeneratorManager::RoundInput(const GameManager& game) {
    GenerateRoundInput input;
    input.board = game.Chessboard();
    input.currentScore = game.CurrentScore();
    input.round = game.Round();
    input.isRebirthRound = game.IsRebirthRound();
    input.rebirthScore = game.BaseData().RebirthScore;
    input.streakTimes = game.BaseData().StreakTimes;
    input.streakMaxTimes = game.BaseData().StreakMaxTimes;
    input.mode = game.CurrentGameModeType();
    // The casts pick the fields of the current mode; in a mode that is neither of the two, the
    // targets and progress keep their defaults.
    if (const auto* collect = dynamic_cast<const GameMode_Journey_CollectProp*>(game.CurrentGameMode())) {
        input.collectTarget.assign(collect->Target.begin(), collect->Target.end());
        input.collectCurrent.assign(collect->Current.begin(), collect->Current.end());
    } else if (const auto* score = dynamic_cast<const GameMode_Journey_AchieveScore*>(game.CurrentGameMode())) {
        input.scoreTarget = score->Target;
    }
    if (!game.PuzzleHolder().IsEmpty()) {
        const PuzzleItemData& held = *game.PuzzleHolder().GetPuzzleItemData();
        // The piece as it was dealt takes precedence; the present shape stands in when no original
        // is recorded.
        input.heldPiece = held.OriginalPuzzle() ? held.OriginalPuzzle() : held.GetPuzzleData();
    }
    return input;
}

std::vector<PuzzlePtr> PuzzleGeneratorManager::GetNextRoundPuzzles(const GameManager& game) {
    std::vector<PuzzlePtr> round = mGenerator.GetNextRoundPuzzles(RoundInput(game));
    // An empty deal is not counted, so LastRound stays null until a round has really been dealt.
    if (!round.empty()) ++mDealtRounds;
    return round;
}

}  // namespace lexora::block

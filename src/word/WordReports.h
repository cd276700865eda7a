// The report rows of the word level in play: the pass of a level, a level the board could not lay out
// again, a won level, and a prop consumed outside the prop buttons.
#pragma once

#include <string>

namespace lexora {

class GameController;
class LevelData;

namespace wordreports {

// "LevelPass": the level, the player and what is left, the play time, answers, bonus words, shuffles,
// swipes, shop visits and the three slowest answers.
void PutLevelPass(const GameController& board, const LevelData& level);
// "LevelError": the level and the answers found, when the board could not be laid out again.
void PutLevelError(const LevelData& level);
// "GameSucceed": a new main or endless level won.
void PutGameSucceed(const GameController& board, const LevelData& level);
// "HintConsumeNew" with the consume's kind as text.
void PutPropConsume(const std::string& itemType, int spendCoin);

}  // namespace wordreports
}  // namespace lexora

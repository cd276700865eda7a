// The report rows of the word level in play: the pass of a level, a level the board could not lay out
// again, a won level, a prop consumed, coins spent on a prop, and the analytics events logged once per
// installation.
#pragma once

#include <map>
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
// "CoinConsumeNew": coins spent on something of the type.
void PutCoinConsumeNew(const std::string& type, int price, const std::string& extra);
// Logs the analytics event the first time it is asked for on this installation and answers true;
// later calls log nothing and answer false.
bool LogFirstEvent(const std::string& name, const std::map<std::string, std::string>& parameters = {});
// A point of the first-use funnel ("gh_hint1_use1", ...): an event once per installation.
inline bool FirstReportPoint(const std::string& point) { return LogFirstEvent(point); }

}  // namespace wordreports
}  // namespace lexora

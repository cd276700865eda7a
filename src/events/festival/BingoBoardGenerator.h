// The bingo board generator: draws a board's winning reward level and lays out its reward cells with
// the winner on the goal line, shuffles the layout's path so that the goal line completes on the last
// step, places the golden cell (on the path with the size's chance, never the last step) and picks the
// picture set. Goal lines are numbered 1..N for the rows, N+1..2N for the columns and 2N+1 for the
// diagonal; reward-cell position = goal line - 1.
#pragma once

#include <optional>
#include <vector>

#include "events/festival/BingoConfigs.h"
#include "events/festival/BingoTypes.h"

namespace lexora::BingoBoardGenerator {

// The goal line's kind and parameter; false (None, -1) for a goal outside 1..2N+1.
bool GetBingoInfo(int sizeType, int goal, BingoType& type, int& param);
int GetBingoGoal(int sizeType, BingoType type, int param);
// The first full line of the panel: rows from the top, columns from the left, then the diagonals
// (Cross 0 for the main one, 1 for the other).
bool getBingo(int sizeType, const std::vector<std::vector<int>>& panel, BingoType& type, int& id);

// The rewards of a board: none when the group gives no draw or lacks one of the levels 1..2N+1.
std::optional<BingoRewardData> CreateBingoRewardData(int sizeType, const std::vector<const BingoRewardConfig*>& rows,
                                                     int goalLine, const BingoRandom& rng);
// The path of a board: none for a layout that does not read, a goal line outside 1..2N+1 or an empty
// list of golden-cell candidates.
std::optional<BingoSpinData> CreateBingoSpinData(int sizeType, const BingoStepLayoutConfig& layout, float probability,
                                                 const BingoRandom& rng);

}  // namespace lexora::BingoBoardGenerator

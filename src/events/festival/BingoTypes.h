// The bingo board's in-memory types: a cell position, the goal-line kinds, cell states, a generated
// board before it is saved and one spin's outcome.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/archive/ArchiveRecords.h"

namespace lexora {

// The random source of the generator: an integer in [a, b), a when b <= a.
using BingoRandom = std::function<int(int, int)>;

struct pos {
    int row = 0;
    int column = 0;
    bool Equals(const pos& other) const { return row == other.row && column == other.column; }
    bool operator==(const pos& other) const { return Equals(other); }
};

enum class BingoType : uint8_t { None = 0, Row = 1, Column = 2, Cross = 3 };
enum class BingoSpinCellState : uint8_t { Lock = 0, Unlock = 1, GoldUnlock = 2 };
enum class BingoSpinCellType : uint8_t { Token = 0, Type1 = 1, Type2 = 2, Type3 = 3, Type4 = 4, Type5 = 5 };
enum class BingoCellType : uint8_t { RewardCell = 0, SpinCell = 1 };

const char* BingoTypeName(BingoType type);

struct BingoSpinData {
    std::vector<std::vector<int>> layout;  // (N+1) x (N+1) cell states
    int stepLayoutId = -1;
    std::vector<std::vector<int>> steps;  // [row, column] in visiting order
    int bingoType = -1;
    int bingoParam = -1;
    std::vector<int> specialPos;  // [row, column]; empty when none
    int cellType = -1;
    int sizeType = -1;
};

struct BingoRewardData {
    int rewardLevel = -1;
    std::vector<std::vector<int>> rewardList;  // 2N+1 [level, alternative]
};

struct BingoSpinResultData {
    pos cell;
    std::vector<PropLocalData> finalRewards;
    std::vector<PropLocalData> specialRewards;
    std::vector<PropLocalData> stageRewards;
    bool isFinal = false;
    bool isSpecial = false;
    bool isStageReward = false;
};

}  // namespace lexora

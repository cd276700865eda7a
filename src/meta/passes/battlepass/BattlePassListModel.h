// What the pass page shows, slot by slot: the cumulative level count that unlocks the slot, its flags,
// and the free and paid items (ids as text, counts). Built once per page build from the manager, with
// the paid track's list (and its ownership look-ups) read once.
#pragma once

#include <string>
#include <vector>

namespace lexora {

class BattlePassManager;

struct BattlePassCellModel {
    int Index = 0;
    int ShowLvNum = 0;
    bool IsUnlock = false;
    bool FreeHasClaim = false;
    bool PayHasClaim = false;
    bool HasPay = false;
    std::vector<std::string> FreeItemIdList;
    std::vector<int> FreeItemNumList;
    std::vector<std::string> PayItemIdList;
    std::vector<int> PayItemNumList;
};

struct BattlePassListModel {
    // Empty when a track is missing or the tracks and the season's counts differ in length.
    std::vector<BattlePassCellModel> cells;
    // The sum of the season's counts, and the qualifying levels won since joining.
    int total = 0;
    int done = 0;
    bool consistent = false;

    static BattlePassListModel Build(const BattlePassManager& manager);
    // The progress bar's filled length on a bar of that length: full past the total, empty at 0.
    float FilledLength(float barLength) const;
};

}  // namespace lexora

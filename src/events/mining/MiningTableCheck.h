// The rules the mining tables must keep for every board to be laid out and indexed safely, on plain
// rows, so that the content tool checks the packaged tables with the code the game's generator follows:
// - the stages are the rows 1 to 5 in table order (boxes are paired with rows by position) with board
//   sizes 4 to 8 (the board page's cell origins are fixed per stage);
// - every candy kind a stage names has a MiningCandyConfig row of positive width and height;
// - each fixed layout (DefultLayout) lies inside its board, its candies do not overlap, and its candy
//   kinds are exactly those gemInfo names, as many of each;
// - the box reward reads as "item,count" entries;
// - the stage's plate has one slot per candy of the stage, of its kind.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lexora::mining {

struct CheckStage {
    int id = 0;
    int size = 0;
    std::string gemInfo, chestReward, DefultLayout;
    // The kinds of the slots of the stage's plate template, in order; absent: no plate found.
    bool hasPlate = false;
    std::vector<int> plateSlots;
};

struct CheckTables {
    std::vector<CheckStage> stages;
    std::map<int, std::pair<int, int>> kinds;  // id -> (width, height)
};

std::vector<std::string> CheckMiningTables(const CheckTables& tables);

}  // namespace lexora::mining

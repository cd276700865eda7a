// The add-level stages of a week's level table: alternating runs of normal levels and of add levels
// (the portrait mini-game's extra levels). The map reveals the levels up to the end of the player's
// current run, and the first add run only after its introduction. Plain computations over the rows'
// ids and add flags, so the hub and the tests share them.
//
// The stage lists hold level ids while their callers pass level indexes: they agree only when every
// row's id is its 1-based position, which CheckIdsArePositions reports.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lexora {

struct AddLevelRow {
    int id = 0;
    int isAddLevel = 0;  // 1 an add level, 0 a normal one; other values take part in no run
};

// What the map's visibility depends on besides the rows.
struct AddLevelView {
    bool modelIsOpen = false;      // the week's mode has add levels (constant 33)
    bool special = false;          // add and normal runs interleave
    bool introPending = true;      // the add levels' introduction is still to show
    int curLevelIndex = 1;
};

class TileAddLevelStages {
public:
    // Stage number -> the 1-based positions of its rows: stage 1 the first normal run, stage 2 the add
    // run after it, and so on; a run of add rows at the very start belongs to no stage.
    static std::map<int, std::vector<int>> InitStageLevelDic(const std::vector<AddLevelRow>& rows);
    // Levels before the first add level (all of them without one).
    static int FirstAddLevelInitLength(const std::vector<AddLevelRow>& rows);
    static int NormalLength(const std::vector<AddLevelRow>& rows);
    // Ids of every add level that directly follows a normal one, and of the last level of each add run
    // that follows a normal run.
    static std::vector<int> StageFirst(const std::vector<AddLevelRow>& rows);
    static std::vector<int> StageEnd(const std::vector<AddLevelRow>& rows);
    // The index of the last level of the run that holds maxReach.
    static int CurNormalLength(const std::vector<AddLevelRow>& rows, int maxReach);
    // Whether the map shows the level at index.
    static bool IsCanShowLevel(const std::map<int, std::vector<int>>& stages, int firstLength, const AddLevelView& view,
                               int index);
    // "" when every id is its position; else a line naming the first row that is not.
    static std::string CheckIdsArePositions(const std::vector<AddLevelRow>& rows);
};

}  // namespace lexora

// The rules the portrait tables must keep for the draw and the album to work, on plain rows, so that the
// content tool checks the packaged tables with the same rules the game's manager follows:
// - the fallback cases 7, 16 and 17 exist, and every window's sceneId names a case (or is 0) that lists
//   portraits of the portrait event (kind 1), not only the tile activity's;
// - a case's portraits are ids 100000 + case x 100 + n with an avatar row each, rarity 1 to 12 or -1;
// - the draw stages are the rows Stage 1, 2, ... in table order and the last Range2 reaches the chip
//   rate of every case (its chips / 36, in percent);
// - the acorn table covers every level from 40000 to beyond the first endless id (9000001);
// - the case asset names (PatternType, PopupsId, BackgroundId) are plain names (letters, digits, "_").
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lexora::portrait {

struct CheckCase {
    int id = 0;
    std::string AvatarID, PatternType, PopupsId, BackgroundId;
};

struct CheckAvatar {
    int chipCount = 0;
    int kind = 0;
    int rarity = 0;
};

struct CheckTables {
    std::vector<CheckCase> cases;
    std::map<int, CheckAvatar> avatars;           // headIconId -> row
    std::vector<std::pair<int, int>> rateStages;  // (Stage, Range2) in table order
    std::vector<std::pair<int, int>> outputRanges;  // (LevelNumStart, LevelNumEnd) in table order
    std::vector<int> windowScenes;                // sceneId of every PortraitOpenConfig row
};

std::vector<std::string> CheckPortraitTables(const CheckTables& tables);
// A plain asset name: letters, digits and "_", not empty.
bool IsPlainAssetName(const std::string& name);

}  // namespace lexora::portrait

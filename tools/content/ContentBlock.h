// The block puzzle's content: the journey levels and their starting boards from content/block/levels.txt
// and the week's level table of the tile activity from content/block/settings.txt.
//
//   lexora-content block --content DIR --out DIR --assets DIR
//       writes OUT/db/Static.db/BlockJourneyLevel.csv, OUT/db/Static.db/Tile_LevelConfig_Block.csv and
//       the boards ASSETS/Bundles/Block/Levels/<board>.txt (the game's board text).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lexora::content {

// One row of levels.txt.
struct BlockJourneySource {
    int id = 0;
    int board = 0;
    int mode = 0;
    std::string params;
    int rotations = 0;
    bool holderOff = false;
    std::vector<std::string> grid;  // 8 lines of 8 cells
};

constexpr const char* kBlockLevelsFile = "block/levels.txt";
constexpr const char* kBlockSettingsFile = "block/settings.txt";
constexpr const char* kBlockBoardFolder = "Bundles/Block/Levels";

// The rows of levels.txt by id; false with the reason on a malformed block.
bool ReadBlockJourney(const std::string& contentDir, std::map<int, BlockJourneySource>& rows, std::string& error);
// The board text of a grid; false with the reason for a grid that is not 8 by 8 known cells.
bool BlockBoardText(const std::vector<std::string>& grid, std::string& text, std::string& error);

int BlockCommand(const std::vector<std::string>& args);

}  // namespace lexora::content

// The tile activity's level table of lexora-content: the week's levels of the 2D triple game, made from
// content/tiles/settings.txt with a seed, written as the table file Static.db/Tile_LevelConfig.csv for
// `lexora-content build`.
#pragma once

#include <string>
#include <vector>

namespace lexora::content {

constexpr const char* kTileSettingsFile = "tiles/settings.txt";

// lexora-content tiles --content DIR --out DIR
int TilesCommand(const std::vector<std::string>& args);

// The table file's text for the settings text; false (with the reason) for settings that do not read.
bool TileLevelTable(const std::string& settingsText, std::string& csv, std::string& error);

}  // namespace lexora::content

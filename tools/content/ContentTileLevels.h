// The tile activity's level table (a part of lexora-content tiles): the week's levels of the 2D triple
// game, made from content/tiles/settings.txt with a seed, written as the table file
// Static.db/Tile_LevelConfig.csv of the generated folder for `lexora-content build`.
#pragma once

#include <string>
#include <vector>

namespace lexora::content {

constexpr const char* kTileSettingsFile = "tiles/settings.txt";
// The mahjong week's levels (table Tile_LevelConfig_Majiang), in the same form.
constexpr const char* kTileMajiangSettingsFile = "tiles/settings-majiang.txt";

// Writes GENERATED/db/Static.db/Tile_LevelConfig.csv from CONTENT/tiles/settings.txt (and
// Tile_LevelConfig_Majiang.csv from tiles/settings-majiang.txt when it exists); false (logged) on
// settings that do not read or a file that cannot be written. "icon-number" is one number or a list
// the levels take in turn; "first-board" (optional) names level 1's only board.
bool TileLevelsStep(const std::string& content, const std::string& generated);

// The table file's text for the settings text; false (with the reason) for settings that do not read.
bool TileLevelTable(const std::string& settingsText, std::string& csv, std::string& error);

}  // namespace lexora::content

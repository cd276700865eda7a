// lexora-content pebblix --content DIR --out DIR --assets DIR
//   Makes the Pebblix game's levels and the tile activity's Pebblix week from DIR/pebblix: every level
//   of levels.txt (laid by hand, or dealt seeded over a pyramid of layers) as
//   ASSETS/Bundles/Pebblix/Datas/<name>.txt, and the week of settings.txt into
//   OUT/db/Static.db/Tile_LevelConfig_Pebblix.csv. Each level is read and played to a win by the game's
//   own rules script (content/assets/Bundles/Pebblix/LuaScripts/pebblix/rules.lua.txt) with the search
//   of DIR/pebblix/solve.lua, run headless in a Lua state with only the base, string, table and math
//   libraries; a dealt level that cannot be won is dealt again with the next seed, a laid one is refused.
#pragma once

#include <string>
#include <vector>

namespace lexora::content {

int PebblixCommand(const std::vector<std::string>& args);

}  // namespace lexora::content

// lexora-content tile3d --content DIR --out DIR --assets DIR
//   Makes the 3D tile game's data from DIR/tile3d: a tile template ASSETS/Bundles/Tile3D/Common/<card>.json
//   per card of settings.txt (each card's icon is the drawing DIR/art/UI/Tile3D/Icon/<card>.svg), every board
//   of levels.txt as ASSETS/Bundles/Tile3D/Levels/<board>.json (piles laid over a grid, cards dealt
//   seeded by the board), and the tile activity's 3D week into OUT/db/Static.db/Tile_LevelConfig_3d.csv.
//   It refuses a level that the game's loader would refuse, whose cards do not come in multiples of 3,
//   whose goals cannot be met, a rules-guide board without three tiles of its first card, or a card
//   without its icon.
#pragma once

#include <string>
#include <vector>

namespace lexora::content {

int Tile3dCommand(const std::vector<std::string>& args);

}  // namespace lexora::content

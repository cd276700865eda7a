// lexora-content screw --content DIR --out DIR --assets DIR
//   Makes the screw puzzle's package data from DIR/screw: the board shapes of shapes.txt (each outline
//   split into convex pieces of at most eight vertices) into
//   ASSETS/Bundles/ScrewPackage/BundleResources/Atlas/Shape.json, the colours of settings.txt into
//   .../ScrewGameConfig.json, every layout of levels.txt into .../LevelDatas/<id>.json, and the tile
//   activity's screw week into OUT/db/Static.db/Tile_LevelConfig_Screw.csv. It refuses a layout that
//   breaks the level rules (screw ranges, colour counts, layers, fewer than three screws) or that the
//   rules and the tap resolution cannot play to a win.
#pragma once

#include <string>
#include <vector>

namespace lexora::content {

int ScrewCommand(const std::vector<std::string>& args);

}  // namespace lexora::content

// The jam puzzle's content: the maps drawn in content/jam/maps.txt and the week and level groups of
// content/jam/settings.txt.
//
//   lexora-content jam --content DIR --out DIR --assets DIR
//       writes OUT/db/Static.db/LevelGroup.csv and OUT/db/Static.db/Tile_LevelConfig_Jam3d.csv, each
//       map's template ASSETS/Bundles/Jam3dPackage/BundleResources/Prefabs/Gen/Level_<prefab>.prefab.json
//       and its terrain .../Terrains/Terrain_<prefab>.json. It refuses a map whose figures do not add up
//       to a multiple of 3, a key without a lock of its colour, a pin whose far cell is not walkable,
//       foliage on a walkable cell, a first level without three figures of one colour, and a steps
//       exchange entry that is not two integers.
#pragma once

#include <string>
#include <vector>

namespace lexora::content {

int JamCommand(const std::vector<std::string>& args);

}  // namespace lexora::content

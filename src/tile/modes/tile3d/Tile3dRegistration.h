// The 3D tile game's wiring, called from the composition root: the engine of the tile activity's play
// mode 3 (the scene "Tile", the level start on the board the hub picked), the scene's controller, the
// play page's component, the level pack's download at start-up and the driver's "tile3d" command.
#pragma once

namespace lexora::tile3d {

void RegisterTile3d();

}  // namespace lexora::tile3d

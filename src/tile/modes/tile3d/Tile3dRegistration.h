// The 3D tile game's wiring, called from the composition root: the engine of the tile activity's play
// mode 3 (the scene "Tile", the level start on the board the hub picked), the scene's controller, the
// play page's component, the level pack's download at start-up and the driver's "tile3d" command.
#pragma once

namespace lexora::tile3d {

void RegisterTile3d();
// Puts back what RegisterTile3d set class-wide: the game's level, template and physics sources, the
// install's observer, the scene's pointer listeners and adapter, and the play page's record.
void UnregisterTile3d();

}  // namespace lexora::tile3d

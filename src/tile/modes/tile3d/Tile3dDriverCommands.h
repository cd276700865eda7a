// The automation driver's "tile3d" command.
#pragma once

namespace lexora::tile3d {

void AddTile3dDriverCommands();

}  // namespace lexora::tile3d

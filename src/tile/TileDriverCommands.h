// The automation driver's "tile" command.
#pragma once

namespace lexora {

void AddTileDriverCommands();

}  // namespace lexora

// The screw puzzle's wiring, called from the composition root: the package's resource loader, the play
// page's component, the driver's "screw" command and the engine of the tile activity's play mode 7
// (the scene "Screw", the level start, the host callbacks).
#pragma once

namespace lexora::screw {

void RegisterScrew();

}  // namespace lexora::screw

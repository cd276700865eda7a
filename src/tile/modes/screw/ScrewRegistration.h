// The screw puzzle's wiring, called from the composition root: the package's resource loader, the play
// page's component, the driver's "screw" command and the engine of the tile activity's play mode 7
// (the scene "Screw", the level start, the host callbacks).
#pragma once

namespace lexora::screw {

void RegisterScrew();
// Puts back what RegisterScrew set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterScrew();

}  // namespace lexora::screw

// The jam puzzle's wiring, called from the composition root: the map component of the templates, the
// scene "Jam", the driver's "jam" command and the engine of the tile activity's play mode 5.
#pragma once

namespace lexora::jam {

void RegisterJam();
// Puts back what RegisterJam set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterJam();

}  // namespace lexora::jam

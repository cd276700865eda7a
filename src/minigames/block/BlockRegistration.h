// The block puzzle's wiring, called from the composition root: its page component, the driver's
// "block" command and its engine for the tile activity's play mode 4.
#pragma once

namespace lexora::block {

void RegisterBlock();
// Puts back what RegisterBlock set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterBlock();

}  // namespace lexora::block

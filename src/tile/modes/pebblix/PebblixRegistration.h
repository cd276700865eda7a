// Play mode 6 of the tile activity, the Pebblix game run by the Lua host: its engine in the hub's
// registry (the scene "Pebblix" loaded once a run with its host and callbacks, the level entry, the
// failure pop-up's continue and the leaving), the page "UIPebblixLevel", the script tables of the board
// view and the toast, and the driver's "pebblix" commands.
#pragma once

namespace lexora::pebblix {

void RegisterPebblix();
// Puts back what RegisterPebblix set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterPebblix();

}  // namespace lexora::pebblix

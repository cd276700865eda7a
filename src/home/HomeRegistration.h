// The home feature's part of the game: the top bar, the home page's tutorial positions, the home page a
// returning player enters and the activity scheduler's 5-second check.
#pragma once

namespace lexora {

void RegisterHome();
// Puts back what RegisterHome set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterHome();

}  // namespace lexora

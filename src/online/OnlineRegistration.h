// The online feature's part of the game: the server's start-up configuration and the launch screen's
// notice box.
#pragma once

namespace lexora {

void RegisterOnline();
// Puts back what RegisterOnline set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterOnline();

}  // namespace lexora

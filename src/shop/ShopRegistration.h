#pragma once

namespace lexora {

// The shop's wiring into the core: its store stand-in and receipt verifier, its start-up tasks'
// hooks, and the answers the home page, the play page and the player record ask of it.
void RegisterShop();
// Puts back what RegisterShop set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterShop();

}  // namespace lexora

#pragma once

namespace lexora {

// The shop's wiring into the core: its store stand-in and receipt verifier, its start-up tasks'
// hooks, and the answers the home page, the play page and the player record ask of it.
void RegisterShop();

}  // namespace lexora

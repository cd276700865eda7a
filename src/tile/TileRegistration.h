// The tile activity's wiring: installs its interface (TileApi) and its answers from the
// features it asks, and registers its activity kind, item kinds, page and driver command.
#pragma once

namespace lexora {

void RegisterTile();
// Puts back what RegisterTile set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterTile();
// The start-up task "TileGameManager.Init".
void InitTileActivity();

}  // namespace lexora

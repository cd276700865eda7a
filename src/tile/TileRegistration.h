// The tile activity's part of the game: registers its activity kind, item kinds, page, driver command
// and answers, and wires it to the features it asks and that ask it.
#pragma once

namespace lexora {

void RegisterTile();
// Forgets what RegisterTile registered of the tile activity's own (its ports and registries).
void ForgetTileRegistrations();
// The start-up task "TileGameManager.Init".
void InitTileActivity();

}  // namespace lexora

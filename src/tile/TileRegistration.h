// The tile activity's part of the game: installs its interface (TileApi) and its answers from the
// features it asks, and registers its activity kind, item kinds, page and driver command.
#pragma once

namespace lexora {

void RegisterTile();
// The start-up task "TileGameManager.Init".
void InitTileActivity();

}  // namespace lexora

// The tile boards in the game: the download of the board set at start-up, the scripted tile game's
// asset loader, the board lookup the hub asks (TileBoardApi), and the 2D play page's components.
#pragma once

namespace lexora {

void RegisterTileBoards();
// Puts back what RegisterTileBoards set class-wide: the scripted tile game's asset loader.
void UnregisterTileBoards();

}  // namespace lexora

// The block puzzle's rules objects, for the game manager that owns them.
//
// Set-up, once per process and in this order (listener order on the bus is behaviour):
//   PuzzleDataManager::Init();            // the catalogue from the BlockPool table
//   ... the scoring object, which registers its E_PuzzleItemPlaced listener first ...
//   ChessboardData board;   board.Init(); // drag events; end of drag in the priority slot
//   PuzzlesRootData root(&host);  root.Init();      // items 0, 1, 2
//   PuzzleHolderData holder(&host); holder.Init();  // item 3, then its end-of-drag listener
//   PuzzlePoolData pool;   pool.Init();   // the random pool, after the catalogue
//   ... then the manager's own listeners (E_PuzzleItemPlaced, E_PuzzleItemHolded, E_PuzzleItemEndDrag)
// where `host` is the manager's PuzzleHost (its board, rotate mode and game mode).
//
// A turn: the piece views raise E_PuzzleItemBeginDrag, E_PuzzleItemDrag (after setting the piece's
// DragInfo.PositionInChessboard) and E_PuzzleItemEndDrag; the board places the piece, erases and raises
// E_PuzzleItemPlaced before the hold slot and the manager see the end of the drag. The bomb prop is
// board.EraseAll(). A saved game stores board.Serialize(), root.Serialize() and holder.Serialize() and
// reads them back with the Deserialize of each (damaged texts are logged and read up to the damage).
#pragma once

#include "minigames/block/ChessboardData.h"
#include "minigames/block/PuzzleDataManager.h"
#include "minigames/block/PuzzleHolderData.h"
#include "minigames/block/PuzzleHost.h"
#include "minigames/block/PuzzlesRootData.h"

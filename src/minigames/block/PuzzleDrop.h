// A drop of an offered piece onto the board as a piece view raises it: the start of the drag, a move
// from the tray (off the board) onto the position of the piece's top-left corner, and the end of the
// drag with what the board found there. The plain page's taps, the tests and the benchmarks use it.
#pragma once

#include "app/core/EventDispatcher.h"
#include "minigames/block/ChessboardData.h"
#include "minigames/block/PuzzleItemData.h"

namespace lexora::block {

// True when the piece fitted there (and was placed).
inline bool DropPuzzle(PuzzleItemData& item, Vector2Int position) {
    auto* pointer = static_cast<engine::PointerEventData*>(nullptr);
    EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemBeginDrag>(&item);
    item.DragInfo.SetChessboardPosition(ChessboardData::OUTSIDE_POSITION);
    EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemDrag>(pointer, &item);
    item.DragInfo.SetChessboardPosition(position);
    EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemDrag>(pointer, &item);
    const bool fits = item.DragInfo.CanPlace;
    EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemEndDrag>(pointer, &item, fits, false);
    return fits;
}

}  // namespace lexora::block

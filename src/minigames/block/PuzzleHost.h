// What the offered pieces and the hold slot ask of the block game that owns them: its board (where a
// piece fits), whether the rotate mode is on, and the mode being played. The block game manager
// implements it; a test answers with a small fake.
#pragma once

#include "minigames/block/GameModeType.h"

namespace lexora::block {

class ChessboardData;

class PuzzleHost {
public:
    virtual ~PuzzleHost() = default;
    // The live board, or nullptr before it exists (pieces then skip their fit checks).
    virtual const ChessboardData* Chessboard() const = 0;
    // Placements may use turned forms of the offered pieces.
    virtual bool RotateMode() const = 0;
    // In Journey_EraseCellsCount every dealt piece takes the board's current colour.
    virtual GameModeType CurrentGameModeType() const = 0;
};

}  // namespace lexora::block

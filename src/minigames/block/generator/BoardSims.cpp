/*
 * Answers the generator's questions on a board of cells, scanning the catalogue for a shape and
 * handing placement, line clearing and scoring to the simulated board. Place and MaxPlace3x3Count
 * change that board: the first returns what Restore needs to take the piece back, the second
 * leaves its squares there until the next Load.
 */
#include "minigames/block/generator/BoardSims.h"

namespace lexora::block {

namespace {
constexpr int64_t kSquareUniqueId = 180;
}

CellSim::CellSim(const std::vector<PuzzlePtr>& catalogue) : mCatalogue(catalogue) {}

bool CellSim::FitsId(int64_t uniqueId) const {
    for (const PuzzlePtr& shape : mCatalogue) {
        if (shape && shape->UniqueID == uniqueId) return Fits(*shape);
    }
    return false;
}

// The undo record points at shape instead of copying it, so the piece must outlive the record.
// Without erase its lines stay empty.
CellSim::Undo CellSim::Place(const PuzzleData& shape, Pos pos, bool erase, LineScope scope) {
    Undo undo{&shape, pos, {}};
    if (!erase) {
        mBoard.FillPuzzle(pos, shape);
    } else if (scope == LineScope::PieceBox) {
        undo.lines = mBoard.PlacePuzzle(pos, shape);
    } else {
        undo.lines = mBoard.PlacePuzzleWholeBoard(pos, shape);
    }
    return undo;
}

// Greedy, not optimal: an empty 8 by 8 board takes squares at x and y of 0 and 3, which gives 4. A
// catalogue without the square gives 0.
int CellSim::MaxPlace3x3Count() {
    const PuzzleData* square = nullptr;
    for (const PuzzlePtr& shape : mCatalogue) {
        if (shape && shape->UniqueID == kSquareUniqueId) square = shape.get();
    }
    if (!square) return 0;
    int placed = 0;
    for (int y = 0; y + square->Height <= ChessboardData::CHESSBOARD_SIZE; ++y) {
        for (int x = 0; x + square->Width <= ChessboardData::CHESSBOARD_SIZE; ++x) {
            if (mBoard.FillPuzzle({x, y}, *square)) ++placed;
        }
    }
    return placed;
}

std::optional<FillPick<CellSim::Pos>> CellSim::BestFill(const std::vector<int64_t>& uniqueIds, const WeightParam& weights) {
    const std::vector<CellFillInfo> infos = GetFillInfoCells(mBoard, mCatalogue, uniqueIds, weights, SimulateData::kNewTransitionsUser);
    if (infos.empty()) return std::nullopt;
    const CellFillInfo& first = infos.front();
    return FillPick<Pos>{first.score, first.shape->UniqueID, first.position, first.position};
}

}  // namespace lexora::block

// The cell-board simulator: a second board of cell objects on which pieces are tried and taken back
// exactly; it never follows the player's drags. Beside it, the fill-up scoring ported cell by cell
// (board measures on 64 flags, the per-cell best placement and its sort). Together they are the plain
// reference the bit-board simulator is checked against; the generator itself runs on the bit board.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "minigames/block/ChessboardData.h"
#include "minigames/block/generator/SimulateData.h"

namespace lexora::block {

class SimulateChessboardData : public ChessboardData {
public:
    using Lines = std::pair<std::vector<int>, std::vector<int>>;  // erased rows, erased columns

    void RegisterEvents() override {}

    // Every cell takes the state of the same cell of the board.
    void CopyChessboardData(const ChessboardData& board);
    // Every cell Filled where the grid ([x][y]) holds 1, else Empty.
    void CopyChessboardData(const std::array<std::array<int, CHESSBOARD_SIZE>, CHESSBOARD_SIZE>& grid);

    // Fills the shape's cells at (x, y), then empties the completed rows and columns of its box (both
    // found before anything is cleared) and returns them; two empty lists (logged) when it does not fit.
    Lines PlacePuzzle(Vector2Int position, const PuzzleData& shape);
    // The same judging all 8 rows and columns.
    Lines PlacePuzzleWholeBoard(Vector2Int position, const PuzzleData& shape);
    // Fills the shape's cells at (x, y) and erases nothing; false when it does not fit.
    bool FillPuzzle(Vector2Int position, const PuzzleData& shape);
    // Takes back a PlacePuzzle: the erased rows, then columns, Filled again, then RemovePuzzle.
    void UndoPlacePuzzle(Vector2Int position, const PuzzleData& shape, const Lines& lines);
    void SetHorizontalLinesState(const std::vector<int>& rows, CellState state);
    void SetVerticalLinesState(const std::vector<int>& columns, CellState state);
    // Empties the shape's cells at (x, y); at the first that is not filled logs the error and stops.
    void RemovePuzzle(Vector2Int position, const PuzzleData& shape);

    // The shapes that fit somewhere, and those that do not, each in the list's order.
    std::pair<std::vector<PuzzlePtr>, std::vector<PuzzlePtr>> ClassifyPuzzles(const std::vector<PuzzlePtr>& shapes) const;
    // Positions row by row (y outer, x inner).
    std::vector<Vector2Int> GetCanPlacePositions(const PuzzleData& shape) const;
    std::vector<Vector2Int> GetCanErasePositions(const PuzzleData& shape) const;
    bool PuzzleCanErase(int x, int y, const PuzzleData& shape) const { return PuzzleCanEraseCount(x, y, shape, false) > 0; }
    // Rows H and columns V of the shape's box completed by a placement at (x, y): one-way max(H, V),
    // else H + V; 0 where it does not fit. The board is left as it was.
    int PuzzleCanEraseCount(int x, int y, const PuzzleData& shape, bool pIsOneWay) const;
    // Rows plus columns of the whole board completed by a placement at (x, y); 0 where it does not fit.
    int PuzzleCanEraseCountWholeBoard(int x, int y, const PuzzleData& shape) const;
    int PuzzleCanEraseMaxCount(const PuzzleData& shape, bool pIsOneWay) const;
    std::vector<std::pair<PuzzlePtr, int>> GetPuzzlesMaxEraseCount(const std::vector<PuzzlePtr>& shapes, bool pIsOneWay) const;

    // The filled flags, index x + 8 * y.
    std::array<bool, CELLS_TOTAL_COUNT> Flags() const;
    uint64_t Bits() const;

private:
    // Fills the cells (counted), true when the shape fits.
    bool FillCells(Vector2Int position, const PuzzleData& shape);
    void EraseLines(const Lines& lines, int area);
};

// The board measures of the fill-up scoring on 64 filled flags (index x + 8 * y), cell by cell.
namespace cellmeasures {
using Flags = std::array<bool, 64>;
int GetHoleCount(const Flags& fill);
int GetUCount(const Flags& fill);
int RowTransitions(const Flags& fill);
int ColumnTransitions(const Flags& fill);
int RowTransitionsOld(const Flags& fill);
int ColumnTransitionsOld(const Flags& fill);
int GetCanErase(const Flags& fill);
float Score(const Flags& fill, const WeightParam& weights, int userId);
}  // namespace cellmeasures

// The fill-up scoring on a cell board: every free placement of the listed shapes (blocks in the order
// of `blocks`, positions row by row), the best per top-left cell with the earlier block kept on equal
// scores, sorted by score, then row, then column. Returns (score, shape, position).
struct CellFillInfo {
    float score = 0;
    PuzzlePtr shape;
    Vector2Int position;
};
std::vector<CellFillInfo> GetFillInfoCells(const SimulateChessboardData& board, const std::vector<PuzzlePtr>& blocks,
                                           const std::vector<int64_t>& uniqueIds, const WeightParam& weights, int userId);

}  // namespace lexora::block

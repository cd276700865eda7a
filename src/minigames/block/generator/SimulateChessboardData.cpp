/*
 * Plays block placements out on a copied 8 by 8 board and scores the results. A board is loaded by
 * one of the copy methods, a placement fills cells and empties the completed lines, and undo
 * reverses this from the returned lines. A running count of filled cells is adjusted at each of
 * these steps rather than recounted, so a new way of changing cells must adjust it too. The erase
 * queries write a trial piece into the cells and take it out again. The scoring at the end works
 * on a flat array of flags and leaves the board as it is.
 */
#include "minigames/block/generator/SimulateChessboardData.h"

#include <algorithm>
#include <map>
#include <string>

#include "app/core/Log.h"

namespace lexora::block {

void SimulateChessboardData::CopyChessboardData(const ChessboardData& board) {
    mFilledCellsCount = 0;
    for (int y = 0; y < CHESSBOARD_SIZE; ++y) {
        for (int x = 0; x < CHESSBOARD_SIZE; ++x) {
            Cell(x, y).SetCellData(*board.GetCellData(x, y));
            if (Cell(x, y).HasState(CellState::Filled)) ++mFilledCellsCount;
        }
    }
}

// The first index is the column, so grid[2][5] sets the cell at x 2, y 5. A value other than 1
// counts as empty.
void SimulateChessboardData::CopyChessboardData(const std::array<std::array<int, CHESSBOARD_SIZE>, CHESSBOARD_SIZE>& grid) {
    mFilledCellsCount = 0;
    for (int x = 0; x < CHESSBOARD_SIZE; ++x) {
        for (int y = 0; y < CHESSBOARD_SIZE; ++y) {
            const bool filled = grid[static_cast<size_t>(x)][static_cast<size_t>(y)] == 1;
            Cell(x, y).SetState(filled ? CellState::Filled : CellState::Empty);
            mFilledCellsCount += filled ? 1 : 0;
        }
    }
}

// The fit is tested before the first write, so a refused placement leaves cells and count as they
// were. The count grows by Area, which must equal the number of entries in FilledCells.
bool SimulateChessboardData::FillCells(Vector2Int position, const PuzzleData& shape) {
    if (!CanPlaceAt(position.x, position.y, &shape)) return false;
    for (const Vector2Int& c : shape.FilledCells()) Cell(position.x + c.x, position.y + c.y).SetState(CellState::Filled);
    mFilledCellsCount += shape.Area;
    return true;
}

void SimulateChessboardData::EraseLines(const Lines& lines, int) {
    SetHorizontalLinesState(lines.first, CellState::Empty);
    SetVerticalLinesState(lines.second, CellState::Empty);
    const int rows = static_cast<int>(lines.first.size());
    const int columns = static_cast<int>(lines.second.size());
    // A cell where an erased row and column cross is emptied once but counted in both, so rows *
    // columns is added back. One row and one column give -8 - 8 + 1 = -15. This holds only if the
    // lines were full when erased.
    mFilledCellsCount += -8 * rows - 8 * columns + rows * columns;
}

SimulateChessboardData::Lines SimulateChessboardData::PlacePuzzle(Vector2Int position, const PuzzleData& shape) {
    if (!FillCells(position, shape)) {
        Log::Error("SimulateChessboardData.PlacePuzzle: Can't place puzzle " + std::to_string(shape.ID) + " at (" +
                   std::to_string(position.x) + ", " + std::to_string(position.y) + ")");
        return {};
    }
    // Both lists are built before anything is erased. Emptying a full row first would leave a gap
    // in each column that crosses it, and a column completed by the same piece would be missed.
    Lines lines{GetCanEraseLinesHorizontal(position.x, position.y, &shape, false),
                GetCanEraseLinesVertical(position.x, position.y, &shape, false)};
    EraseLines(lines, shape.Area);
    return lines;
}

// Tests all eight rows and columns, so a line that was already full before this placement is
// erased and returned as well. An empty result means either that the piece did not fit or that no
// line was full.
SimulateChessboardData::Lines SimulateChessboardData::PlacePuzzleWholeBoard(Vector2Int position, const PuzzleData& shape) {
    if (!FillCells(position, shape)) return {};
    Lines lines;
    for (int i = 0; i < CHESSBOARD_SIZE; ++i) {
        bool row = true, column = true;
        for (int j = 0; j < CHESSBOARD_SIZE; ++j) {
            row = row && Cell(j, i).IsFilled(false);
            column = column && Cell(i, j).IsFilled(false);
        }
        if (row) lines.first.push_back(i);
        if (column) lines.second.push_back(i);
    }
    EraseLines(lines, shape.Area);
    return lines;
}

// Leaves completed lines standing, unlike the two placing methods.
bool SimulateChessboardData::FillPuzzle(Vector2Int position, const PuzzleData& shape) { return FillCells(position, shape); }

void SimulateChessboardData::UndoPlacePuzzle(Vector2Int position, const PuzzleData& shape, const Lines& lines) {
    // The lines are refilled before the piece is removed, because RemovePuzzle stops at a cell
    // that is not filled and the piece's own cells may lie in an erased line. The lines must be
    // the ones that placement returned, and several placements must be undone last one first.
    SetHorizontalLinesState(lines.first, CellState::Filled);
    SetVerticalLinesState(lines.second, CellState::Filled);
    const int rows = static_cast<int>(lines.first.size());
    const int columns = static_cast<int>(lines.second.size());
    mFilledCellsCount += 8 * rows + 8 * columns - rows * columns;
    RemovePuzzle(position, shape);
}

void SimulateChessboardData::SetHorizontalLinesState(const std::vector<int>& rows, CellState state) {
    for (int row : rows) {
        for (int x = 0; x < CHESSBOARD_SIZE; ++x) Cell(x, row).SetState(state);
    }
}

void SimulateChessboardData::SetVerticalLinesState(const std::vector<int>& columns, CellState state) {
    for (int column : columns) {
        for (int y = 0; y < CHESSBOARD_SIZE; ++y) Cell(column, y).SetState(state);
    }
}

void SimulateChessboardData::RemovePuzzle(Vector2Int position, const PuzzleData& shape) {
    for (CellData* cell : GetCellsByPuzzle(position.x, position.y, &shape)) {
        if (!cell->HasState(CellState::Filled)) {
            Log::Error("SimulateChessboardData.RemovePuzzle: Cell[" + std::to_string(cell->PositionX()) + ", " +
                       std::to_string(cell->PositionY()) + "] is not filled!");
            return;
        }
        // State and count change together for each cell, so they still agree if a later cell ends
        // the loop early.
        cell->SetState(CellState::Empty);
        --mFilledCellsCount;
    }
}

// The first list holds the shapes that fit somewhere, the second the rest, both in input order.
std::pair<std::vector<PuzzlePtr>, std::vector<PuzzlePtr>> SimulateChessboardData::ClassifyPuzzles(const std::vector<PuzzlePtr>& shapes) const {
    std::pair<std::vector<PuzzlePtr>, std::vector<PuzzlePtr>> lists;
    for (const PuzzlePtr& shape : shapes) (IsPuzzleCanPlace(shape.get()) ? lists.first : lists.second).push_back(shape);
    return lists;
}

std::vector<Vector2Int> SimulateChessboardData::GetCanPlacePositions(const PuzzleData& shape) const {
    std::vector<Vector2Int> out;
    for (int y = 0; y < CHESSBOARD_SIZE; ++y) {
        for (int x = 0; x < CHESSBOARD_SIZE; ++x) {
            if (CanPlaceAt(x, y, &shape)) out.push_back({x, y});
        }
    }
    return out;
}

std::vector<Vector2Int> SimulateChessboardData::GetCanErasePositions(const PuzzleData& shape) const {
    std::vector<Vector2Int> out;
    for (int y = 0; y < CHESSBOARD_SIZE; ++y) {
        for (int x = 0; x < CHESSBOARD_SIZE; ++x) {
            if (PuzzleCanErase(x, y, shape)) out.push_back({x, y});
        }
    }
    return out;
}

// Although const, this fills the cells through their pointers while it counts, so nothing else may
// read the board during the call. The filled cell count is not touched, as the cells are set back
// to Empty before returning. With two rows and one column completed the result is 3, or 2 when
// pIsOneWay is set.
int SimulateChessboardData::PuzzleCanEraseCount(int x, int y, const PuzzleData& shape, bool pIsOneWay) const {
    const std::vector<CellData*> cells = GetCanPlaceCells(x, y, &shape);
    if (cells.empty()) return 0;
    for (CellData* cell : cells) cell->SetState(CellState::Filled);
    const int rows = static_cast<int>(GetCanEraseLinesHorizontal(x, y, &shape, false).size());
    const int columns = static_cast<int>(GetCanEraseLinesVertical(x, y, &shape, false).size());
    for (CellData* cell : cells) cell->SetState(CellState::Empty);
    return pIsOneWay ? std::max(rows, columns) : rows + columns;
}

// Lines that were full before the trial piece went in are counted too.
int SimulateChessboardData::PuzzleCanEraseCountWholeBoard(int x, int y, const PuzzleData& shape) const {
    const std::vector<CellData*> cells = GetCanPlaceCells(x, y, &shape);
    if (cells.empty()) return 0;
    for (CellData* cell : cells) cell->SetState(CellState::Filled);
    int lines = 0;
    for (int i = 0; i < CHESSBOARD_SIZE; ++i) {
        bool row = true, column = true;
        for (int j = 0; j < CHESSBOARD_SIZE; ++j) {
            row = row && Cell(j, i).IsFilled(false);
            column = column && Cell(i, j).IsFilled(false);
        }
        lines += (row ? 1 : 0) + (column ? 1 : 0);
    }
    for (CellData* cell : cells) cell->SetState(CellState::Empty);
    return lines;
}

int SimulateChessboardData::PuzzleCanEraseMaxCount(const PuzzleData& shape, bool pIsOneWay) const {
    int best = 0;
    for (int y = 0; y < CHESSBOARD_SIZE; ++y) {
        for (int x = 0; x < CHESSBOARD_SIZE; ++x) best = std::max(best, PuzzleCanEraseCount(x, y, shape, pIsOneWay));
    }
    return best;
}

std::vector<std::pair<PuzzlePtr, int>> SimulateChessboardData::GetPuzzlesMaxEraseCount(const std::vector<PuzzlePtr>& shapes,
                                                                                       bool pIsOneWay) const {
    std::vector<std::pair<PuzzlePtr, int>> out;
    // A null shape keeps its place with a count of 0, so results line up with the input by index.
    for (const PuzzlePtr& shape : shapes) out.emplace_back(shape, shape ? PuzzleCanEraseMaxCount(*shape, pIsOneWay) : 0);
    return out;
}

std::array<bool, ChessboardData::CELLS_TOTAL_COUNT> SimulateChessboardData::Flags() const {
    std::array<bool, CELLS_TOTAL_COUNT> flags{};
    for (int i = 0; i < CELLS_TOTAL_COUNT; ++i) flags[static_cast<size_t>(i)] = mCellsData[static_cast<size_t>(i)]->IsFilled(false);
    return flags;
}

uint64_t SimulateChessboardData::Bits() const {
    uint64_t board = 0;
    for (int i = 0; i < CELLS_TOTAL_COUNT; ++i) {
        // Bit i stands for mCellsData[i]. The 1ULL matters, since a plain int is too narrow for
        // shifts up to 63.
        if (mCellsData[static_cast<size_t>(i)]->IsFilled(false)) board |= 1ULL << i;
    }
    return board;
}

namespace cellmeasures {

namespace {

// EraseLines and GetFillInfoCells write the 8 out as a number, so changing this constant alone
// does not change the board size.
constexpr int kSize = 8;
constexpr std::array<std::pair<int, int>, 4> kDirs = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};  // (row, column)

bool At(const Flags& fill, int x, int y) { return fill[static_cast<size_t>(x + kSize * y)]; }

void DFS(int row, int col, const Flags& fill, Flags& visited) {
    // Marked before the neighbours are visited; otherwise two adjoining empty cells would call
    // each other without end.
    visited[static_cast<size_t>(col + kSize * row)] = true;
    for (auto [dr, dc] : kDirs) {
        const int r = row + dr;
        const int c = col + dc;
        if (r < 0 || c < 0 || r >= kSize || c >= kSize) continue;
        if (At(fill, c, r) || visited[static_cast<size_t>(c + kSize * r)]) continue;
        DFS(r, c, fill, visited);
    }
}

// Changes along each line from the first cell to the last; with walls, a filled wall before the first
// cell and after the last.
int Transitions(const Flags& fill, bool rows, bool walls) {
    int count = 0;
    for (int line = 0; line < kSize; ++line) {
        bool last = true;  // the wall
        for (int i = 0; i < kSize; ++i) {
            const bool cell = rows ? At(fill, i, line) : At(fill, line, i);
            if ((i > 0 || walls) && cell != last) ++count;
            last = cell;
        }
        if (walls && !last) ++count;
    }
    return count;
}

}  // namespace

// Counts connected groups of empty cells, joined by sides and not by corners. An empty board gives
// 1 and a full one 0.
int GetHoleCount(const Flags& fill) {
    Flags visited{};
    int holes = 0;
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            if (At(fill, col, row) || visited[static_cast<size_t>(col + kSize * row)]) continue;
            ++holes;
            DFS(row, col, fill, visited);
        }
    }
    return holes;
}

// Counts empty cells closed on exactly three sides, the board edge being a closed side. A corner
// of an empty board has two and is not counted; filling one of its neighbours makes it three. A
// cell closed on all four sides is left out.
int GetUCount(const Flags& fill) {
    int count = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (At(fill, x, y)) continue;
            int closed = 0;
            for (auto [dr, dc] : kDirs) {
                const int r = y + dr;
                const int c = x + dc;
                if (r < 0 || c < 0 || r >= kSize || c >= kSize || At(fill, c, r)) ++closed;
            }
            if (closed == 3) ++count;
        }
    }
    return count;
}

int RowTransitions(const Flags& fill) { return Transitions(fill, true, false); }
int ColumnTransitions(const Flags& fill) { return Transitions(fill, false, false); }
int RowTransitionsOld(const Flags& fill) { return Transitions(fill, true, true); }
int ColumnTransitionsOld(const Flags& fill) { return Transitions(fill, false, true); }

int GetCanErase(const Flags& fill) {
    int lines = 0;
    for (int i = 0; i < kSize; ++i) {
        bool row = true, column = true;
        for (int j = 0; j < kSize; ++j) {
            row = row && At(fill, j, i);
            column = column && At(fill, i, j);
        }
        lines += (row ? 1 : 0) + (column ? 1 : 0);
    }
    return lines;
}

float Score(const Flags& fill, const WeightParam& weights, int userId) {
    // This one user id is scored without walls, other ids with them.
    const bool newer = userId == SimulateData::kNewTransitionsUser;
    // Each factor is widened first so that products and sum are formed in 64 bits. The final float
    // holds whole numbers exactly only up to 16777216, so larger scores that lie close together
    // can become equal.
    const int64_t score = static_cast<int64_t>(GetHoleCount(fill)) * weights.weightHoleCount +
                          static_cast<int64_t>(GetUCount(fill)) * weights.weightUCount +
                          static_cast<int64_t>(newer ? RowTransitions(fill) : RowTransitionsOld(fill)) * weights.weightRowTransitions +
                          static_cast<int64_t>(newer ? ColumnTransitions(fill) : ColumnTransitionsOld(fill)) * weights.weightColumnTransitions +
                          static_cast<int64_t>(GetCanErase(fill)) * weights.weightEraseCount;
    return static_cast<float>(score);
}

}  // namespace cellmeasures

// Tries each listed block at each position where it fits and keeps the best block per position,
// best score first. The position is the block's origin, which need not be a cell it fills.
std::vector<CellFillInfo> GetFillInfoCells(const SimulateChessboardData& board, const std::vector<PuzzlePtr>& blocks,
                                           const std::vector<int64_t>& uniqueIds, const WeightParam& weights, int userId) {
    const cellmeasures::Flags flags = board.Flags();
    std::map<int, CellFillInfo> byCell;  // key x + 8 * y
    for (const PuzzlePtr& block : blocks) {
        if (!block || std::find(uniqueIds.begin(), uniqueIds.end(), block->UniqueID) == uniqueIds.end()) continue;
        for (int y = 0; y + block->Height <= ChessboardData::CHESSBOARD_SIZE; ++y) {
            for (int x = 0; x + block->Width <= ChessboardData::CHESSBOARD_SIZE; ++x) {
                if (!board.CanPlaceAt(x, y, block.get())) continue;
                cellmeasures::Flags trial = flags;
                // Completed lines stay filled in the trial, which is what lets Score count them
                // through GetCanErase.
                for (const Vector2Int& c : block->FilledCells()) trial[static_cast<size_t>(x + c.x + 8 * (y + c.y))] = true;
                const float score = cellmeasures::Score(trial, weights, userId);
                const int key = x + 8 * y;
                auto it = byCell.find(key);
                if (it == byCell.end()) {
                    byCell.emplace(key, CellFillInfo{score, block, {x, y}});
                } else if (score > it->second.score) {
                    it->second = CellFillInfo{score, block, {x, y}};
                }
            }
        }
    }
    std::vector<CellFillInfo> out;
    for (auto& [key, info] : byCell) out.push_back(info);
    // Equal scores are ordered by y, then x. As each position occurs once, the order is fully
    // determined.
    std::sort(out.begin(), out.end(), [](const CellFillInfo& a, const CellFillInfo& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.position.y != b.position.y) return a.position.y < b.position.y;
        return a.position.x < b.position.x;
    });
    return out;
}

}  // namespace lexora::block

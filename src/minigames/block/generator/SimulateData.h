// The bit-board simulator: every placement of every shape on the 8 by 8 board, enumerated once as a
// 64-bit mask, and the board as one 64-bit word (bit x + 8 * y, set = filled). A placement is blocked
// exactly when its mask meets the board, so no availability set is kept beside the board.
//
// Placements are numbered in the order of the shapes given to the constructor; for each shape the
// top-left cell runs row by row (y from 0 to 8 - Height) and, within a row, x from 0 to 8 - Width, so
// a w by h shape owns (9 - w) * (9 - h) consecutive indices. Every list below is in that order.
//
// Lines: the whole-board operations judge all 8 rows and columns (fill with erase, erase counts of the
// riddle search and of the scoring); the piece-box ones only the rows and columns of the shape's box,
// as the cell-board simulator does (a board without full lines, which the game always has between two
// moves, gives the same answer to both).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "minigames/block/PuzzleData.h"
#include "minigames/block/generator/BitBoard.h"

namespace lexora::block {

// The fill-up scoring's weights, one per board measure.
struct WeightParam {
    int32_t weightUCount = 0;
    int32_t weightHoleCount = 0;
    int32_t weightRowTransitions = 0;
    int32_t weightColumnTransitions = 0;
    int32_t weightEraseCount = 0;

    // From a rule row's weight list: rows, columns, U cells, holes, erase; missing entries are 0.
    static WeightParam FromList(const std::vector<int32_t>& list);
};

enum class LineScope { PieceBox, WholeBoard };

// A scored placement: the score of the board it leaves (lines not cleared) and the placement.
struct FillInfo {
    float score = 0;
    int32_t index = -1;
};

class SimulateData {
public:
    static constexpr int kBoardSize = 8;
    // The newer transition measures (any other user id takes the older ones).
    static constexpr int kNewTransitionsUser = 1;

    struct Block {
        int64_t ID = 0;  // the shape's UniqueID
        int Width = 0;
        int Height = 0;
        int Area = 0;
        uint64_t shape = 0;                  // the cells at top-left (0, 0)
        std::array<uint8_t, 25> shifts{};    // x + 8 * y of each filled cell
        int shiftCount = 0;
        uint64_t origins = 0;                // the top-left cells that keep the shape on the board
        uint64_t boxRows = 0;                // bit 8 * r for the rows of the box at (0, 0)
        uint64_t boxColumns = 0;             // bit c for its columns
        int32_t firstIndex = 0;
        int32_t count = 0;                   // (9 - Width) * (9 - Height)
    };

    // One block per shape that has cells, in the given order.
    SimulateData(const std::vector<PuzzlePtr>& shapes, WeightParam weights = {}, int userId = kNewTransitionsUser);

    const std::vector<Block>& Blocks() const { return mBlocks; }
    int32_t PlacementCount() const { return static_cast<int32_t>(mMasks.size()); }
    // The block of a UniqueID; none for a shape it was not built with.
    const Block* FindBlock(int64_t uniqueId) const;
    const Block& BlockOf(int32_t index) const { return mBlocks[mBlockOf[static_cast<size_t>(index)]]; }
    uint64_t Mask(int32_t index) const { return mMasks[static_cast<size_t>(index)]; }
    int PosX(int32_t index) const { return mCellOf[static_cast<size_t>(index)] & 7; }
    int PosY(int32_t index) const { return mCellOf[static_cast<size_t>(index)] >> 3; }
    int32_t IndexAt(const Block& block, int x, int y) const { return block.firstIndex + y * (9 - block.Width) + x; }
    // Bytes held by the tables.
    size_t MemoryBytes() const;

    // --- The simulator's own board ------------------------------------------------------------------
    uint64_t BoardState = 0;
    WeightParam Weights;
    int UserID = kNewTransitionsUser;
    // The development debug lines: the free-room measure's and the scoring's elapsed milliseconds (the
    // generator that owns the simulator switches them with its own).
    bool DebugLines = false;

    // The board as text: a head line, then one line a row from the top, "■" filled and "□" empty.
    static std::vector<std::string> BoardStateLines(uint64_t board);
    // Writes those lines to the log.
    static void ShowBoardState(uint64_t board);

    // Loads a board given as filled flags indexed [x][y].
    template <class Grid>
    void CopyChessboardData(const Grid& grid) {
        BoardState = 0;
        for (int x = 0; x < kBoardSize; ++x) {
            for (int y = 0; y < kBoardSize; ++y) {
                if (grid[x][y]) FillCell(x, y);
            }
        }
    }
    void FillCell(int x, int y) { BoardState |= bits::Cell(x, y); }

    // --- Placements on a board ----------------------------------------------------------------------
    // The top-left cells (bit x + 8 * y) where the block fits on the board: O(area).
    static uint64_t FreeOrigins(const Block& block, uint64_t board) {
        uint64_t candidates = block.origins;
        for (int i = 0; i < block.shiftCount && candidates; ++i) candidates &= ~(board >> block.shifts[static_cast<size_t>(i)]);
        return candidates;
    }
    bool IsBlocked(int32_t index, uint64_t board) const { return (Mask(index) & board) != 0; }
    // Puts the placement on the board; with erase, clears the full lines of the given scope.
    void FillBlock(uint64_t& board, int32_t index, bool erase, LineScope scope = LineScope::WholeBoard) const;
    bool IsCanPlace(int64_t uniqueId, uint64_t board) const;
    std::vector<int32_t> GetCanPlacePosBlocks(int64_t uniqueId, uint64_t board) const;
    // The free placements that complete at least one line of the scope.
    std::vector<int32_t> GetCanErasePosBlocks(int64_t uniqueId, uint64_t board, LineScope scope = LineScope::WholeBoard) const;
    // Full rows plus full columns once the placement is added (the scope's lines).
    int GetEraseCount(uint64_t board, int32_t index, LineScope scope = LineScope::WholeBoard) const;
    static int GetEraseCount(uint64_t board) { return bits::FullLines(board); }
    // Rows and columns of the placement's box completed by it.
    void BoxLines(uint64_t board, int32_t index, int& rows, int& columns) const;
    // The best erase count over the free placements (0 for an unknown id): one-way the larger of
    // rows and columns, else their sum; box scope.
    int GetMaxEraseCount(int64_t uniqueId, uint64_t board, bool oneWay = false) const;

    // The free-room measure: a first-fit scan of the 3 by 3 square (block 180) puts every placement
    // still free, in index order, on the board, which keeps them; the result is the number put (a
    // scan from any later start finds them all blocked). 0 without the square.
    int GetMaxPlace3x3Count(uint64_t& board) const;

    // --- Scoring ------------------------------------------------------------------------------------
    // The score of a trial board with the simulator's weights.
    float Score(uint64_t trial) const;
    // At each top-left cell the best free placement of the listed blocks (an earlier block keeps the
    // cell on equal scores), sorted by score (highest first), then row, then column; the simulator's
    // own board. Ids without a block are ignored.
    std::vector<FillInfo> GetFillInfoJob(const std::vector<int64_t>& uniqueIds) const;
    // The first entry of GetFillInfoJob without building the list; none when nothing fits.
    std::optional<FillInfo> BestFill(const std::vector<int64_t>& uniqueIds) const;

private:
    // f(top-left cell, scored placement) for every free placement of the listed blocks, blocks in
    // constructor order, cells row by row.
    template <class F>
    void ForEachScored(const std::vector<int64_t>& uniqueIds, F&& f) const;

    std::vector<Block> mBlocks;
    std::vector<uint64_t> mMasks;
    std::vector<uint16_t> mBlockOf;
    std::vector<uint8_t> mCellOf;  // a placement's origin cell, x + 8 * y
    // Block positions by UniqueID: a direct table for the ids below kDirectIds (all the catalogue's in
    // practice, looked up several times per piece and round), a map for any other.
    static constexpr int64_t kDirectIds = 4096;
    std::vector<int16_t> mBlockByIdTable;
    std::unordered_map<int64_t, int> mBlockById;
};

}  // namespace lexora::block

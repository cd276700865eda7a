// The two boards the generator's strategies can run on, behind one small interface: BitSim (the
// bit-board simulator, what the game uses) and CellSim (the cell-board simulator with the scoring
// ported cell by cell, the plain reference). Both answer every question in the same order, so the
// generator built on either deals the same pieces from the same seed.
//
//   Load(board, bits)            the real board
//   Fits(shape), FitsId(uniqueId)
//   ForEachFit(shape, f)         f(Pos) for every free position, row by row; f returns false to stop
//   ForEachEraseFit(shape, scope, f)   the same for the positions that complete a line
//   MaxEraseCount(shape, oneWay) over every free position, piece-box lines
//   Place(shape, pos, erase, scope) -> Undo;  Restore(undo)
//   MaxPlace3x3Count()           the first-fit scan of the 3 by 3 square; the squares stay on the board
//   BestFill(uniqueIds, weights) the fill-up scoring's first entry
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "minigames/block/ChessboardData.h"
#include "minigames/block/generator/SimulateChessboardData.h"
#include "minigames/block/generator/SimulateData.h"

namespace lexora::block {

// A fill-up pick: the shape in one rotation at a position.
template <class Pos>
struct FillPick {
    float score = 0;
    int64_t uniqueId = 0;
    Vector2Int position;
    Pos pos{};
};

class BitSim {
public:
    using Pos = int32_t;  // placement index
    struct Undo {
        uint64_t board = 0;
    };

    explicit BitSim(const std::vector<PuzzlePtr>& catalogue) : mData(catalogue) {}

    void Load(const ChessboardData&, uint64_t bits) { mData.BoardState = bits; }
    uint64_t Bits() const { return mData.BoardState; }
    SimulateData& Data() { return mData; }
    const SimulateData& Data() const { return mData; }
    void SetDebugLines(bool on) { mData.DebugLines = on; }

    bool Fits(const PuzzleData& shape) const {
        const SimulateData::Block* block = mData.FindBlock(shape.UniqueID);
        return block && SimulateData::FreeOrigins(*block, mData.BoardState) != 0;
    }
    bool FitsId(int64_t uniqueId) const { return mData.IsCanPlace(uniqueId, mData.BoardState); }

    template <class F>
    bool ForEachFit(const PuzzleData& shape, F&& f) const {
        const SimulateData::Block* block = mData.FindBlock(shape.UniqueID);
        if (!block) return true;
        for (uint64_t free = SimulateData::FreeOrigins(*block, mData.BoardState); free; free &= free - 1) {
            const int cell = std::countr_zero(free);
            if (!f(mData.IndexAt(*block, cell & 7, cell >> 3))) return false;
        }
        return true;
    }
    template <class F>
    bool ForEachEraseFit(const PuzzleData& shape, LineScope scope, F&& f) const {
        const SimulateData::Block* block = mData.FindBlock(shape.UniqueID);
        if (!block) return true;
        const uint64_t board = mData.BoardState;
        for (uint64_t free = SimulateData::FreeOrigins(*block, board); free; free &= free - 1) {
            const int cell = std::countr_zero(free);
            const uint64_t trial = board | (block->shape << cell);
            uint64_t rows = bits::FullRowBits(trial);
            uint64_t columns = bits::FullColumnBits(trial);
            if (scope == LineScope::PieceBox) {
                rows &= block->boxRows << (cell & ~7);
                columns &= block->boxColumns << (cell & 7);
            }
            if ((rows | columns) == 0) continue;
            if (!f(mData.IndexAt(*block, cell & 7, cell >> 3))) return false;
        }
        return true;
    }
    int MaxEraseCount(const PuzzleData& shape, bool oneWay) const {
        return mData.GetMaxEraseCount(shape.UniqueID, mData.BoardState, oneWay);
    }
    Undo Place(const PuzzleData&, Pos pos, bool erase, LineScope scope) {
        Undo undo{mData.BoardState};
        mData.FillBlock(mData.BoardState, pos, erase, scope);
        return undo;
    }
    void Restore(const Undo& undo) { mData.BoardState = undo.board; }
    int MaxPlace3x3Count() { return mData.GetMaxPlace3x3Count(mData.BoardState); }
    Vector2Int PositionOf(Pos pos) const { return {mData.PosX(pos), mData.PosY(pos)}; }

    std::optional<FillPick<Pos>> BestFill(const std::vector<int64_t>& uniqueIds, const WeightParam& weights) {
        mData.Weights = weights;
        const std::optional<FillInfo> best = mData.BestFill(uniqueIds);
        if (!best) return std::nullopt;
        return FillPick<Pos>{best->score, mData.BlockOf(best->index).ID, PositionOf(best->index), best->index};
    }

private:
    SimulateData mData;
};

class CellSim {
public:
    using Pos = Vector2Int;
    struct Undo {
        const PuzzleData* shape = nullptr;
        Vector2Int position;
        SimulateChessboardData::Lines lines;
    };

    explicit CellSim(const std::vector<PuzzlePtr>& catalogue);

    void Load(const ChessboardData& board, uint64_t) { mBoard.CopyChessboardData(board); }
    uint64_t Bits() const { return mBoard.Bits(); }
    SimulateChessboardData& Board() { return mBoard; }
    // The cell board writes no debug lines of its own.
    void SetDebugLines(bool) {}

    bool Fits(const PuzzleData& shape) const { return mBoard.IsPuzzleCanPlace(&shape); }
    bool FitsId(int64_t uniqueId) const;

    template <class F>
    bool ForEachFit(const PuzzleData& shape, F&& f) const {
        for (const Vector2Int& p : mBoard.GetCanPlacePositions(shape)) {
            if (!f(p)) return false;
        }
        return true;
    }
    template <class F>
    bool ForEachEraseFit(const PuzzleData& shape, LineScope scope, F&& f) const {
        if (scope == LineScope::PieceBox) {
            for (const Vector2Int& p : mBoard.GetCanErasePositions(shape)) {
                if (!f(p)) return false;
            }
            return true;
        }
        for (const Vector2Int& p : mBoard.GetCanPlacePositions(shape)) {
            if (mBoard.PuzzleCanEraseCountWholeBoard(p.x, p.y, shape) == 0) continue;
            if (!f(p)) return false;
        }
        return true;
    }
    int MaxEraseCount(const PuzzleData& shape, bool oneWay) const { return mBoard.PuzzleCanEraseMaxCount(shape, oneWay); }
    Undo Place(const PuzzleData& shape, Pos pos, bool erase, LineScope scope);
    void Restore(const Undo& undo) { mBoard.UndoPlacePuzzle(undo.position, *undo.shape, undo.lines); }
    int MaxPlace3x3Count();
    Vector2Int PositionOf(Pos pos) const { return pos; }
    std::optional<FillPick<Pos>> BestFill(const std::vector<int64_t>& uniqueIds, const WeightParam& weights);

private:
    std::vector<PuzzlePtr> mCatalogue;
    SimulateChessboardData mBoard;
};

}  // namespace lexora::block

/*
 * Builds a table of every shape's placements on the 8 by 8 board once, then answers fit, erase and
 * scoring questions with bit operations on a 64-bit board. The constructor fills the tables and
 * nothing here changes them afterwards, so placement indices and the blocks FindBlock returns stay
 * stable. A query goes from a UniqueID through FindBlock and FreeOrigins to the free top-left
 * cells, which IndexAt turns into placement indices. The fit and erase methods work on a board the
 * caller passes, while GetFillInfoJob and BestFill read BoardState, Weights and UserID, which must
 * be set before they are called.
 */
#include "minigames/block/generator/SimulateData.h"

#include <algorithm>
#include <chrono>

#include "engine/Debug.h"

// The scoring counts bits a dozen times a placement: on x86-64 it also comes in a form using the
// processor's bit count instruction, chosen at start where the processor has it (the plain x86-64
// baseline has none and counts bits in a library call).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define LEXORA_POPCOUNT_CLONES [[gnu::target_clones("popcnt", "default")]]
#else
#define LEXORA_POPCOUNT_CLONES
#endif

namespace lexora::block {

namespace {

// Milliseconds since a start, for the debug lines; nothing is timed while they are off.
class DebugWatch {
public:
    // When off, start_ keeps its default value, so Ms means nothing and callers test On first.
    explicit DebugWatch(bool on) : on_(on) {
        if (on_) start_ = std::chrono::steady_clock::now();
    }
    bool On() const { return on_; }
    long long Ms() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    bool on_;
    std::chrono::steady_clock::time_point start_;
};

constexpr int64_t kSquareUniqueId = 180;

// The selected blocks of a list of ids, as flags by block position.
std::vector<char> Selected(const std::vector<int64_t>& ids, const SimulateData& simulator) {
    // Flags follow block positions, not the order of the ids: an id listed twice is flagged once,
    // and an id without a block is ignored. The pointer difference works because FindBlock returns
    // an element of the same vector.
    std::vector<char> selected(simulator.Blocks().size(), 0);
    for (int64_t id : ids) {
        if (const SimulateData::Block* block = simulator.FindBlock(id)) selected[static_cast<size_t>(block - simulator.Blocks().data())] = 1;
    }
    return selected;
}

}  // namespace

// The list's order differs from the order of the struct's fields, so assign by name. A list {5, 3}
// gives row transitions 5, column transitions 3 and zero for the rest; entries past the fifth are
// ignored.
WeightParam WeightParam::FromList(const std::vector<int32_t>& list) {
    auto at = [&list](size_t i) { return i < list.size() ? list[i] : 0; };
    WeightParam weights;
    weights.weightRowTransitions = at(0);
    weights.weightColumnTransitions = at(1);
    weights.weightUCount = at(2);
    weights.weightHoleCount = at(3);
    weights.weightEraseCount = at(4);
    return weights;
}

SimulateData::SimulateData(const std::vector<PuzzlePtr>& shapes, WeightParam weights, int userId) : Weights(weights), UserID(userId) {
    for (const PuzzlePtr& shape : shapes) {
        // A skipped shape gets no block, so block positions can differ from positions in the given
        // list.
        if (!shape || shape->Area == 0 || shape->Width > kBoardSize || shape->Height > kBoardSize) continue;
        Block block;
        block.ID = shape->UniqueID;
        block.Width = shape->Width;
        block.Height = shape->Height;
        block.Area = shape->Area;
        for (const Vector2Int& cell : shape->FilledCells()) {
            block.shape |= bits::Cell(cell.x, cell.y);
            block.shifts[static_cast<size_t>(block.shiftCount++)] = static_cast<uint8_t>(cell.x + kBoardSize * cell.y);
        }
        for (int y = 0; y + block.Height <= kBoardSize; ++y) {
            for (int x = 0; x + block.Width <= kBoardSize; ++x) block.origins |= bits::Cell(x, y);
        }
        // One bit per line of the box: a shape 2 wide and 3 high gets row bits 0, 8, 16 and column
        // bits 0, 1. Shifting them by 8 * y or by x moves them to the lines of a placement.
        for (int r = 0; r < block.Height; ++r) block.boxRows |= bits::Cell(0, r);
        for (int c = 0; c < block.Width; ++c) block.boxColumns |= bits::Cell(c, 0);
        // Read before this shape's masks are appended, so it is the index of its first placement.
        // IndexAt relies on the loops below running y outside and x inside: a 3 by 3 shape has 36
        // placements, and cell (2, 1) is firstIndex + 1 * 6 + 2.
        block.firstIndex = PlacementCount();
        block.count = (kBoardSize + 1 - block.Width) * (kBoardSize + 1 - block.Height);
        for (int y = 0; y + block.Height <= kBoardSize; ++y) {
            for (int x = 0; x + block.Width <= kBoardSize; ++x) {
                mMasks.push_back(block.shape << (x + kBoardSize * y));
                mBlockOf.push_back(static_cast<uint16_t>(mBlocks.size()));
                mCellOf.push_back(static_cast<uint8_t>(x + 8 * y));
            }
        }
        if (block.ID >= 0 && block.ID < kDirectIds) {
            const size_t id = static_cast<size_t>(block.ID);
            if (mBlockByIdTable.size() <= id) mBlockByIdTable.resize(id + 1, -1);
            // The first block with an id keeps it, as emplace also does for the map. A later
            // duplicate still gets placements of its own, but FindBlock never returns it.
            if (mBlockByIdTable[id] < 0) mBlockByIdTable[id] = static_cast<int16_t>(mBlocks.size());
        } else {
            mBlockById.emplace(block.ID, static_cast<int>(mBlocks.size()));
        }
        mBlocks.push_back(block);
    }
}

const SimulateData::Block* SimulateData::FindBlock(int64_t uniqueId) const {
    if (uniqueId >= 0 && uniqueId < kDirectIds) {
        const size_t id = static_cast<size_t>(uniqueId);
        // An id past the end of the table and an id inside it without a block both come out as -1.
        const int16_t at = id < mBlockByIdTable.size() ? mBlockByIdTable[id] : -1;
        return at < 0 ? nullptr : &mBlocks[static_cast<size_t>(at)];
    }
    auto it = mBlockById.find(uniqueId);
    return it == mBlockById.end() ? nullptr : &mBlocks[static_cast<size_t>(it->second)];
}

// An estimate: the vectors count by capacity, and each map entry is taken as its pair plus two
// pointers.
size_t SimulateData::MemoryBytes() const {
    return sizeof(*this) + mBlocks.capacity() * sizeof(Block) + mMasks.capacity() * sizeof(uint64_t) +
           mBlockOf.capacity() * sizeof(uint16_t) + mCellOf.capacity() + mBlockByIdTable.capacity() * sizeof(int16_t) + mBlockById.size() * (sizeof(std::pair<int64_t, int>) + 2 * sizeof(void*)) +
           mBlockById.bucket_count() * sizeof(void*);
}

// The mask is added without testing that its cells are free, so callers check IsBlocked or take
// the index from a list of free placements.
void SimulateData::FillBlock(uint64_t& board, int32_t index, bool erase, LineScope scope) const {
    board |= Mask(index);
    if (!erase) return;
    if (scope == LineScope::WholeBoard) {
        board = bits::EraseFullLines(board);
        return;
    }
    const Block& block = BlockOf(index);
    const int x = PosX(index);
    const int y = PosY(index);
    // Both sets of lines are read before any cell is cleared; clearing rows first would break a
    // full column that crosses them. With y = 2 and a box 2 high, row bits 0 and 8 move to 16 and
    // 24, so only rows 2 and 3 are judged.
    const uint64_t rows = bits::FullRowBits(board) & (block.boxRows << (kBoardSize * y));
    const uint64_t columns = bits::FullColumnBits(board) & (block.boxColumns << x);
    board &= ~(bits::RowCells(rows) | bits::ColumnCells(columns));
}

bool SimulateData::IsCanPlace(int64_t uniqueId, uint64_t board) const {
    const Block* block = FindBlock(uniqueId);
    return block && FreeOrigins(*block, board) != 0;
}

std::vector<int32_t> SimulateData::GetCanPlacePosBlocks(int64_t uniqueId, uint64_t board) const {
    std::vector<int32_t> out;
    const Block* block = FindBlock(uniqueId);
    if (!block) return out;
    // Each turn takes the lowest set bit and then clears it, so cells come in rising x + 8 * y,
    // which is also placement index order. Bit 19 is x = 3, y = 2.
    for (uint64_t free = FreeOrigins(*block, board); free; free &= free - 1) {
        const int cell = std::countr_zero(free);
        out.push_back(IndexAt(*block, cell & 7, cell >> 3));
    }
    return out;
}

std::vector<int32_t> SimulateData::GetCanErasePosBlocks(int64_t uniqueId, uint64_t board, LineScope scope) const {
    std::vector<int32_t> out;
    for (int32_t index : GetCanPlacePosBlocks(uniqueId, board)) {
        if (GetEraseCount(board, index, scope) > 0) out.push_back(index);
    }
    return out;
}

void SimulateData::BoxLines(uint64_t board, int32_t index, int& rows, int& columns) const {
    const Block& block = BlockOf(index);
    const uint64_t trial = board | Mask(index);
    rows = std::popcount(bits::FullRowBits(trial) & (block.boxRows << (kBoardSize * PosY(index))));
    columns = std::popcount(bits::FullColumnBits(trial) & (block.boxColumns << PosX(index)));
}

int SimulateData::GetEraseCount(uint64_t board, int32_t index, LineScope scope) const {
    // Counts every full line of the resulting board, including one that was full before the
    // placement.
    if (scope == LineScope::WholeBoard) return bits::FullLines(board | Mask(index));
    int rows = 0, columns = 0;
    BoxLines(board, index, rows, columns);
    return rows + columns;
}

// Counts lines as BoxLines does, but straight from the origin cell, which is also the shift that
// moves the shape there. A placement completing 2 rows and 1 column counts 2 one-way and 3
// otherwise.
LEXORA_POPCOUNT_CLONES int SimulateData::GetMaxEraseCount(int64_t uniqueId, uint64_t board, bool oneWay) const {
    const Block* block = FindBlock(uniqueId);
    if (!block) return 0;
    int best = 0;
    for (uint64_t free = FreeOrigins(*block, board); free; free &= free - 1) {
        const int cell = std::countr_zero(free);
        const int x = cell & 7;
        const int y = cell >> 3;
        const uint64_t trial = board | (block->shape << cell);
        const int rows = std::popcount(bits::FullRowBits(trial) & (block->boxRows << (kBoardSize * y)));
        const int columns = std::popcount(bits::FullColumnBits(trial) & (block->boxColumns << x));
        best = std::max(best, oneWay ? std::max(rows, columns) : rows + columns);
    }
    return best;
}

std::vector<std::string> SimulateData::BoardStateLines(uint64_t board) {
    std::vector<std::string> lines{"====== the board now ======"};
    for (int y = 0; y < kBoardSize; ++y) {
        std::string row;
        for (int x = 0; x < kBoardSize; ++x) row += (board & bits::Cell(x, y)) ? "■" : "□";
        lines.push_back(row);
    }
    return lines;
}

void SimulateData::ShowBoardState(uint64_t board) {
    for (const std::string& line : BoardStateLines(board)) engine::Debug::Log(line);
}

// The caller's board is changed: the squares stay on it. An empty board gives 4, at (0, 0), (3,
// 0), (0, 3) and (3, 3). Lines are not erased, since clearing them would reopen room for squares
// already passed over.
int SimulateData::GetMaxPlace3x3Count(uint64_t& board) const {
    const DebugWatch watch(DebugLines);
    const Block* square = FindBlock(kSquareUniqueId);
    int placed = 0;
    if (square) {
        for (int32_t index = square->firstIndex; index < square->firstIndex + square->count; ++index) {
            if (IsBlocked(index, board)) continue;
            FillBlock(board, index, false);
            ++placed;
        }
    }
    if (watch.On()) {
        engine::Debug::LogDebug("GetMaxPlace3x3Count took: " + std::to_string(watch.Ms()) + ", at most " + std::to_string(placed) + " 3x3 squares placed");
    }
    return placed;
}

// A measure with weight 0 is not computed. The sum is kept in 64-bit integers and turned to float
// only at the end, so the order of the terms does not matter: 3 holes at weight -4 and 2 full
// lines at weight 10 give 8.
LEXORA_POPCOUNT_CLONES float SimulateData::Score(uint64_t trial) const {
    int64_t score = 0;
    if (Weights.weightHoleCount) score += static_cast<int64_t>(bits::HoleCount(trial)) * Weights.weightHoleCount;
    if (Weights.weightUCount) score += static_cast<int64_t>(bits::UCount(trial)) * Weights.weightUCount;
    const bool newer = UserID == kNewTransitionsUser;
    if (Weights.weightRowTransitions) {
        score += static_cast<int64_t>(newer ? bits::RowTransitions(trial) : bits::RowTransitionsOld(trial)) * Weights.weightRowTransitions;
    }
    if (Weights.weightColumnTransitions) {
        score += static_cast<int64_t>(newer ? bits::ColumnTransitions(trial) : bits::ColumnTransitionsOld(trial)) *
                 Weights.weightColumnTransitions;
    }
    if (Weights.weightEraseCount) score += static_cast<int64_t>(bits::FullLines(trial)) * Weights.weightEraseCount;
    return static_cast<float>(score);
}

// Blocks are walked in constructor order whatever the order of the ids, and both callers depend on
// that to settle ties.
template <class F>
void SimulateData::ForEachScored(const std::vector<int64_t>& uniqueIds, F&& f) const {
    const std::vector<char> selected = Selected(uniqueIds, *this);
    for (size_t b = 0; b < mBlocks.size(); ++b) {
        if (!selected[b]) continue;
        const Block& block = mBlocks[b];
        for (uint64_t free = FreeOrigins(block, BoardState); free; free &= free - 1) {
            const int cell = std::countr_zero(free);
            f(cell, FillInfo{Score(BoardState | (block.shape << cell)), IndexAt(block, cell & 7, cell >> 3)});
        }
    }
}

std::vector<FillInfo> SimulateData::GetFillInfoJob(const std::vector<int64_t>& uniqueIds) const {
    const DebugWatch watch(DebugLines);
    std::array<FillInfo, 64> byCell;
    ForEachScored(uniqueIds, [&byCell](int cell, const FillInfo& info) {
        FillInfo& kept = byCell[static_cast<size_t>(cell)];
        // An index of -1 marks a cell with nothing kept yet. The strict comparison lets the
        // earlier block stay on equal scores.
        if (kept.index < 0 || info.score > kept.score) kept = info;
    });
    std::vector<FillInfo> out;
    for (const FillInfo& info : byCell) {
        if (info.index >= 0) out.push_back(info);
    }
    // Cells are already in row-then-column order: a stable sort by score keeps it among equal scores.
    std::stable_sort(out.begin(), out.end(), [](const FillInfo& a, const FillInfo& b) { return a.score > b.score; });
    if (watch.On()) engine::Debug::Log("job cost:" + std::to_string(watch.Ms()) + " ms");
    return out;
}

std::optional<FillInfo> SimulateData::BestFill(const std::vector<int64_t>& uniqueIds) const {
    const DebugWatch watch(DebugLines);
    std::optional<FillInfo> best;
    int bestCell = 0;
    ForEachScored(uniqueIds, [&best, &bestCell](int cell, const FillInfo& info) {
        // Must settle ties as GetFillInfoJob does. A later block can tie at a lower cell and then
        // wins: score 10 at cell 3 replaces score 10 at cell 20. On the same cell neither test
        // passes, so the earlier block stays.
        if (!best || info.score > best->score || (info.score == best->score && cell < bestCell)) {
            best = info;
            bestCell = cell;
        }
    });
    if (watch.On()) engine::Debug::Log("job cost:" + std::to_string(watch.Ms()) + " ms");
    return best;
}

}  // namespace lexora::block

// The 8 by 8 block board as one 64-bit word: cell (x, y) is bit x + 8 * y, set = filled. Lines, erases
// and the placement measures of the fill-up scoring as bit operations.
#pragma once

#include <bit>
#include <cstdint>

namespace lexora::block::bits {

inline constexpr uint64_t kColumn0 = 0x0101010101010101ULL;
inline constexpr uint64_t kColumn7 = kColumn0 << 7;
inline constexpr uint64_t kRow0 = 0xFFULL;
inline constexpr uint64_t kRow7 = 0xFFULL << 56;
inline constexpr uint64_t kFull = ~0ULL;

constexpr uint64_t Cell(int x, int y) { return 1ULL << (x + 8 * y); }

// Bit 8 * r is set for every full row r.
constexpr uint64_t FullRowBits(uint64_t board) {
    uint64_t t = board & (board >> 1);
    t &= t >> 2;
    t &= t >> 4;
    return t & kColumn0;
}
// Bit c is set for every full column c.
constexpr uint64_t FullColumnBits(uint64_t board) {
    uint64_t t = board & (board >> 8);
    t &= t >> 16;
    t &= t >> 32;
    return t & kRow0;
}
// The cells of the rows (columns) whose bits are given in the form above.
constexpr uint64_t RowCells(uint64_t rowBits) { return rowBits * 0xFFULL; }
constexpr uint64_t ColumnCells(uint64_t columnBits) { return columnBits * kColumn0; }

// Full rows plus full columns.
constexpr int FullLines(uint64_t board) { return std::popcount(FullRowBits(board)) + std::popcount(FullColumnBits(board)); }
// The board with every full row and column cleared; lines are judged before any clearing, so crossing
// full lines both go.
constexpr uint64_t EraseFullLines(uint64_t board) {
    return board & ~(RowCells(FullRowBits(board)) | ColumnCells(FullColumnBits(board)));
}

// The 4-connected neighbours of the cells, on the board.
constexpr uint64_t Neighbours(uint64_t cells) {
    return (cells << 8) | (cells >> 8) | ((cells << 1) & ~kColumn0) | ((cells >> 1) & ~kColumn7);
}

// Regions of empty cells connected through their four neighbours.
inline int HoleCount(uint64_t board) {
    uint64_t empty = ~board;
    int regions = 0;
    while (empty) {
        uint64_t region = empty & (~empty + 1);
        for (;;) {
            const uint64_t grown = (region | Neighbours(region)) & empty;
            if (grown == region) break;
            region = grown;
        }
        empty &= ~region;
        ++regions;
    }
    return regions;
}

// Empty cells with exactly three closed sides among up, down, left and right (the board's edge or a
// filled neighbour closes a side).
constexpr int UCount(uint64_t board) {
    const uint64_t up = (board << 8) | kRow0;
    const uint64_t down = (board >> 8) | kRow7;
    const uint64_t left = ((board << 1) & ~kColumn0) | kColumn0;
    const uint64_t right = ((board >> 1) & ~kColumn7) | kColumn7;
    const uint64_t odd = up ^ down ^ left ^ right;
    const uint64_t twoOrMore = (up & down) | (up & left) | (up & right) | (down & left) | (down & right) | (left & right);
    return std::popcount(odd & twoOrMore & ~board);
}

// Neighbouring cells of a row (of a column) that differ; the board's edges do not count.
constexpr int RowTransitions(uint64_t board) { return std::popcount((board ^ (board >> 1)) & ~kColumn7); }
constexpr int ColumnTransitions(uint64_t board) { return std::popcount((board ^ (board >> 8)) & ~kRow7); }
// The older measures: filled walls before the first and after the last cell of every line.
constexpr int RowTransitionsOld(uint64_t board) {
    return RowTransitions(board) + std::popcount(~board & kColumn0) + std::popcount(~board & kColumn7);
}
constexpr int ColumnTransitionsOld(uint64_t board) {
    return ColumnTransitions(board) + std::popcount(~board & kRow0) + std::popcount(~board & kRow7);
}

}  // namespace lexora::block::bits

// Which tile lies on which, for the tiles of a board given in board order by cell id and floor.
//
// Two tiles whose cells overlap: the one on the higher floor lies on the other; on equal floors the
// later one in board order lies on the earlier one. A tile is covered by every tile that lies on it
// directly or through a chain of such tiles. The relation always points from a higher (floor, order)
// to a lower one, so it has no cycles.
//
// Overlaps are found through a cell index (each tile looks at its 3 by 3 neighbourhood), and the
// closure is kept as one bitset row per tile, filled in one pass from the top of the board down: a
// board of n tiles costs about 9n lookups and n / 64 word operations per edge.
//
// Pure code: compiled into the game and into lexora-content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lexora {

class TileCoverGraph {
public:
    struct Tile {
        int posId = 0;
        int floor = 0;
    };

    void Build(const std::vector<Tile>& tiles);

    int Size() const { return n_; }
    // Tiles lying directly on tile i, in board order.
    const std::vector<int>& DirectAbove(int i) const { return directAbove_[i]; }
    // Tiles tile i lies on directly, in board order.
    const std::vector<int>& DirectBelow(int i) const { return directBelow_[i]; }
    // Every tile covering tile i (directly or through a chain), in board order.
    std::vector<int> AllAbove(int i) const;
    bool IsAbove(int upper, int lower) const { return (row(lower)[upper >> 6] >> (upper & 63)) & 1u; }

private:
    const uint64_t* row(int i) const { return &closure_[static_cast<size_t>(i) * words_]; }
    uint64_t* row(int i) { return &closure_[static_cast<size_t>(i) * words_]; }

    int n_ = 0;
    size_t words_ = 0;
    std::vector<std::vector<int>> directAbove_;
    std::vector<std::vector<int>> directBelow_;
    std::vector<uint64_t> closure_;  // row i: bit u set when u covers i
};

}  // namespace lexora

// The mahjong board's side test and its card dealing, on plain tile records (no views): a tile of the
// mahjong mode can be taken when nothing lies on it and it is not hemmed in on both its left and its
// right by tiles of its own floor.
//
// Side test. Two tiles of one floor are side neighbours when their centres differ by at most half a
// tile height vertically (+ 0.01) and by less than a tile width (+ 0.01) horizontally; the one with the
// smaller x is on the left, one at the same x is on neither side. The test runs on unscaled board
// positions against unscaled tile sizes (128.8 x 142), so a cell of the half-tile grid is 64.4 x 71:
// on the integer cells a layout holds that is exactly |dx| <= 2 and |dy| <= 1 cells, which the cell
// index below uses to answer in constant time per tile. (Scaling the positions but not the sizes would
// let half-tile gaps count as neighbours on small boards.)
//
// Dealing. One random engine serves every draw: the engine's process-wide generator (a generator made
// per draw from the clock repeats its values within a clock tick).
// - Random deal of m kinds on n tiles: b = n / m lowered to an even number, c = (n - m * b) / 2 extra
//   pairs for the first c chosen kinds. An odd tile count has no full pair deal and is refused.
// - Re-deal: the board's kinds are handed out again in pairs along an order in which the tiles can be
//   taken (covers alone, or covers and sides). A pair's kind is drawn uniformly among the kinds still
//   to be dealt, each kind equally likely ([0, kinds left)), whatever its count. The re-deal is refused,
//   and the board keeps its deal, when a kind count is odd or some tile never becomes a candidate.
//   It does not promise a board that can be cleared: the rule checks a free pair afterwards.
//
// Pure code.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tile/engine2d/TileGeometry.h"

namespace lexora {

class MahjongSides {
public:
    static constexpr float delta = 0.01f;
    // Where q lies beside p on one floor with tiles of w x h: -1 left, +1 right, 0 not beside (or at the
    // same x).
    static int Side(TilePoint p, TilePoint q, float w, float h);
};

// Tiles of a board by floor and cell, for the side test in constant time per tile.
class MahjongCellIndex {
public:
    struct Tile {
        int floor = 0;
        TileCell cell;
    };
    void Build(const std::vector<Tile>& tiles);
    // Whether tile i has, among the tiles `counts` accepts, a side neighbour on the left and one on the
    // right.
    template <class Pred>
    bool HemmedIn(int i, Pred counts) const {
        return HasSide(i, -1, counts) && HasSide(i, 1, counts);
    }
    template <class Pred>
    bool HasSide(int i, int side, Pred counts) const {
        const Tile& t = tiles_[static_cast<size_t>(i)];
        for (int dx = 1; dx <= 2; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                auto it = cells_.find(Key(t.floor, t.cell.x + side * dx, t.cell.y + dy));
                if (it != cells_.end() && it->second != i && counts(it->second)) return true;
            }
        }
        return false;
    }
    int Size() const { return static_cast<int>(tiles_.size()); }

private:
    static int64_t Key(int floor, int x, int y) {
        return (static_cast<int64_t>(floor) << 32) ^ (static_cast<int64_t>(x + 1024) << 16) ^ static_cast<int64_t>(y + 1024);
    }
    std::vector<Tile> tiles_;
    std::unordered_map<int64_t, int> cells_;
};

class MahjongDeal {
public:
    struct Counts {
        int perKind = 0;
        int extraPairs = 0;
    };
    // Tiles per kind and extra pairs of a random deal of m kinds on n tiles.
    static Counts DealCounts(int n, int m);
    // The cards of a random deal: m distinct kinds of the face count (fewer when there are fewer faces),
    // shuffled over n tiles; empty (nothing dealt) for an odd n, no kinds or no faces.
    static std::vector<int> RandomDeal(int n, int m, int faceCount);

    // One tile of a board for the re-deal: its floor and cell, the tiles lying on it (transitively, as
    // the board's cover graph keeps them) and those it lies on, and its card.
    struct Tile {
        int floor = 0;
        TileCell cell;
        std::vector<int> presets;
        std::vector<int> children;
        int card = 0;
    };
    enum class Order { Covers, CoversAndSides };
    // Deals the tiles' cards again in pairs (see above). True when dealt; false (cards untouched) for an
    // odd kind count or a tile that never became a candidate.
    static bool ReDeal(std::vector<Tile>& tiles, Order order);
    // Kind counts of the tiles, by kind.
    static std::vector<std::pair<int, int>> KindCounts(const std::vector<Tile>& tiles);
};

}  // namespace lexora

/*
 * Turns a list of tiles into direct cover edges and then into their transitive closure. Build does
 * all the work, and the queries only read its result, with tile numbers being positions in the
 * list passed to it. A new Build replaces the earlier board completely.
 */
#include "tile/engine2d/TileCoverGraph.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <unordered_map>

#include "tile/engine2d/TileGeometry.h"

namespace lexora {

void TileCoverGraph::Build(const std::vector<Tile>& tiles) {
    n_ = static_cast<int>(tiles.size());
    // Rounded up to whole 64-bit words: 64 tiles need one word a row, 65 need two.
    words_ = (static_cast<size_t>(n_) + 63) / 64;
    directAbove_.assign(n_, {});
    directBelow_.assign(n_, {});
    closure_.assign(static_cast<size_t>(n_) * words_, 0);

    // Overlapping tiles share a cell of each other's 3 by 3 neighbourhood: look there only.
    std::vector<TileCell> cells(n_);
    // A cell may hold several tiles, stacked on different floors, hence a list for each.
    std::unordered_map<int, std::vector<int>> byCell;
    byCell.reserve(static_cast<size_t>(n_) * 2);
    for (int i = 0; i < n_; ++i) {
        cells[i] = TileUtils::IdToV2(tiles[i].posId);
        byCell[tiles[i].posId].push_back(i);
    }
    for (int i = 0; i < n_; ++i) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                auto found = byCell.find(TileUtils::V2ToId({cells[i].x + dx, cells[i].y + dy}));
                if (found == byCell.end()) continue;
                for (int k : found->second) {
                    // Both tiles of a pair find each other, so only the one earlier in the list
                    // records the edge. This also skips the tile itself.
                    if (k <= i) continue;
                    // k lies on i unless k's floor is lower (on equal floors the later lies on the earlier).
                    const bool iOnK = tiles[k].floor < tiles[i].floor;
                    // With i on floor 2 and k on floor 1, i is the upper one; with both on floor 1
                    // it is k, the later.
                    const int upper = iOnK ? i : k;
                    const int lower = iOnK ? k : i;
                    directAbove_[lower].push_back(upper);
                    directBelow_[upper].push_back(lower);
                }
            }
        }
    }
    for (auto& list : directAbove_) std::sort(list.begin(), list.end());
    for (auto& list : directBelow_) std::sort(list.begin(), list.end());

    // From the top down: every tile above i is handled before i.
    std::vector<int> order(n_);
    std::iota(order.begin(), order.end(), 0);
    // The same rule as for the edges: higher floor first, then the later tile on equal floors.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (tiles[a].floor != tiles[b].floor) return tiles[a].floor > tiles[b].floor;
        return a > b;
    });
    // The row of an upper tile is complete by now, so merging it brings in all tiles above that
    // one as well.
    for (int lower : order) {
        uint64_t* target = row(lower);
        for (int upper : directAbove_[lower]) {
            // Tile 70 is bit 6 of word 1.
            target[upper >> 6] |= uint64_t(1) << (upper & 63);
            const uint64_t* above = row(upper);
            for (size_t w = 0; w < words_; ++w) target[w] |= above[w];
        }
    }
}

std::vector<int> TileCoverGraph::AllAbove(int i) const {
    std::vector<int> out;
    const uint64_t* bits = row(i);
    for (size_t w = 0; w < words_; ++w) {
        uint64_t word = bits[w];
        // Takes the lowest set bit and clears it, so the result comes out in ascending order. The
        // zero test is needed because the bit count is undefined for 0.
        while (word) {
            const int bit = __builtin_ctzll(word);
            out.push_back(static_cast<int>(w * 64) + bit);
            word &= word - 1;
        }
    }
    return out;
}

}  // namespace lexora

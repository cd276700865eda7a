// The path finder of a jam map: the route an item walks from its cell to the exit row (the near edge,
// row gridSize - 1), or none. The estimate of a node is taken from the row of the node that reached it
// and outweighs the step count, so the search runs almost greedily to the exit; neighbours enter in the
// order up, left, down, right, ties go to the earliest entry, a finished cell is never reopened, and
// left and right are the numbers -1 and +1 with no row-edge check (column 0 wraps to the row above).
//
// The search keeps its nodes in flat arrays by cell number and a heap keyed by (F, entry order); an
// improved node keeps its entry number, as an entry of the open list keeps its place. The arrays are
// reused across searches, so a search allocates nothing once they have grown to the grid.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "minigames/jam/TerrainTile.h"

namespace lexora::jam {

class AStarGrid {
public:
    virtual ~AStarGrid() = default;

    int gridSize = 16;

    // The walkable cells of the terrain, by cell number, in registration order.
    void ClearWalkableTiles();
    void AddWalkableTile(TerrainTile* tile);
    TerrainTile* GetGridSpot(int index) const {
        return index >= 0 && index < static_cast<int>(cells_.size()) ? cells_[static_cast<size_t>(index)] : nullptr;
    }
    const std::vector<TerrainTile*>& WalkableTiles() const { return order_; }

    bool IsEndPoint(int index) const { return index / gridSize == gridSize - 1; }
    int GetHPoint(int index) const { return gridSize * (gridSize - index / gridSize); }

    // The route from start to the exit row, or none.
    std::optional<std::vector<int>> FindPath(int startTileIndex);
    // The same into out (cleared first); false when there is no route. No allocation once warm.
    bool FindPath(int startTileIndex, std::vector<int>& out);

private:
    bool Open(int index) const {
        const TerrainTile* t = GetGridSpot(index);
        return t && t->walkable;
    }
    struct HeapEntry {
        int f;
        uint32_t seq;
        int index;
    };
    void Push(HeapEntry e);
    HeapEntry Pop();

    std::vector<TerrainTile*> cells_;
    std::vector<TerrainTile*> order_;
    // Per-cell search state, valid when stamp_[i] == stampNow_.
    std::vector<uint32_t> stamp_;
    std::vector<int> g_, h_, f_, parent_;
    std::vector<uint32_t> seq_;
    std::vector<uint8_t> finished_;
    std::vector<HeapEntry> heap_;
    uint32_t stampNow_ = 0;
};

// The search as the open and finished lists describe it, node by node: the reference the fast search
// must agree with (tests and the benchmark compare the two).
std::optional<std::vector<int>> LiteralFindPath(const AStarGrid& grid, int startTileIndex);

}  // namespace lexora::jam

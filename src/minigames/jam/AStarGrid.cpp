/*
 * Keeps the walkable tiles by cell number and searches them for a route to the exit row, once with
 * a heap and once with plain lists. The tiles must be registered first, but their walkable flag is
 * read during the search, so a cell can be blocked or opened between searches. FindPath takes the
 * lowest entry with Pop, enters or improves its neighbours with Push and follows parent_ back from
 * the exit. LiteralFindPath has to make the same choices, so a change to the neighbour order, the
 * estimate or the tie rule belongs in both.
 */
#include "minigames/jam/AStarGrid.h"

#include <algorithm>
#include <memory>

namespace lexora::jam {

void AStarGrid::ClearWalkableTiles() {
    cells_.assign(static_cast<size_t>(gridSize) * static_cast<size_t>(gridSize), nullptr);
    order_.clear();
}

// Null tiles and negative indexes are ignored; an index past gridSize * gridSize grows the table.
void AStarGrid::AddWalkableTile(TerrainTile* tile) {
    if (!tile || tile->index < 0) return;
    const size_t at = static_cast<size_t>(tile->index);
    if (at >= cells_.size()) cells_.resize(at + 1, nullptr);
    if (!cells_[at]) order_.push_back(tile);
    cells_[at] = tile;
}

namespace {
// Orders by F, then by entry number. No two heap entries share both, so the order of the pops
// doesn't depend on how the heap is laid out.
bool Before(int fa, uint32_t sa, int fb, uint32_t sb) { return fa < fb || (fa == fb && sa < sb); }
}  // namespace

void AStarGrid::Push(HeapEntry e) {
    heap_.push_back(e);
    size_t i = heap_.size() - 1;
    while (i > 0) {
        const size_t up = (i - 1) / 2;
        if (!Before(heap_[i].f, heap_[i].seq, heap_[up].f, heap_[up].seq)) break;
        std::swap(heap_[i], heap_[up]);
        i = up;
    }
}

// The heap must not be empty. The last entry moves to the root and sinks until neither child comes
// before it.
AStarGrid::HeapEntry AStarGrid::Pop() {
    const HeapEntry top = heap_.front();
    heap_.front() = heap_.back();
    heap_.pop_back();
    size_t i = 0;
    const size_t n = heap_.size();
    for (;;) {
        const size_t l = 2 * i + 1, r = l + 1;
        size_t best = i;
        if (l < n && Before(heap_[l].f, heap_[l].seq, heap_[best].f, heap_[best].seq)) best = l;
        if (r < n && Before(heap_[r].f, heap_[r].seq, heap_[best].f, heap_[best].seq)) best = r;
        if (best == i) break;
        std::swap(heap_[i], heap_[best]);
        i = best;
    }
    return top;
}

std::optional<std::vector<int>> AStarGrid::FindPath(int startTileIndex) {
    std::vector<int> route;
    if (!FindPath(startTileIndex, route)) return std::nullopt;
    return route;
}

// Leaves out empty when it returns false. The start's own tile is not looked up, so a route can
// begin on a cell that is blocked or not registered; a start in the exit row is its own route.
bool AStarGrid::FindPath(int s, std::vector<int>& out) {
    out.clear();
    if (IsEndPoint(s)) {
        out.push_back(s);
        return true;
    }
    if (s < 0) return false;
    // The start may lie past the registered cells, so the arrays must cover it too; neighbours
    // can't, since Open turns them down.
    const size_t cellCount = std::max(cells_.size(), static_cast<size_t>(s) + 1);
    if (stamp_.size() < cellCount) {
        stamp_.resize(cellCount, 0);
        g_.resize(cellCount);
        h_.resize(cellCount);
        f_.resize(cellCount);
        parent_.resize(cellCount);
        seq_.resize(cellCount);
        finished_.resize(cellCount);
    }
    // A new stamp makes all per-cell state stale at once, with no clearing between searches. Added
    // cells carry stamp 0, so 0 must not become the current stamp.
    if (++stampNow_ == 0) {  // the stamp wrapped: forget every cell
        std::fill(stamp_.begin(), stamp_.end(), 0);
        stampNow_ = 1;
    }
    heap_.clear();
    uint32_t nextSeq = 0;
    auto touch = [&](int i) {
        const size_t at = static_cast<size_t>(i);
        stamp_[at] = stampNow_;
        finished_[at] = 0;
    };
    const size_t s0 = static_cast<size_t>(s);
    touch(s);
    g_[s0] = 0;
    h_[s0] = 0;
    f_[s0] = 0;
    parent_[s0] = -1;
    seq_[s0] = nextSeq++;
    Push({0, seq_[s0], s});
    const int offsets[4] = {-gridSize, -1, gridSize, 1};  // up, left, down, right
    while (!heap_.empty()) {
        const HeapEntry e = Pop();
        const size_t at = static_cast<size_t>(e.index);
        if (finished_[at] || f_[at] != e.f) continue;  // a stale entry of an improved node
        finished_[at] = 1;
        if (IsEndPoint(e.index)) {
            for (int i = e.index; i != -1; i = parent_[static_cast<size_t>(i)]) out.push_back(i);
            std::reverse(out.begin(), out.end());
            return true;
        }
        const int g = g_[at] + 1;
        // All four neighbours share this estimate. On open ground with gridSize 16, start 100 (row
        // 6) gives h = 16 * (16 - 6) = 160, so 84, 99, 116 and 101 enter with f 161. When 116 is
        // expanded, 132 gets 2 + 144 = 146 and overtakes 101, which is still waiting.
        const int h = GetHPoint(e.index);
        for (int offset : offsets) {
            const int n = e.index + offset;
            if (!Open(n)) continue;
            const size_t nat = static_cast<size_t>(n);
            if (stamp_[nat] == stampNow_) {
                if (finished_[nat]) continue;
                if (g < g_[nat]) {  // already open: a shorter way keeps its entry and its estimate
                    g_[nat] = g;
                    f_[nat] = g + h_[nat];
                    parent_[nat] = e.index;
                    // The older entry stays in the heap with its larger f; the check after Pop
                    // drops it if it comes up.
                    Push({f_[nat], seq_[nat], n});
                }
                continue;
            }
            touch(n);
            g_[nat] = g;
            h_[nat] = h;
            f_[nat] = g + h;
            parent_[nat] = e.index;
            seq_[nat] = nextSeq++;
            Push({f_[nat], seq_[nat], n});
        }
    }
    return false;
}

// --- The reference search ---------------------------------------------------------------------------

namespace {

struct PathNode {
    explicit PathNode(int tileIndex) : TileIndex(tileIndex) {}
    int TileIndex;
    PathNode* LastNode = nullptr;
    int GPoint = 0;
    int HPoint = 0;
    int FPoint = 0;
};

}  // namespace

std::optional<std::vector<int>> LiteralFindPath(const AStarGrid& grid, int s) {
    if (grid.IsEndPoint(s)) return std::vector<int>{s};
    // Growing this vector moves the owning pointers, not the nodes, so the raw pointers in
    // openList and LastNode stay valid until the return.
    std::vector<std::unique_ptr<PathNode>> nodes;  // owns every node made
    auto make = [&nodes](int index) {
        nodes.push_back(std::make_unique<PathNode>(index));
        return nodes.back().get();
    };
    std::vector<int> finishedList;
    std::vector<PathNode*> openList{make(s)};
    auto neighbour = [&](PathNode* node, int index) -> PathNode* {
        const TerrainTile* tile = grid.GetGridSpot(index);
        if (!tile || !tile->walkable) return nullptr;
        PathNode* n = make(index);
        n->GPoint = node->GPoint + 1;
        n->HPoint = grid.GetHPoint(node->TileIndex);
        n->FPoint = n->GPoint + n->HPoint;
        n->LastNode = node;
        return n;
    };
    while (!openList.empty()) {
        size_t best = 0;
        for (size_t i = 1; i < openList.size(); ++i) {
            // The strict comparison keeps the earliest entry on a tie, as the entry number does in
            // the heap.
            if (openList[i]->FPoint < openList[best]->FPoint) best = i;
        }
        PathNode* node = openList[best];
        finishedList.push_back(node->TileIndex);
        // erase keeps the others in order; swapping in the last entry would change which tie wins.
        openList.erase(openList.begin() + static_cast<std::ptrdiff_t>(best));
        if (grid.IsEndPoint(node->TileIndex)) {
            std::vector<int> route;
            for (PathNode* n = node; n; n = n->LastNode) route.push_back(n->TileIndex);
            std::reverse(route.begin(), route.end());
            return route;
        }
        const int g = grid.gridSize;
        for (PathNode* newNode : {neighbour(node, node->TileIndex - g), neighbour(node, node->TileIndex - 1),
                                  neighbour(node, node->TileIndex + g), neighbour(node, node->TileIndex + 1)}) {
            if (!newNode) continue;
            auto open = std::find_if(openList.begin(), openList.end(),
                                     [&](const PathNode* o) { return o->TileIndex == newNode->TileIndex; });
            if (open != openList.end()) {
                if (node->GPoint + 1 < (*open)->GPoint) {
                    (*open)->LastNode = node;
                    (*open)->GPoint = node->GPoint + 1;
                    (*open)->FPoint = (*open)->GPoint + (*open)->HPoint;
                }
                continue;
            }
            const TerrainTile* tile = grid.GetGridSpot(newNode->TileIndex);
            const bool finished =
                std::find(finishedList.begin(), finishedList.end(), newNode->TileIndex) != finishedList.end();
            if (tile && tile->walkable && !finished) openList.push_back(newNode);
        }
    }
    return std::nullopt;
}

}  // namespace lexora::jam

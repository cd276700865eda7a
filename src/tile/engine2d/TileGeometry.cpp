/*
 * Converts between cells, packed ids and positions, and tests tiles for overlap and cover. Both
 * classes decode an id the same way: the remainder by 10000 holds the two magnitudes, the quotient
 * the two signs. Neighbour searches turn the id into a cell, shift the cell and pack it again,
 * since adding to an id directly would go wrong across zero.
 */
#include "tile/engine2d/TileGeometry.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "tile/engine2d/TileRecords.h"

namespace lexora {

// Id 30102 leaves r = 102 and flags = 3, so x = 2 and y = 2 both turn negative, giving (-2, -2).
TileCell TileUtils::IdToV2(int id) {
    const int r = id % 10000;
    const int flags = id / 10000;
    TileCell v{r % size, r / size};
    if (flags == 1 || flags == 3) v.x = -v.x;
    if (flags >= 2) v.y = -v.y;
    return v;
}

int TileUtils::V2ToId(TileCell v) {
    int id = std::abs(v.x) + std::abs(v.y) * size;
    if (v.x < 0) id += 10000;
    if (v.y < 0) id += 20000;
    return id;
}

bool TileUtils::Collide(TileCell a, TileCell b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

bool TileUtils::Collide(int id1, int id2) { return Collide(IdToV2(id1), IdToV2(id2)); }

TileCell TileUtils::Pos2ToV2(TilePoint p) {
    // floor and not a plain cast: x = -10 belongs to cell -1, while truncation would put it in
    // cell 0.
    return {static_cast<int>(std::floor(p.x / 50.0f)), static_cast<int>(std::floor(p.y / 50.0f))};
}

std::array<int, 9> TileUtils::Mask(int id) {
    const TileCell c = IdToV2(id);
    std::array<int, 9> ids{};
    int n = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) ids[n++] = V2ToId({c.x + dx, c.y + dy});
    }
    return ids;
}

std::vector<int> TileUtils::AddBlock(int id, int /*mode1*/, int mode2, std::mt19937& random) {
    const TileCell c = IdToV2(id);
    std::uniform_int_distribution<int> offset(-1, 1);
    const int startX = offset(random);
    const int startY = offset(random);
    // Offsets run up to 1, so a step of 2 yields two cells from a start of -1 and one from 0 or 1;
    // a step of 4 yields one from any start.
    const int stepX = 2 + 2 * (mode2 % 2);
    const int stepY = 2 + 2 * (mode2 / 2);
    std::vector<int> cells;
    for (int dx = startX; dx < 2; dx += stepX) {
        for (int dy = startY; dy < 2; dy += stepY) cells.push_back(V2ToId({c.x + dx, c.y + dy}));
    }
    return cells;
}

int TileGameUtils::V2ToId(TilePoint v) {
    float id = std::fabs(v.x) + std::fabs(v.y) * size;
    if (v.x < 0) id += 10000;
    if (v.y < 0) id += 20000;
    return static_cast<int>(id);
}

TilePoint TileGameUtils::IdToTable2(int id) {
    const float r = std::fmod(static_cast<float>(id), 10000.0f);
    TilePoint v{std::fmod(r, size), std::floor(r / size)};
    const int flags = id / 10000;
    if (flags == 1 || flags == 3) v.x = -v.x;
    if (flags >= 2) v.y = -v.y;
    return v;
}

TilePoint TileGameUtils::V2ToPos2(TilePoint v) {
    // At the default sizes cell (0, 0) has its centre at (70, 74), half of a 140 by 148 tile.
    return {(v.x + 1) * size * blockWidth * blockScale, (v.y + 1) * size * blockHeight * blockScale};
}

bool TileGameUtils::Collide(int id1, int id2) {
    const TilePoint a = IdToTable2(id1);
    const TilePoint b = IdToTable2(id2);
    return std::fabs(a.x - b.x) < 2 && std::fabs(a.y - b.y) < 2;
}

bool TileGameUtils::IsVisible(const CreateData& tile, const std::vector<PosData>& tiles) {
    // How far above a tile lies makes no difference, so ids from different floors share one set.
    std::set<int> above;
    for (const PosData& other : tiles) {
        if (other.floor > tile.floor && Collide(other.posId, tile.posId)) above.insert(other.posId);
    }
    // A higher tile on the very same cell covers the face alone.
    if (above.count(tile.posId)) return false;
    const TilePoint c = IdToTable2(tile.posId);
    auto has = [&](int dx, int dy) { return above.count(V2ToId({c.x + dx, c.y + dy})) != 0; };
    // Each set of neighbours covers the whole face.
    const bool hidden = (has(1, 0) && has(-1, 0)) || (has(0, 1) && has(0, -1)) ||
                        (has(0, 1) && has(1, -1) && has(-1, -1)) || (has(0, -1) && has(1, 1) && has(-1, 1)) ||
                        (has(1, 0) && has(-1, 1) && has(-1, -1)) || (has(-1, 0) && has(1, 1) && has(1, -1)) ||
                        (has(1, 1) && has(-1, 1) && has(1, -1) && has(-1, -1));
    return !hidden;
}

}  // namespace lexora

/*
 * Deals cards to a mahjong board in pairs, either at random or along an order in which tiles come
 * free. RandomDeal only returns a list of kinds, while ReDeal keeps the board's own kinds and
 * moves them between tiles. ReDeal plays the board backwards from nothing: it draws from a
 * candidate list, and each dealt tile counts as removed for the cover and side tests of the rest.
 * Tiles are named throughout by their position in the input vector, so covers, children and the
 * cell index must use that same numbering.
 */
#include "tile/engine2d/MahjongDeal.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Random.h"

namespace lexora {

int MahjongSides::Side(TilePoint p, TilePoint q, float w, float h) {
    // The tolerance keeps tiles exactly one width apart as neighbours despite float rounding: at
    // width 128.8 a gap of 128.8 passes, while the next half-tile step, 193.2, does not.
    if (std::fabs(p.y - q.y) > h * 0.5f + delta || std::fabs(p.x - q.x) >= w + delta) return 0;
    if (q.x < p.x) return -1;
    if (q.x > p.x) return 1;
    return 0;
}

void MahjongCellIndex::Build(const std::vector<Tile>& tiles) {
    tiles_ = tiles;
    cells_.clear();
    cells_.reserve(tiles.size() * 2);
    // The stored value is the tile's position in the input, which is what the caller's predicate
    // receives. If two tiles share a floor and cell, emplace keeps the first.
    for (size_t i = 0; i < tiles.size(); ++i) cells_.emplace(Key(tiles[i].floor, tiles[i].cell.x, tiles[i].cell.y), static_cast<int>(i));
}

MahjongDeal::Counts MahjongDeal::DealCounts(int n, int m) {
    Counts c;
    if (n <= 0 || m <= 0) return c;
    c.perKind = n / m;
    // Lowering to an even count keeps each kind pairable. For 10 tiles and 3 kinds, 3 becomes 2
    // and 2 extra pairs remain, so the kinds get 4, 4 and 2 tiles. With an even n the remainder is
    // below 2 * m, so there are always fewer extra pairs than kinds.
    if (c.perKind % 2 != 0) --c.perKind;
    c.extraPairs = (n - m * c.perKind) / 2;
    return c;
}

std::vector<int> MahjongDeal::RandomDeal(int n, int m, int faceCount) {
    m = std::min(m, faceCount);
    if (n <= 0 || m <= 0 || n % 2 != 0) return {};
    const Counts counts = DealCounts(n, m);
    // m distinct kinds of the faces, in random order (a partial shuffle of all faces).
    std::vector<int> faces(static_cast<size_t>(faceCount));
    for (int k = 0; k < faceCount; ++k) faces[static_cast<size_t>(k)] = k;
    for (int i = 0; i < m; ++i) std::swap(faces[static_cast<size_t>(i)], faces[static_cast<size_t>(engine::Random::Range(i, faceCount))]);
    std::vector<int> deal;
    deal.reserve(static_cast<size_t>(n));
    for (int i = 0; i < m; ++i) deal.insert(deal.end(), static_cast<size_t>(counts.perKind), faces[static_cast<size_t>(i)]);
    for (int i = 0; i < counts.extraPairs; ++i) deal.insert(deal.end(), 2, faces[static_cast<size_t>(i)]);
    // Shuffled from the end: position p trades with one drawn from 0 to p.
    for (int p = static_cast<int>(deal.size()) - 1; p > 0; --p) std::swap(deal[static_cast<size_t>(p)], deal[static_cast<size_t>(engine::Random::Range(0, p + 1))]);
    return deal;
}

std::vector<std::pair<int, int>> MahjongDeal::KindCounts(const std::vector<Tile>& tiles) {
    std::map<int, int> counts;
    for (const Tile& t : tiles) ++counts[t.card];
    return {counts.begin(), counts.end()};
}

bool MahjongDeal::ReDeal(std::vector<Tile>& tiles, Order order) {
    std::vector<std::pair<int, int>> kinds = KindCounts(tiles);
    for (const auto& [kind, count] : kinds) {
        // Pairs cannot use up an odd count, and -1 marks an undealt tile below, so a negative kind
        // could not be told apart from one.
        if (count % 2 != 0 || kind < 0) return false;
    }
    const int n = static_cast<int>(tiles.size());
    std::vector<int> card(static_cast<size_t>(n), -1);
    std::vector<char> candidate(static_cast<size_t>(n), 0);
    std::vector<int> candidates;
    candidates.reserve(static_cast<size_t>(n));
    MahjongCellIndex sides;
    if (order == Order::CoversAndSides) {
        std::vector<MahjongCellIndex::Tile> cells;
        cells.reserve(tiles.size());
        for (const Tile& t : tiles) cells.push_back({t.floor, t.cell});
        sides.Build(cells);
    }
    auto undealt = [&card](int j) { return card[static_cast<size_t>(j)] == -1; };
    // Not hemmed in on both sides by tiles still to be dealt.
    auto sideOpen = [&](int i) { return order == Order::Covers || !sides.HemmedIn(i, undealt); };
    auto coversDealt = [&](int i) {
        for (int p : tiles[static_cast<size_t>(i)].presets) {
            if (undealt(p)) return false;
        }
        return true;
    };
    // The flag is never cleared, so a tile enters the list at most once, even after it has been
    // drawn.
    auto add = [&](int i) {
        if (candidate[static_cast<size_t>(i)]) return;
        candidate[static_cast<size_t>(i)] = 1;
        candidates.push_back(i);
    };
    // Nothing is dealt yet, so every tile still blocks. In a lone row at x = 0, 2 and 4 the two
    // ends start as candidates and the middle one waits.
    for (int i = 0; i < n; ++i) {
        if (tiles[static_cast<size_t>(i)].presets.empty() && sideOpen(i)) add(i);
    }
    int kind = -1;
    size_t kindAt = 0;
    for (int dealt = 0; !candidates.empty(); ++dealt) {
        if (dealt % 2 == 0) {
            // A new pair: any kind still to be dealt, each equally likely.
            kindAt = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())));
            kind = kinds[kindAt].first;
        }
        // Counts are even and fall by two per pair, so a kind can run out only on a pair's second
        // tile. That keeps kindAt valid between the two halves, and the next even step draws a new
        // one.
        if (--kinds[kindAt].second == 0) kinds.erase(kinds.begin() + static_cast<long>(kindAt));
        const size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        const int tile = candidates[at];
        // Filling the gap with the last entry removes in constant time; list order does not matter
        // because draws are random.
        candidates[at] = candidates.back();
        candidates.pop_back();
        card[static_cast<size_t>(tile)] = kind;
        if (kinds.empty()) break;
        if (order == Order::Covers) {
            // The tiles under it whose other covers are all dealt.
            for (int child : tiles[static_cast<size_t>(tile)].children) {
                if (undealt(child) && !candidate[static_cast<size_t>(child)] && coversDealt(child)) add(child);
            }
        } else if (candidates.empty()) {
            for (int i = 0; i < n; ++i) {
                if (undealt(i) && !candidate[static_cast<size_t>(i)] && coversDealt(i) && sideOpen(i)) add(i);
            }
        }
    }
    // The new cards stay in a local vector until every tile has one, so a refusal here leaves the
    // board's deal as it was.
    if (std::find(card.begin(), card.end(), -1) != card.end()) return false;
    for (int i = 0; i < n; ++i) tiles[static_cast<size_t>(i)].card = card[static_cast<size_t>(i)];
    return true;
}

}  // namespace lexora

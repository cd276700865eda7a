/*
 * Judges a tile layout by its tile counts, its geometry and a greedy replay of its deal.
 * CheckTileLayout gathers errors rule by rule and goes on after a broken one, except for an empty
 * layout; the replay in DealClears comes last, and only for a triple layout with no error so far.
 * DealClears keeps one ReplayState and tries each kind on a copy of it through Replay, whose
 * PlayKind finds tappable tiles with Free and moves them with Tap.
 */
#include "tile/engine2d/TileLayoutRules.h"

#include <algorithm>
#include <map>
#include <set>

#include "tile/engine2d/TileCoverGraph.h"
#include "tile/engine2d/TileGeometry.h"

namespace lexora {

namespace {

std::string Tile(size_t i) { return "tile " + std::to_string(i); }

// The board and the hand while a deal is replayed.
struct ReplayState {
    // Indexed like asset.blocks, 1 while the tile lies on the board. The graph is built from the
    // same list in the same order, so its tile numbers can be used here directly.
    std::vector<char> onBoard;
    std::map<int, int> hand;  // kind -> tiles in the hand
    int handSize = 0;
    int left = 0;
};

struct Replay {
    const DataAsset& asset;
    const TileCoverGraph& graph;
    int slots;

    bool Free(const ReplayState& s, int i) const {
        for (int upper : graph.DirectAbove(i)) {
            if (s.onBoard[upper]) return false;
        }
        return true;
    }

    // Taps the tile into the hand; false when the hand fills.
    bool Tap(ReplayState& s, int i, int& peak) const {
        s.onBoard[i] = 0;
        --s.left;
        const int kind = asset.CardOf(i);
        ++s.handSize;
        if (++s.hand[kind] == 3) {
            s.hand[kind] = 0;
            s.handSize -= 3;
        }
        // Measured after a finished triple has left. With 7 slots, a hand of 6 that takes the
        // third of a kind goes 6, 7, 4 and plays on, while a tile that completes nothing makes it
        // 7 and ends the replay.
        peak = std::max(peak, s.handSize);
        return s.handSize < slots;
    }

    // Plays one triple of the kind: the tiles of that kind with the fewest covers on the board, their
    // covers tapped first. False when the kind has too few tiles or the hand fills.
    bool PlayKind(ReplayState& s, int kind, int& peak) const {
        // Tap resets a kind's count at 3, so the hand holds 0 to 2 of it and need is 1 to 3. A
        // kind that is played out has no candidates and fails the size check below.
        const int need = 3 - s.hand[kind];
        std::vector<std::pair<size_t, int>> candidates;  // (covers on the board, tile)
        for (int i = 0; i < graph.Size(); ++i) {
            if (!s.onBoard[i] || asset.CardOf(i) != kind) continue;
            size_t covers = 0;
            for (int upper : graph.AllAbove(i)) covers += s.onBoard[upper] ? 1 : 0;
            candidates.emplace_back(covers, i);
        }
        if (static_cast<int>(candidates.size()) < need) return false;
        // Sorts by covers, then by tile index, so ties are settled the same way on every run.
        std::sort(candidates.begin(), candidates.end());
        std::set<int> targets;
        std::set<int> covers;
        for (int n = 0; n < need; ++n) {
            const int tile = candidates[n].second;
            targets.insert(tile);
            for (int upper : graph.AllAbove(tile)) {
                if (s.onBoard[upper]) covers.insert(upper);
            }
        }
        // A target lying on another target was gathered as a cover too. Left in both sets, it
        // would be tapped as a cover and then never be free as a target, and the kind would fail.
        for (int t : targets) covers.erase(t);
        // Covers into the hand first, each once it is free (a target above a cover goes when nothing
        // else is free), then the tiles themselves.
        while (!covers.empty() || !targets.empty()) {
            auto free = [&](int i) { return s.onBoard[i] && Free(s, i); };
            auto it = std::find_if(covers.begin(), covers.end(), free);
            std::set<int>* from = &covers;
            if (it == covers.end()) {
                it = std::find_if(targets.begin(), targets.end(), free);
                from = &targets;
            }
            if (it == from->end()) return false;
            const int tile = *it;
            from->erase(it);
            if (!Tap(s, tile, peak)) return false;
        }
        return true;
    }
};

}  // namespace

bool DealClears(const DataAsset& asset, int handSlots, std::string* why) {
    std::vector<TileCoverGraph::Tile> tiles;
    tiles.reserve(asset.blocks.size());
    for (size_t i = 0; i < asset.blocks.size(); ++i) tiles.push_back({asset.PosIdOf(i), asset.blocks[i].floor});
    TileCoverGraph graph;
    graph.Build(tiles);
    const Replay replay{asset, graph, handSlots};

    ReplayState state;
    state.onBoard.assign(tiles.size(), 1);
    state.left = static_cast<int>(tiles.size());
    std::set<int> kinds;
    for (size_t i = 0; i < tiles.size(); ++i) kinds.insert(asset.CardOf(i));
    // Every kind played taps at least one tile, so left falls each round and the loop ends. The
    // choice is greedy: a triple once played is not taken back.
    while (state.left > 0) {
        bool played = false;
        ReplayState best;
        int bestPeak = 0;
        for (int kind : kinds) {
            // PlayKind leaves its state half played when it fails, so each kind works on a copy.
            ReplayState trial = state;
            int peak = trial.handSize;
            if (!replay.PlayKind(trial, kind, peak)) continue;
            // The lowest peak wins; on equal peaks, the trial with more tiles left does, so 20
            // left beats 18. On a full tie the lower kind stays, as the set runs in ascending
            // order.
            if (!played || peak < bestPeak || (peak == bestPeak && trial.left > best.left)) {
                best = std::move(trial);
                bestPeak = peak;
                played = true;
            }
        }
        if (!played) {
            if (why) {
                *why = "the deal does not clear with " + std::to_string(handSlots) + " slots: stuck with " +
                       std::to_string(state.left) + " tiles on the board and " + std::to_string(state.handSize) +
                       " in the hand";
            }
            return false;
        }
        state = std::move(best);
    }
    // The board can empty with tiles still held: a single tile of kind 2 lying on three of kind 1
    // is tapped as a cover and finds no partners.
    if (state.handSize != 0) {
        if (why) *why = "the deal leaves " + std::to_string(state.handSize) + " tiles in the hand";
        return false;
    }
    return true;
}

std::vector<std::string> CheckTileLayout(const DataAsset& asset, const TileLayoutCheck& check) {
    std::vector<std::string> errors;
    const size_t n = asset.blocks.size();
    if (n == 0) {
        errors.push_back("the layout has no tile");
        return errors;
    }
    std::map<int, int> counts;
    for (size_t i = 0; i < n; ++i) {
        const int kind = asset.CardOf(i);
        ++counts[kind];
        if (kind < 0 || kind >= check.faceCount) {
            errors.push_back(Tile(i) + " has the kind " + std::to_string(kind) + ", at or above the face count " +
                             std::to_string(check.faceCount));
        }
    }
    // Four tiles of one kind pass as pairs but leave one over as triples.
    for (const auto& [kind, count] : counts) {
        if (check.rules == TileRuleSet::Triples && count % 3 != 0) {
            errors.push_back("kind " + std::to_string(kind) + " has " + std::to_string(count) + " tiles, not a multiple of 3");
        } else if (check.rules == TileRuleSet::Pairs && count % 2 != 0) {
            errors.push_back("kind " + std::to_string(kind) + " has " + std::to_string(count) + " tiles, an odd count");
        }
    }
    bool geometryOk = true;
    for (size_t i = 0; i < n; ++i) {
        const DataBlock& a = asset.blocks[i];
        const TileCell ca{TileUtils::B2ToV2(a.x), TileUtils::B2ToV2(a.y)};
        for (size_t k = i + 1; k < n; ++k) {
            const DataBlock& b = asset.blocks[k];
            const TileCell cb{TileUtils::B2ToV2(b.x), TileUtils::B2ToV2(b.y)};
            // Colliding tiles on different floors are an ordinary stack as long as both have the
            // same isLook.
            if (!TileUtils::Collide(ca, cb)) continue;
            if (a.floor == b.floor && ca == cb) {
                errors.push_back(Tile(i) + " and " + Tile(k) + " share the cell (" + std::to_string(ca.x) + ", " +
                                 std::to_string(ca.y) + ") on floor " + std::to_string(a.floor));
                geometryOk = false;
            } else if (a.floor == b.floor) {
                errors.push_back(Tile(i) + " and " + Tile(k) + " overlap on floor " + std::to_string(a.floor));
                geometryOk = false;
            } else if (a.isLook != b.isLook) {
                const size_t dark = a.isLook ? k : i;
                const size_t light = a.isLook ? i : k;
                errors.push_back("dark " + Tile(dark) + " overlaps light " + Tile(light));
                geometryOk = false;
            }
        }
    }
    // Tile numbers start at 0, so tile 11 exists only from 12 tiles on.
    if (check.firstMahjongLevel && n < 12) {
        errors.push_back("the first mahjong level needs the tiles 0, 1, 4, 5, 10 and 11 for its rules guide");
    }
    // The replay relies on sound covers and counts, so it is skipped once any rule above has
    // failed.
    if (check.rules == TileRuleSet::Triples && geometryOk && errors.empty()) {
        std::string why;
        if (!DealClears(asset, check.handSlots, &why)) errors.push_back(why);
    }
    return errors;
}

}  // namespace lexora

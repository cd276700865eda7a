/*
 * Deals the positions of a layered tile layout into triples and returns one card number per
 * position. The constructor validates the layout and turns the curve into one table row per
 * triple. OnRandom then seeds, calls Init, lets DoRandom take triples of free or shallow tiles
 * through a hand of limited size, and has Mod14 turn triple numbers into faces. OnRefresh runs the
 * same deal but hands out faces the caller supplies. The shapes share the cover bit rows, the
 * free-tile sets, the hand and the counters, and candidate lists are cached against stamp_, so
 * changes to the layout must go through StackCard or FirstReset. When the search gets stuck, both
 * entries fill in the cards without it and set fellBack.
 */
#include "tile/deal/StrictGenerateNew.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/AnimationCurve.h"
#include "tile/engine2d/TileGeometry.h"

namespace lexora::deal {

namespace {

// Highest layer a position may have, the limit itself included.
constexpr int kMaxLayer = 10000;

// An id counts as a cell only if decoding and encoding it gives the same id back, so two different
// accepted ids can't stand for one cell.
bool Decodable(int id) {
    if (id < 0 || id >= 40000) return false;
    const TileCell v = TileUtils::IdToV2(id);
    return TileUtils::InScheme(v) && TileUtils::V2ToId(v) == id;
}

}  // namespace

// For each tile, the other tiles whose cells overlap its own, in ascending index order: tiles sorted by
// cell, each looking up the 3 by 3 cells around its own.
void StrictGenerateNew::Overlaps::Build(const std::vector<TileCell>& cells) {
    const size_t n = cells.size();
    // The y is added rather than or-ed in, so a negative y borrows from the upper half and keys
    // stay distinct. Cell (2, -1) gives 2 * 2^32 - 1, which no cell with x = 1 can reach.
    auto key = [](TileCell c) { return (static_cast<int64_t>(c.x) << 32) + c.y; };
    std::vector<std::pair<int64_t, uint16_t>> sorted(n);
    // Indices are narrowed to 16 bits, which is why Check bounds the tile count before it calls
    // Build.
    for (size_t i = 0; i < n; ++i) sorted[i] = {key(cells[i]), static_cast<uint16_t>(i)};
    std::sort(sorted.begin(), sorted.end());
    // The neighbours of tile i are items[start[i]] up to but not including items[start[i + 1]], so
    // start needs one entry more than there are tiles.
    start.assign(n + 1, 0);
    items.clear();
    for (size_t i = 0; i < n; ++i) {
        const size_t from = items.size();
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const int64_t k = key({cells[i].x + dx, cells[i].y + dy});
                // Pairs compare by key, then index. Searching with index 0 therefore lands on the
                // first tile of the cell, and the loop walks on through the tiles stacked there on
                // other layers.
                auto at = std::lower_bound(sorted.begin(), sorted.end(), std::pair<int64_t, uint16_t>{k, 0});
                for (; at != sorted.end() && at->first == k; ++at) {
                    if (at->second != i) items.push_back(at->second);
                }
            }
        }
        // The 3 by 3 walk collects neighbours cell by cell. Sorting this tile's section gives the
        // ascending index order that decides the order of the cover lists in BuildGraph.
        std::sort(items.begin() + static_cast<long>(from), items.end());
        start[i + 1] = static_cast<uint32_t>(items.size());
    }
}

namespace {
}  // namespace

DealRandom::DealRandom() : generator_(&engine::Random::Generator()) {}

// Draws from min up to but not including max. An empty or reversed range returns min without using
// up a draw, which callers rely on when a list or table row is empty.
int DealRandom::Range(int min, int max) {
    if (max <= min) return min;
    // Lemire's multiply-and-shift reduction of one 32-bit draw, drawing again in the rare uneven tail:
    // uniform, and cheaper than a distribution object per draw.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // The upper half of the product is the offset into the range. With a span of 3, the draw
    // 0x80000000 gives 0x180000000, so the offset is 1.
    uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>((*generator_)())) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        // The threshold is 2^32 modulo the span. For a span of 3 it is 1, so only a lower half of
        // 0 is drawn again. Testing low < span first avoids this division for most draws.
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(static_cast<uint32_t>((*generator_)())) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    // The sum is made in 64 bits because a span above the int range plus a negative min would not
    // fit in 32.
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

// Removing a tile that is not in the set does nothing, so callers may take it out of both kOri and
// kOpen without asking which holds it. The erase keeps the order of the others, and that order
// decides which tile a given draw picks.
void StrictGenerateNew::OrderedSet::Remove(int i) {
    if (!member[i]) return;
    member[i] = 0;
    items.erase(std::find(items.begin(), items.end(), static_cast<uint16_t>(i)));
}

StrictGenerateNew::StrictGenerateNew(std::vector<DealPosition> positions) : StrictGenerateNew(std::move(positions), nullptr) {}

// A bad layout does not throw here. Its message is kept in layoutError_, and OnRandom and
// OnRefresh return it through CheckLayout before they touch the graph.
StrictGenerateNew::StrictGenerateNew(std::vector<DealPosition> positions, const engine::AnimationCurve* curve)
    : positions_(std::move(positions)) {
    n_ = static_cast<int>(positions_.size());
    layoutError_ = Check(positions_, &overlaps_);
    hardCurve_ = RowsFromCurve(n_, curve);
    clock_ = [] { return engine::Time::GameTime(); };
}

std::string StrictGenerateNew::Validate(const std::vector<DealPosition>& positions) {
    Overlaps overlaps;
    return Check(positions, &overlaps);
}

// Returns an empty string for a usable layout, otherwise the first problem, with positions
// numbered from 1. Ids are checked before IdToV2 results are used, and the overlaps are built
// last, so they are filled only when the count, cells and layers pass.
std::string StrictGenerateNew::Check(const std::vector<DealPosition>& positions, Overlaps* overlaps) {
    const size_t n = positions.size();
    if (n < 3) return "a deal needs at least 3 positions, got " + std::to_string(n);
    if (n % 3 != 0) return "the position count " + std::to_string(n) + " is not a multiple of 3";
    if (n > static_cast<size_t>(kMaxTiles)) return "a deal takes at most " + std::to_string(kMaxTiles) + " positions, got " + std::to_string(n);
    std::vector<TileCell> cells(n);
    for (size_t i = 0; i < n; ++i) {
        const DealPosition& p = positions[i];
        if (!Decodable(p.x)) return "position " + std::to_string(i + 1) + " has the cell id " + std::to_string(p.x) + ", which is no cell";
        if (p.y < 0 || p.y > kMaxLayer) return "position " + std::to_string(i + 1) + " has the layer " + std::to_string(p.y) + ", outside 0.." + std::to_string(kMaxLayer);
        cells[i] = TileUtils::IdToV2(p.x);
    }
    overlaps->Build(cells);
    for (size_t i = 0; i < n; ++i) {
        for (uint32_t k = overlaps->start[i]; k < overlaps->start[i + 1]; ++k) {
            const size_t j = overlaps->items[k];
            // Overlaps list each pair from both sides. Skipping the lower partner handles a pair
            // once and names the lower position first.
            if (j < i) continue;
            // BuildGraph decides which tile of a pair lies on top by comparing layers, so an
            // overlap within one layer would have no answer.
            if (positions[i].y == positions[j].y) {
                return "positions " + std::to_string(i + 1) + " and " + std::to_string(j + 1) + " overlap on layer " +
                       std::to_string(positions[i].y);
            }
            // Keeping face-up and deck tiles apart means that a tile's covers, direct or through
            // other tiles, are of its own kind. SetLooKCard and SetDeckCard depend on this when
            // they count covers off stackCount_ or deckCount_.
            if ((positions[i].z == 1) != (positions[j].z == 1)) {
                return "positions " + std::to_string(i + 1) + " and " + std::to_string(j + 1) + " overlap, one face up and one in the deck";
            }
        }
    }
    return "";
}

// Gives the wanted table row for each triple in dealing order, sampling the curve at even steps
// from 0 to 1. Without a curve each triple aims at the top row.
std::vector<int> StrictGenerateNew::RowsFromCurve(int positions, const engine::AnimationCurve* curve) {
    const int count = std::max(0, positions) / 3;
    const int top = HardConfig::kRows - 1;
    std::vector<int> rows(static_cast<size_t>(count), top);
    if (!curve) return rows;
    for (int i = 0; i < count; ++i) {
        // A single triple would divide by zero here, so it samples the start of the curve.
        const float t = count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1);
        float v = curve->Evaluate(t);
        // Clamp lets NaN through, and converting NaN to int is undefined, so it becomes 0 first.
        if (std::isnan(v)) v = 0;
        v = std::clamp(v, 0.0f, 1.0f);
        // The cast rounds down, so the top row is reached only when the curve gives 1. With a top
        // of 9, a value of 0.5 gives row 4.
        rows[static_cast<size_t>(i)] = static_cast<int>(v * static_cast<float>(top));
    }
    return rows;
}

// A seed_ of -1 asks for the clock. The time is cut to whole seconds, so deals started within one
// second share a seed.
int StrictGenerateNew::Seed() const {
    if (seed_ != -1) return seed_;
    const double now = clock_ ? clock_() : 0.0;
    // Casting a value outside the int range is undefined, so a negative, non-finite or too large
    // time falls back to 0.
    const int seconds = std::isfinite(now) && now >= 0 && now < 2e9 ? static_cast<int>(now) : 0;
    if (logging_) engine::Debug::Log("gen seed  " + std::to_string(seconds));
    return seconds;
}

// --- The cover graph ---

void StrictGenerateNew::BuildGraph() {
    // Each tile has a row of one bit per tile, rounded up to whole 64-bit words: 65 tiles need (65
    // + 63) / 64 = 2 words.
    words_ = (static_cast<size_t>(n_) + 63) / 64;
    deep_.resize(n_);
    isLook_.resize(n_);
    std::vector<TileCell> cells(n_);
    nodeMaxDeep_ = 0;
    for (int i = 0; i < n_; ++i) {
        deep_[i] = positions_[i].y;
        isLook_[i] = positions_[i].z == 1;
        cells[i] = TileUtils::IdToV2(positions_[i].x);
        nodeMaxDeep_ = std::max(nodeMaxDeep_, deep_[i]);
    }
    coverOrder_.assign(n_, {});
    childOrder_.assign(n_, {});
    coverAll_.assign(static_cast<size_t>(n_) * words_, 0);
    // Records that p lies on x, in both directions. The bit row filters duplicates, so each pair
    // enters the two lists once however many paths lead to it.
    auto addPreset = [this](int x, int p) {
        uint64_t* row = Bits(coverAll_, x);
        if (Test(row, p)) return;
        Set(row, p);
        coverOrder_[x].push_back(static_cast<uint16_t>(p));
        childOrder_[p].push_back(static_cast<uint16_t>(x));
    };
    // Every ordered pair of overlapping tiles (i, then j ascending), the higher tile lying on the lower:
    // the order the edges arrive in is the order of the cover and child lists.
    if (overlaps_.start.size() != static_cast<size_t>(n_) + 1) overlaps_.Build(cells);
    for (int i = 0; i < n_; ++i) {
        for (uint32_t k = overlaps_.start[i]; k < overlaps_.start[i + 1]; ++k) {
            const int j = overlaps_.items[k];
            // Each overlap is met from both of its tiles, and both visits name the same tile as
            // the cover, so the second adds nothing. Equal layers do not occur because Check
            // refuses them.
            if (deep_[i] > deep_[j]) {
                addPreset(j, i);
            } else {
                addPreset(i, j);
            }
        }
    }
    // The closure: each node's list walked while it grows, taking in its covers' covers. The layout
    // has no same-layer overlaps, so a cover's list is never the list being walked.
    for (int x = 0; x < n_; ++x) {
        // The walk uses an index because addPreset appends to this very list and may move its
        // storage. If B lies on x and A on B, visiting B appends A, and A is then visited in turn.
        for (size_t pos = 0; pos < coverOrder_[x].size(); ++pos) {
            const int p = coverOrder_[x][pos];
            const std::vector<uint16_t>& above = coverOrder_[p];
            for (size_t k = 0; k < above.size(); ++k) addPreset(x, above[k]);
        }
    }
    // Counts the covers that are exactly one layer higher, including those found through the
    // closure. Mod14 uses it as a measure of how a tile is covered.
    upperCount_.assign(n_, 0);
    for (int x = 0; x < n_; ++x) {
        for (uint16_t p : coverOrder_[x]) {
            if (deep_[p] == deep_[x] + 1) ++upperCount_[x];
        }
    }
    present_.assign(coverAll_.size(), 0);
    active_.assign(coverAll_.size(), 0);
    seen_.assign(n_, 0);
    graphBuilt_ = true;
}

// Puts the working state back to a full layout for a new deal. The graph depends on the positions
// alone, so it is built once and reused, while present_, active_, the sets, the hand and the
// records start afresh.
void StrictGenerateNew::Init() {
    if (!graphBuilt_) BuildGraph();
    // A reused generator starts from blank cards: old cards would change the colouring and hide the
    // tiles the fallback must deal.
    card_.assign(n_, 0);
    // A present_ row holds the covers of a tile that are still on the layout, and presetCount_ is
    // the number of its set bits. RemovePreset keeps the two in step.
    present_ = coverAll_;
    std::fill(active_.begin(), active_.end(), 0);
    presetCount_.resize(n_);
    where_.assign(n_, Where::Layout);
    for (auto& s : sets_) s.Reset(n_);
    hand_.clear();
    recordNodes_.clear();
    recordHandNums_.clear();
    recordHards_.clear();
    recordOffsetHard_.clear();
    recordHardConfig_.clear();
    nodeHardConfig_.assign(n_, HardQuad{});
    otherNodeId_.assign(n_, {0.0f, 0.0f});
    chunkId_ = 0;
    deckCount_ = 0;
    for (int i = 0; i < n_; ++i) {
        presetCount_[i] = static_cast<int>(coverOrder_[i].size());
        // A tile without covers is free. Its bit goes into its own active_ row and into the rows
        // of the tiles beneath it, which is what lets ShareFreeCover work by comparing rows.
        if (presetCount_[i] == 0) {
            Set(Bits(active_, i), i);
            for (uint16_t c : childOrder_[i]) Set(Bits(active_, c), i);
            sets_[isLook_[i] ? kOri : kDeck].Add(i);
        }
        if (!isLook_[i]) ++deckCount_;
    }
    stackCount_ = n_ - deckCount_;
    // The starting ratio of deck tiles to face-up tiles, fixed for the whole deal. A layout
    // without face-up tiles gets 0 instead of a division by zero.
    deckPer_ = stackCount_ == 0 ? 0.0f : static_cast<float>(deckCount_) / static_cast<float>(stackCount_);
    Changed();
}

// True when one free tile lies on both, or when one of the two is free and lies on the other,
// since a free tile carries its own bit. Taking one of such a pair could pull the other, or its
// cover, off the layout.
bool StrictGenerateNew::ShareFreeCover(int a, int b) const {
    const uint64_t* ra = Bits(active_, a);
    const uint64_t* rb = Bits(active_, b);
    for (size_t w = 0; w < words_; ++w) {
        if (ra[w] & rb[w]) return true;
    }
    return false;
}

// --- Candidates ---

float StrictGenerateNew::DeckDeepNum() const {
    // Tells how far the deck lags behind the face-up tiles. With 30 deck and 60 face-up tiles the
    // ratio is 0.5; after 10 face-up tiles are gone and no deck tile, it is 30 - 0.5 * 50 = 5.
    return static_cast<float>(deckCount_) - deckPer_ * static_cast<float>(stackCount_);
}

// Lists the tiles of depth d among the members of a set and the tiles under them. The result is
// cached per set and depth until stamp_ moves, and the returned reference points into that cache,
// so it must not be read as current after a take.
const std::vector<uint16_t>& StrictGenerateNew::GetStackDeepNodes(int d, SetId set) {
    if (d < 1 || d >= kCachedDepth) throw std::runtime_error("pick depth " + std::to_string(d) + " outside the tables");
    Candidates& c = deepCache_[set][d];
    if (c.stamp == stamp_) return c.tiles;
    c.tiles.clear();
    c.stamp = stamp_;
    const std::vector<uint16_t>& members = sets_[set].items;
    if (d == 1) {
        // Members are free; the tiles under them are covered by them, so none has depth 1.
        for (uint16_t f : members) {
            if (Depth(f) == 1) c.tiles.push_back(f);
        }
        return c.tiles;
    }
    // Raising the stamp makes old marks in seen_ stale without clearing the array. The marks are
    // needed because a tile under two members would otherwise be listed twice.
    ++seenStamp_;
    for (uint16_t f : members) {
        if (Depth(f) == d && seen_[f] != seenStamp_) {
            seen_[f] = seenStamp_;
            c.tiles.push_back(f);
        }
        for (uint16_t child : childOrder_[f]) {
            if (seen_[child] != seenStamp_ && Depth(child) == d) {
                seen_[child] = seenStamp_;
                c.tiles.push_back(child);
            }
        }
    }
    return c.tiles;
}

// Resolves a depth from the tables: positive for face-up tiles, negative for the deck, and 0 for
// no tile at all. The retry rules widen the choice in each of these branches except 0.
const std::vector<uint16_t>& StrictGenerateNew::GetNodes(int d, bool reTry) {
    if (d <= -kCachedDepth || d >= kCachedDepth) throw std::runtime_error("pick depth " + std::to_string(d) + " outside the tables");
    const bool handEmpty = hand_.empty();
    // Whether the hand is empty is part of the key because TakeHandTile can empty it without
    // moving stamp_. Adding kCachedDepth shifts negative depths to valid indexes.
    Candidates& c = nodesCache_[reTry ? 1 : 0][handEmpty ? 1 : 0][d + kCachedDepth];
    if (c.stamp == stamp_) return *c.list;
    c.stamp = stamp_;
    // The list points at this entry's own tiles by default and is redirected to a
    // GetStackDeepNodes list where that can be used unchanged, which saves a copy.
    c.list = &c.tiles;
    c.tiles.clear();
    if (d == 0) return c.tiles;
    if (d < 0) {
        // A deck tile may be only as deep as the deck lags behind, plus 10 on a retry. With a lag
        // of 5, depth -6 is refused at first and allowed on a retry. The last four tiles are
        // exempt from this limit.
        const float allowance = (reTry ? 10.0f : 0.0f) + DeckDeepNum();
        if (allowance >= static_cast<float>(-d) || stackCount_ + deckCount_ <= 4) c.list = &GetStackDeepNodes(-d, kDeck);
        return *c.list;
    }
    // While tiles are in the hand, picks are first confined to what earlier takes have uncovered
    // since the last FirstReset. An empty hand or a retry opens the remaining free tiles too.
    if (!handEmpty && !reTry) {
        c.list = &GetStackDeepNodes(d, kOpen);
        return *c.list;
    }
    const std::vector<uint16_t>& ori = GetStackDeepNodes(d, kOri);
    c.tiles.insert(c.tiles.end(), ori.begin(), ori.end());
    const std::vector<uint16_t>& open = GetStackDeepNodes(d, kOpen);
    c.tiles.insert(c.tiles.end(), open.begin(), open.end());
    if (d == 1 && reTry) {
        const std::vector<uint16_t>& deck = GetStackDeepNodes(1, kDeck);
        c.tiles.insert(c.tiles.end(), deck.begin(), deck.end());
    }
    return c.tiles;
}

// --- Taking tiles ---

void StrictGenerateNew::RemovePreset(int c, int p) {
    // The bit test makes a repeated call harmless: one cover can lower presetCount_ only once.
    uint64_t* row = Bits(present_, c);
    if (!Test(row, p)) return;
    Clear(row, p);
    Clear(Bits(active_, c), p);
    --presetCount_[c];
}

// New hand tiles go to the end. SetLooKCard and SetDeckCard note the hand size beforehand, so
// DealAlong can tell the covers just taken from older hand tiles.
void StrictGenerateNew::HandAdd(int i) {
    where_[i] = Where::Hand;
    hand_.push_back(static_cast<uint16_t>(i));
}

// Gives the tile the current triple number. Three calls under one mCard_ form a triple, and Mod14
// reads recordNodes_ in groups of three, so a triple must be finished before the next is begun.
// Counters and sets are left to the caller.
void StrictGenerateNew::SetCard(int i) {
    card_[i] = mCard_;
    where_[i] = Where::Dealt;
    recordNodes_.push_back(i);
    recordHandNums_.push_back(static_cast<int>(hand_.size()));
}

void StrictGenerateNew::OpenAdd(int i) {
    sets_[kOpen].Add(i);
    Set(Bits(active_, i), i);
    for (uint16_t c : childOrder_[i]) Set(Bits(active_, c), i);
}

void StrictGenerateNew::DeckAdd(int i) {
    sets_[kDeck].Add(i);
    Set(Bits(active_, i), i);
    for (uint16_t c : childOrder_[i]) Set(Bits(active_, c), i);
}

// Deals a random hand tile into the current triple. The layout is unchanged, so stamp_ is not
// moved; caches that depend on the hand carry its state in their own keys.
void StrictGenerateNew::TakeHandTile() {
    if (hand_.empty()) throw std::runtime_error("a shape took a tile from an empty hand");
    const int r = random_.Range(0, static_cast<int>(hand_.size()));
    const int tile = hand_[static_cast<size_t>(r)];
    hand_.erase(hand_.begin() + r);
    SetCard(tile);
}

// Deals up to num random tiles from the part of the hand starting at h0. With h0 = 2 and five
// tiles in hand, the draw is among indexes 2 to 4. It stops early when that part runs out.
void StrictGenerateNew::DealAlong(size_t h0, int num) {
    for (int k = 0; k < num; ++k) {
        const int left = static_cast<int>(hand_.size() - h0);
        if (left <= 0) break;
        const int r = random_.Range(0, left);
        const int tile = hand_[h0 + static_cast<size_t>(r)];
        hand_.erase(hand_.begin() + static_cast<long>(h0) + r);
        SetCard(tile);
    }
}

// Takes a tile off the layout with the covers still on it, and deals num of those covers along
// with it. The where_ test guards the counters, which would drop twice for a tile already taken.
void StrictGenerateNew::StackCard(int node, int num) {
    if (where_[node] != Where::Layout) throw std::runtime_error("a shape picked a tile that is off the layout");
    if (isLook_[node]) {
        SetLooKCard(node, num);
    } else {
        SetDeckCard(node, num);
    }
    Changed();
}

// The remaining covers move to the hand, the tile is dealt, then num of the covers are. Only after
// that are the tiles beneath released, so the node's present_ row stays intact while it is being
// walked.
void StrictGenerateNew::SetLooKCard(int node, int num) {
    const size_t h0 = hand_.size();
    moved_.clear();
    const uint64_t* row = Bits(present_, node);
    for (uint16_t p : coverOrder_[node]) {
        if (!Test(row, p)) continue;
        moved_.push_back(p);
        HandAdd(p);
        --stackCount_;
        sets_[kOri].Remove(p);
        sets_[kOpen].Remove(p);
    }
    --stackCount_;
    SetCard(node);
    sets_[kOri].Remove(node);
    sets_[kOpen].Remove(node);
    DealAlong(h0, num);
    for (uint16_t p : moved_) {
        for (uint16_t c : childOrder_[p]) {
            if (c == node) continue;
            RemovePreset(c, p);
            // A child may itself be one of the covers just moved to the hand. Its count also
            // reaches 0, so where_ must confirm that it is still on the layout before it is
            // opened.
            if (presetCount_[c] == 0 && where_[c] == Where::Layout && !sets_[kOpen].Has(c)) OpenAdd(c);
        }
    }
    // No where_ test is needed here: a tile leaves the layout together with its remaining covers,
    // so the tiles beneath node must still be there when node is taken.
    for (uint16_t c : childOrder_[node]) {
        RemovePreset(c, node);
        if (presetCount_[c] == 0 && !sets_[kOpen].Has(c)) OpenAdd(c);
    }
}

// The deck counterpart of SetLooKCard: covers leave kDeck and are counted off deckCount_, and
// newly free tiles join kDeck instead of kOpen.
void StrictGenerateNew::SetDeckCard(int node, int num) {
    const size_t h0 = hand_.size();
    moved_.clear();
    const uint64_t* row = Bits(present_, node);
    for (uint16_t p : coverOrder_[node]) {
        if (!Test(row, p)) continue;
        moved_.push_back(p);
        sets_[kDeck].Remove(p);
        HandAdd(p);
        --deckCount_;
    }
    --deckCount_;
    sets_[kDeck].Remove(node);
    SetCard(node);
    DealAlong(h0, num);
    // Tiles freed here by a cover's leaving are not added to the deck set: only the dealt tile's own
    // children are.
    for (uint16_t p : moved_) {
        for (uint16_t c : childOrder_[p]) {
            if (c != node) RemovePreset(c, p);
        }
    }
    for (uint16_t c : childOrder_[node]) {
        RemovePreset(c, node);
        if (presetCount_[c] == 0 && where_[c] == Where::Layout && !sets_[kDeck].Has(c)) DeckAdd(c);
    }
}

// Moves the tiles uncovered during a chunk into kOri. kOpen starts empty again, so the next
// chunk's early picks stay with what that chunk itself uncovers.
void StrictGenerateNew::FirstReset() {
    for (uint16_t i : sets_[kOpen].items) sets_[kOri].Add(i);
    sets_[kOpen].Clear();
    Changed();
}

// Draws one tile from each list until no two share a free cover, giving up after 100 attempts. The
// lists must not be empty. The same tile drawn twice is rejected too, as its row overlaps itself.
// Failure costs draws but changes nothing on the layout.
bool StrictGenerateNew::Disjoint(const std::vector<uint16_t>* const* lists, int count, int* chosen) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (int k = 0; k < count; ++k) {
            chosen[k] = (*lists[k])[static_cast<size_t>(random_.Range(0, static_cast<int>(lists[k]->size())))];
        }
        bool apart = true;
        for (int a = 0; a < count && apart; ++a) {
            for (int b = a + 1; b < count && apart; ++b) apart = !ShareFreeCover(chosen[a], chosen[b]);
        }
        if (apart) return true;
    }
    return false;
}

// --- Shapes ---

bool StrictGenerateNew::DealCard1(int row, int hand, bool reTry) {
    // This shape is one tile with two of its covers. Candidates of all fitting entries go into one
    // pool, so an entry with nine tiles is nine times as likely to be picked as an entry with one.
    const std::vector<int>& entries = HardConfig::Hard1()[static_cast<size_t>(row)];
    if (entries.empty()) return false;
    const int room = kHandLimit - hand;
    pool_.clear();
    poolDepth_.clear();
    for (int d : entries) {
        // The covers pass through the hand, so a depth beyond the room left in it is skipped.
        if (std::abs(d) > room) continue;
        const std::vector<uint16_t>& found = GetNodes(d, reTry);
        pool_.insert(pool_.end(), found.begin(), found.end());
        // Kept parallel to pool_, so the drawn tile leads back to the entry depth it came from,
        // which is then recorded.
        poolDepth_.insert(poolDepth_.end(), found.size(), d);
    }
    if (pool_.empty()) return false;
    const int pick = random_.Range(0, static_cast<int>(pool_.size()));
    const int d = poolDepth_[static_cast<size_t>(pick)];
    StackCard(pool_[static_cast<size_t>(pick)], 2);
    recordHardConfig_.push_back({static_cast<float>(d), 0, 0, 0});
    return true;
}

// Which variants of an entry have their conditions met (the tiles they need exist and fit the hand):
// bit k for variant k. Kept per entry value while the layout, the hand and the retry rules stay, since
// the row search meets the same entries in several rows.
void StrictGenerateNew::FreshMasks(int hand) {
    // The hand size is compared as well as stamp_ because taking hand tiles alone does not move
    // the stamp. Raising maskGen_ makes all stored masks stale at once.
    if (maskStamp_ == stamp_ && maskHand_ == hand) return;
    maskStamp_ = stamp_;
    maskHand_ = hand;
    ++maskGen_;
}

bool StrictGenerateNew::Has(int d, bool reTry) { return d != 0 && !GetNodes(d, reTry).empty(); }

unsigned StrictGenerateNew::VariantMask2(const HardPair& e, int hand, bool reTry) {
    FreshMasks(hand);
    // The entry is packed into an index with 4 bits per component, so components must lie in
    // -8..7. Entry (3, -2) gives (11 << 4) | 6 = 182.
    Mask& m = masks2_[reTry ? 1 : 0][((e.x + 8) << 4) | (e.y + 8)];
    if (m.gen == maskGen_) return m.bits;
    const int room = kHandLimit - hand;
    unsigned bits = 0;
    // Bit 0: a hand tile stands in for a second component of depth 1, so only the first has to be
    // found and to fit.
    if (hand >= 1 && e.y == 1 && std::abs(e.x) <= room && Has(e.x, reTry)) bits |= 1u;
    if (std::abs(e.x) + std::abs(e.y) <= room && Has(e.x, reTry) && Has(e.y, reTry)) bits |= 2u;
    m = {maskGen_, static_cast<uint8_t>(bits)};
    return bits;
}

// Hand tiles may replace components of depth 1, counted from the last one backwards. With two
// tiles in hand, enough room and all depths available, entry (2, 1, 1) gets bits 1, 2 and 8, so
// 11; three hand tiles are out because its first component is not 1.
unsigned StrictGenerateNew::VariantMask3(const HardTriple& e, int hand, bool reTry) {
    FreshMasks(hand);
    Mask& m = masks3_[reTry ? 1 : 0][((e.x + 8) << 8) | ((e.y + 8) << 4) | (e.z + 8)];
    if (m.gen == maskGen_) return m.bits;
    const int room = kHandLimit - hand;
    const int ax = std::abs(e.x), ay = std::abs(e.y), az = std::abs(e.z);
    unsigned bits = 0;
    if (hand >= 1 && e.z == 1 && ax + ay <= room && Has(e.x, reTry) && Has(e.y, reTry)) bits |= 1u;
    if (e.z == 1 && hand >= 2 && e.y == 1 && ax <= room && Has(e.x, reTry)) bits |= 2u;
    // Clearing three tiles from the hand alone is allowed only near the end, with at most nine
    // tiles left on the layout.
    if (e.x == 1 && e.y == 1 && e.z == 1 && hand >= 3 && stackCount_ + deckCount_ <= 9) bits |= 4u;
    if (ax + ay + az <= room && Has(e.x, reTry) && Has(e.y, reTry) && Has(e.z, reTry)) bits |= 8u;
    m = {maskGen_, static_cast<uint8_t>(bits)};
    return bits;
}

// The tiles are chosen before anything is taken, so a false return leaves the deal as it was.
// Since no two of them share a free cover, taking one leaves the others on the layout for the
// following StackCard calls. Only the first brings covers into the triple.
bool StrictGenerateNew::DealApart(const int* depths, int count, bool reTry, int handTiles, int along) {
    const std::vector<uint16_t>* lists[3];
    for (int k = 0; k < count; ++k) lists[k] = &GetNodes(depths[k], reTry);
    int chosen[3];
    if (!Disjoint(lists, count, chosen)) return false;
    for (int k = 0; k < handTiles; ++k) TakeHandTile();
    StackCard(chosen[0], along);
    for (int k = 1; k < count; ++k) StackCard(chosen[k], 0);
    return true;
}

void StrictGenerateNew::DealOneOf(int depth, bool reTry, int handTiles, int along) {
    // The list is fetched before the hand tiles go, because an emptied hand would make GetNodes
    // answer by different rules. Callers have already made sure that it is not empty.
    const std::vector<uint16_t>& found = GetNodes(depth, reTry);
    for (int k = 0; k < handTiles; ++k) TakeHandTile();
    StackCard(found[static_cast<size_t>(random_.Range(0, static_cast<int>(found.size())))], along);
}

bool StrictGenerateNew::DealCard2(int row, int hand, bool reTry) {
    const std::vector<HardPair>& entries = HardConfig::Hard2()[static_cast<size_t>(row)];
    const int count = static_cast<int>(entries.size());
    // Starting at a random entry and wrapping round tries each entry of the row once. For an empty
    // row the draw returns 0 and the loop, with its modulo by count, does not run.
    const int start = random_.Range(0, count);
    for (int e = 0; e < count; ++e) {
        const HardPair entry = entries[static_cast<size_t>((start + e) % count)];
        // This draw is made even when no variant is possible. Moving it behind the mask test would
        // change the sequence of draws, and so the deal a seed gives.
        const int first = random_.Range(0, 2);
        const unsigned mask = VariantMask2(entry, hand, reTry);
        for (int v = 0; v < 2 && mask != 0; ++v) {
            const int variant = (first + v) % 2;
            if (!((mask >> variant) & 1u)) continue;
            bool done = true;
            if (variant == 0) {
                DealOneOf(entry.x, reTry, 1, 1);  // a hand tile, the tile and one of its covers
            } else {
                const int depths[2] = {entry.x, entry.y};
                done = DealApart(depths, 2, reTry, 0, 1);  // the tile with one of its covers, and another
            }
            if (done) {
                recordHardConfig_.push_back({static_cast<float>(entry.x), static_cast<float>(entry.y), 0, 0});
                return true;
            }
        }
    }
    return false;
}

// Walks the entries as DealCard2 does, with four ways to complete the triple. Hand tiles and
// layout tiles add up to three in each of them, and VariantMask3 has already checked that they are
// there.
bool StrictGenerateNew::DealCard3(int row, int hand, bool reTry) {
    const std::vector<HardTriple>& entries = HardConfig::Hard3()[static_cast<size_t>(row)];
    const int count = static_cast<int>(entries.size());
    const int start = random_.Range(0, count);
    for (int e = 0; e < count; ++e) {
        const HardTriple entry = entries[static_cast<size_t>((start + e) % count)];
        const int first = random_.Range(0, 4);
        const unsigned mask = VariantMask3(entry, hand, reTry);
        for (int v = 0; v < 4 && mask != 0; ++v) {
            const int variant = (first + v) % 4;
            if (!((mask >> variant) & 1u)) continue;
            const int depths[3] = {entry.x, entry.y, entry.z};
            bool done = true;
            switch (variant) {
                case 0:  // one hand tile and a pair
                    done = DealApart(depths, 2, reTry, 1, 0);
                    break;
                case 1:  // two hand tiles and one
                    DealOneOf(entry.x, reTry, 2, 0);
                    break;
                case 2:  // three hand tiles
                    // The mask bit guarantees at least three hand tiles, so none of these calls
                    // can throw.
                    TakeHandTile();
                    TakeHandTile();
                    TakeHandTile();
                    break;
                default:  // three tiles
                    done = DealApart(depths, 3, reTry, 0, 0);
                    break;
            }
            if (done) {
                recordHardConfig_.push_back({static_cast<float>(entry.x), static_cast<float>(entry.y), static_cast<float>(entry.z), 0});
                return true;
            }
        }
    }
    return false;
}

// Tries the entries that can be followed at once by a second triple. It may therefore deal six
// tiles in one call, and it keeps the records of the first triple itself while the caller records
// the last one. Retries skip this shape.
bool StrictGenerateNew::DealCardDouble(int row, int hand, bool reTry) {
    const std::vector<HardQuad>& entries = HardConfig::HardDouble()[static_cast<size_t>(row)];
    if (reTry || entries.empty()) return false;
    const int room = kHandLimit - hand;
    struct Candidate {
        HardQuad entry;
        int kind;
    };
    // Fixed storage: a table row may offer at most 16 usable entries.
    Candidate candidates[16];
    int count = 0;
    for (const HardQuad& q : entries) {
        const int x = static_cast<int>(q.x), y = static_cast<int>(q.y), z = static_cast<int>(q.z);
        // The kind is the number of tiles picked from the layout. Covers fill the triple up: two
        // for kind 1, one for kind 2, none for kind 3.
        if (y == 0 && z == 0) {
            if (std::abs(x) <= room && !GetNodes(x, false).empty()) candidates[count++] = {q, 1};
        } else if (z == 0) {
            if (std::abs(x) + std::abs(y) <= room && !GetNodes(x, false).empty() && !GetNodes(y, false).empty()) candidates[count++] = {q, 2};
        } else if (std::abs(x) + std::abs(y) + std::abs(z) <= room && !GetNodes(x, false).empty() && !GetNodes(y, false).empty() &&
                   !GetNodes(z, false).empty()) {
            candidates[count++] = {q, 3};
        }
    }
    if (count == 0) return false;
    const int start = random_.Range(0, count);
    for (int k = 0; k < count; ++k) {
        const Candidate& cand = candidates[(start + k) % count];
        const int x = static_cast<int>(cand.entry.x), y = static_cast<int>(cand.entry.y), z = static_cast<int>(cand.entry.z);
        const int depths[3] = {x, y, z};
        bool done = true;
        if (cand.kind == 1) {
            DealOneOf(x, false, 0, 2);
        } else {
            done = DealApart(depths, cand.kind, false, 0, cand.kind == 2 ? 1 : 0);
        }
        if (!done) continue;
        recordHardConfig_.push_back(cand.entry);
        // The follow-up: two hand tiles and a deck tile of depth -w. Left out when the hand holds fewer
        // than two tiles (no shipped entry leads there).
        const std::vector<uint16_t>& deck = GetNodes(static_cast<int>(cand.entry.w), true);
        // An entry whose w is 0 gets an empty list here and ends after one triple.
        if (deck.empty() || hand_.size() < 2) return true;
        // Closes the first triple and opens the second. If the first was number 5, the follow-up
        // gets 6 and the caller moves on to 7.
        ++mCard_;
        TakeHandTile();
        TakeHandTile();
        StackCard(deck[static_cast<size_t>(random_.Range(0, static_cast<int>(deck.size())))], 0);
        recordOffsetHard_.push_back(row);
        recordHards_.push_back(row);
        recordHardConfig_.push_back({0, 0, 0, 0});
        return true;
    }
    return false;
}

// Deals one step from a table row, or returns false with no tile taken. After the double shape,
// the other three are tried in turn from a random one: a first of 1 gives DealCard2, DealCard3,
// DealCard1.
bool StrictGenerateNew::DealCard(int row, bool reTry) {
    const int hand = static_cast<int>(hand_.size());
    if (DealCardDouble(row, hand, reTry)) return true;
    const int first = random_.Range(0, 3);
    for (int k = 0; k < 3; ++k) {
        const int shape = (first + k) % 3;
        const bool ok = shape == 0 ? DealCard1(row, hand, reTry) : (shape == 1 ? DealCard2(row, hand, reTry) : DealCard3(row, hand, reTry));
        if (ok) return true;
    }
    return false;
}

int StrictGenerateNew::GetHardNum() const {
    // The index is the number of triples already dealt; hand tiles count as not yet dealt. With 90
    // tiles at the start, 60 face up, 15 in the deck and 6 in hand, it is 9 / 3 = 3.
    const int index = (allBlockCount_ - stackCount_ - deckCount_ - static_cast<int>(hand_.size())) / 3;
    if (index < 0 || index >= static_cast<int>(hardCurve_.size())) {
        throw std::runtime_error("HardCurve Err: " + std::to_string(index) + " / " + std::to_string(static_cast<int>(hardCurve_.size()) - 1) +
                                 " DeckCount:" + std::to_string(deckCount_) + " StackCount:" + std::to_string(stackCount_) +
                                 " Hand_Nodes.Count:" + std::to_string(hand_.size()));
    }
    return hardCurve_[static_cast<size_t>(index)];
}

bool StrictGenerateNew::DoRandom() {
    // Set here rather than in Init, so leftovers that OnRefresh deals beforehand do not count and
    // the curve starts at index 0.
    allBlockCount_ = deckCount_ + stackCount_;
    const int rows = HardConfig::kRows;
    const int opening = GetHardNum();
    // The opening try is optional: when the row has no usable double entry, the loop below simply
    // starts with the first triple.
    if (DealCardDouble(opening, 0, false)) {
        recordHards_.push_back(opening);
        recordOffsetHard_.push_back(opening);
        ++mCard_;
    }
    int steps = 0;
    while ((stackCount_ + deckCount_ > 0 || !hand_.empty()) && steps < stepLimit_) {
        const int want = GetHardNum();
        int used = want;
        bool ok = DealCard(want, false);
        // The first pass uses the normal rules, the second the retry rules. Each goes outward from
        // the wanted row, lower neighbour first: for row 4 the order is 4, 3, 5, 2, 6 and so on,
        // as far as the rows exist.
        for (int pass = 0; pass < 2 && !ok; ++pass) {
            const bool reTry = pass == 1;
            if (reTry) ok = DealCard(want, true);
            for (int t = 1; t < rows && !ok; ++t) {
                if (want - t >= 0 && DealCard(want - t, reTry)) {
                    used = want - t;
                    ok = true;
                } else if (want + t < rows && DealCard(want + t, reTry)) {
                    used = want + t;
                    ok = true;
                }
            }
        }
        // No row can supply a triple. The cards dealt so far stay in card_, whole triples only,
        // and OnRandom builds its fallback on them.
        if (!ok) return false;
        recordOffsetHard_.push_back(want);
        recordHards_.push_back(used);
        ++mCard_;
        ++steps;
        // An empty hand ends a chunk, and the tiles it uncovered become ordinary starting points
        // for the next.
        if (hand_.empty()) {
            ++chunkId_;
            FirstReset();
        }
    }
    // The step limit with tiles left is a failed deal: the caller falls back.
    return stackCount_ + deckCount_ == 0 && hand_.empty();
}

// --- Colouring ---

void StrictGenerateNew::Mod14(int m) {
    // Turns triple numbers into faces 1..m, giving all three tiles of a triple the same face. With
    // m at 0 or below, the cards keep their triple numbers.
    const size_t triples = recordHards_.size();
    if (m <= 0) return;
    // The loops below read recordNodes_ three at a time and recordHardConfig_ once per triple, so
    // their sizes must match before any indexing.
    if (recordNodes_.size() != static_cast<size_t>(n_) || triples * 3 != recordNodes_.size() || recordHardConfig_.size() != triples) {
        throw std::runtime_error("the colouring cannot finish: " + std::to_string(recordNodes_.size()) + " of " + std::to_string(n_) +
                                 " tiles dealt in " + std::to_string(triples) + " triples");
    }
    for (int c : card_) {
        if (c <= 0) throw std::runtime_error("the colouring cannot finish: a tile has no triple number");
    }
    const int* r = recordNodes_.data();
    for (size_t t = 0; t < triples; ++t) {
        const int a = r[3 * t], b = r[3 * t + 1], c = r[3 * t + 2];
        for (int k = 0; k < 3; ++k) nodeHardConfig_[r[3 * t + k]] = recordHardConfig_[t];
        otherNodeId_[a] = {static_cast<float>(b), static_cast<float>(c)};
        otherNodeId_[b] = {static_cast<float>(a), static_cast<float>(c)};
        otherNodeId_[c] = {static_cast<float>(b), static_cast<float>(a)};
    }
    // The cover measure of two tiles. The copies the measure reads carry the cards of Init (none), so
    // "a cover with a card at most c" holds for every tile that has a cover.
    auto f = [this](int x, int y) {
        if (deep_[x] == nodeMaxDeep_) return 1;
        if (Test(Bits(coverAll_, x), y)) return -(1 + upperCount_[x]);
        if (!coverOrder_[x].empty()) return 1 + upperCount_[x];
        return 1;
    };
    // If one tile lies on the other, the covered tile's measure alone counts; otherwise both are
    // added. With two covers one layer up, a tile directly related to the other gives 3; against
    // an unrelated tile without covers it gives 3 + 1 = 4.
    auto closeness = [&](int i, int j) {
        if (card_[i] == card_[j]) return 0;
        const int b = f(i, j);
        const int d = f(j, i);
        return b < 0 ? -b : (d < 0 ? -d : b + d);
    };
    static constexpr int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    // The smallest combined value of one tile from either triple with two tiles from the other,
    // less 1. Both directions are tried, so swapping the roles of the triples is covered.
    auto distance = [&](size_t l, size_t k) {
        int cl[3][3];
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b) cl[a][b] = closeness(r[3 * l + a], r[3 * k + b]);
        }
        int best = 1111;
        for (int a = 0; a < 3; ++a) {
            for (const auto& pq : kPairs) {
                best = std::min(best, cl[a][pq[0]] + cl[a][pq[1]] - 1);
                best = std::min(best, cl[pq[0]][a] + cl[pq[1]][a] - 1);
            }
        }
        return best;
    };
    std::vector<int> face(triples, 0);
    // The earlier triples of each face, in dealing order; distances are measured only to those of a
    // face being tried.
    std::vector<std::vector<uint32_t>> byFace(static_cast<size_t>(m));
    for (size_t t = 0; t < triples; ++t) {
        // The triple number modulo m is the preferred face, and later faces are tried in a circle.
        // With m = 14, triple 15 starts at 1, then tries 2, 3 and so on.
        const int s = card_[r[3 * t]] % m;
        int chosen = s;
        if (t > 0) {
            chosen = -1;
            for (int j = 0; j < m && chosen < 0; ++j) {
                const int candidate = (s + j) % m;
                bool rejected = false;
                for (uint32_t u : byFace[static_cast<size_t>(candidate)]) {
                    // One earlier triple of the face at distance 8 or more rules the face out, so
                    // the rest need not be measured.
                    if (distance(t, u) >= 8) {
                        rejected = true;
                        break;
                    }
                }
                if (!rejected) chosen = candidate;
            }
            // When all m faces are ruled out, the triple keeps its preferred face, so colouring
            // still finishes.
            if (chosen < 0) chosen = s;
        }
        byFace[static_cast<size_t>(chosen)].push_back(static_cast<uint32_t>(t));
        face[t] = chosen;
        for (int k = 0; k < 3; ++k) card_[r[3 * t + k]] = chosen;
    }
    // Faces are held as 0..m-1 up to this point; adding 1 keeps 0 free as the mark of a tile
    // without a card.
    for (int i : recordNodes_) card_[i] = card_[i] % m + 1;
}

// --- Entries ---

bool StrictGenerateNew::CheckLayout(DealResult& result) const {
    if (layoutError_.empty()) return true;
    result.ok = false;
    result.error = layoutError_;
    return false;
}

// Problems during the deal are thrown as exceptions and come back as an error text with no cards.
// A search that gets stuck is not an error: the fallback completes the deal, and ok is true along
// with fellBack.
DealResult StrictGenerateNew::OnRandom() {
    DealResult result;
    if (!CheckLayout(result)) return result;
    try {
        const int seed = Seed();
        // Seeding comes before the first draw, so a fixed seed_ repeats the deal for the same
        // layout and curve.
        random_.Seed(static_cast<uint32_t>(seed));
        if (logging_) engine::Debug::LogDebug("seed: " + std::to_string(seed) + "    colouring: " + std::to_string(m14_));
        // Numbering starts at 1 because 0 in card_ means not dealt, which the fallback looks for.
        mCard_ = 1;
        Init();
        const bool ok = DoRandom();
        if (!ok) {
            int inGroup = 0;
            // Each fallback group adds one entry to the records, as a dealt triple does. Without
            // this Mod14 would refuse the sizes.
            auto closeGroup = [this, &inGroup] {
                recordOffsetHard_.push_back(0);
                recordHards_.push_back(0);
                recordHardConfig_.push_back({0, 0, 0, 0});
                ++mCard_;
                inGroup = 0;
            };
            // Takes the tiles still without a card, hand tiles included, in index order and
            // without regard to covers. mCard_ already holds the next unused number.
            for (int i = 0; i < n_; ++i) {
                if (card_[i] != 0) continue;
                SetCard(i);
                if (++inGroup == 3) closeGroup();
            }
            if (inGroup > 0) closeGroup();
        }
        if (m14_ > 0) Mod14(m14_);
        result.cards = card_;
        result.fellBack = !ok;
        result.ok = true;
    } catch (const std::exception& e) {
        result.ok = false;
        result.error = e.what();
        result.cards.clear();
    }
    return result;
}

// Deals the given faces again over the same positions. Whole triples of a face go through
// DoRandom, and what is left over is placed first on free tiles. It does not seed the generator,
// and the colouring is not run because the faces are already known.
DealResult StrictGenerateNew::OnRefresh(const std::vector<int>& cards) {
    DealResult result;
    if (!CheckLayout(result)) return result;
    if (cards.size() != static_cast<size_t>(n_)) {
        result.error = "OnRefresh takes one card per position: " + std::to_string(cards.size()) + " for " + std::to_string(n_);
        return result;
    }
    try {
        std::vector<std::pair<int, int>> counts;  // value, count, in order of first appearance
        for (int c : cards) {
            auto at = std::find_if(counts.begin(), counts.end(), [c](const auto& e) { return e.first == c; });
            if (at == counts.end()) {
                counts.push_back({c, 1});
            } else {
                ++at->second;
            }
        }
        std::vector<int> full;
        for (const auto& [value, count] : counts) {
            // Seven cards of one face give two entries here and one leftover. Each entry goes in
            // at a random place; for the first one Range(0, 0) returns 0, which is a valid insert
            // position.
            for (int k = 0; k < count / 3; ++k) {
                const int at = random_.Range(0, static_cast<int>(full.size()));
                full.insert(full.begin() + at, value);
            }
        }
        Init();
        // Leftover tiles are dealt with number 0, so the loop that assigns faces can tell them
        // from triples.
        mCard_ = 0;
        std::vector<int> left;
        for (const auto& [value, count] : counts) {
            for (int k = 0; k < count % 3; ++k) {
                left.insert(left.begin(), value);
                // The retry rules bring in the free deck tiles as well, so a leftover can be
                // placed even when no face-up tile is free.
                const std::vector<uint16_t>& free = GetNodes(1, true);
                if (free.empty()) throw std::runtime_error("no free tile is left for a leftover face");
                StackCard(free.front(), 0);
                // Tiles uncovered by the leftover count as starting points right away. The tile
                // taken was free, so no covers entered the hand and it is still empty.
                FirstReset();
            }
        }
        mCard_ = 1;
        const bool ok = DoRandom();
        if (ok) {
            size_t nextLeft = 0;
            result.cards.resize(static_cast<size_t>(n_));
            for (int i = 0; i < n_; ++i) {
                const int c = card_[i];
                if (c != 0) {
                    // Triple numbers run from 1, so triple 1 takes full[0]. The range check stops
                    // a deal with more triples than there are faces.
                    const size_t at = static_cast<size_t>(std::abs(c)) - 1;
                    if (at >= full.size()) throw std::runtime_error("the re-deal made more triples than the faces give");
                    result.cards[static_cast<size_t>(i)] = full[at];
                } else {
                    if (nextLeft >= left.size()) throw std::runtime_error("the re-deal left more tiles than the faces give");
                    result.cards[static_cast<size_t>(i)] = left[nextLeft++];
                }
            }
        } else {
            // Without a finished deal, the given cards are shuffled over the positions, so each
            // face keeps its count but covers play no part. The drawn slot is refilled from the
            // back, which makes removal cheap because the order of the rest does not matter.
            std::vector<int> rest = cards;
            while (!rest.empty()) {
                const int at = random_.Range(0, static_cast<int>(rest.size()));
                result.cards.push_back(rest[static_cast<size_t>(at)]);
                rest[static_cast<size_t>(at)] = rest.back();
                rest.pop_back();
            }
            result.fellBack = true;
        }
        result.ok = true;
    } catch (const std::exception& e) {
        result.ok = false;
        result.error = e.what();
        // Clears cards that were filled in before the exception, so a failed result does not carry
        // part of a deal.
        result.cards.clear();
    }
    return result;
}

}  // namespace lexora::deal

// The tile deal generator: gives card numbers to the tiles of a layered layout, from a seed and along a
// difficulty curve, so that the layout can be cleared with a hand of 7 places by taking the triples in
// dealing order. It plays the layout once in a simulation, triple by triple: each step picks three
// reachable tiles by a shape of the difficulty tables (HardConfig) at the curve's row for that triple,
// moving the tiles that lie on them into the simulated hand first, and never lets the hand pass 7.
// After the deal the colouring (Mod14) maps the triple numbers onto M faces; OnRefresh re-deals given
// faces over the layout.
//
// The state is indexed: tile i of the input is node i; covers are the transitive closure in the order
// the closure walk finds them, with bitset membership; the free covers of a node (ActivePresets) are a
// bitset too, so "two candidates share a free cover" is an AND. Candidate lists are cached per step and
// rebuilt only after a tile moved. The free-tile sets keep insertion order, so a seed always gives the
// same deal. Results, records and the order of random draws are those of the plain list-walking form
// (the tests keep one and compare).
//
// Layouts are checked before use (Validate): at least 3 positions, a multiple of 3, at most kMaxTiles,
// decodable cell ids, layers >= 0, and no two overlapping tiles on one layer or a deck tile overlapping
// a face-up tile (either would make a tile cover itself or mix the two kinds' counts).
//
// Pure code: compiled into the game and into lexora-content.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tile/deal/HardConfig.h"

namespace engine {
class AnimationCurve;
}
namespace lexora {
struct TileCell;
}

namespace lexora::deal {

// A layout position: cell id, layer (higher lies on top), z = 1 for a face-up tile, else a deck tile.
struct DealPosition {
    int x = 0;
    int y = 0;
    int z = 1;
};

// The random source of a deal: integers in [min, max) (min when max <= min), uniform, one 32-bit draw
// each but for a rare redraw. Wraps a generator that the caller owns; by default the engine's
// process-wide one (so a deal reseeds it, as scripts expect). Tools give each thread its own.
class DealRandom {
public:
    DealRandom();
    explicit DealRandom(std::mt19937& generator) : generator_(&generator) {}
    void Seed(uint32_t seed) { generator_->seed(seed); }
    int Range(int min, int max);

private:
    std::mt19937* generator_;
};

// What OnRandom and OnRefresh give back: one value per input position, or an error.
struct DealResult {
    bool ok = false;
    std::string error;
    std::vector<int> cards;
    bool fellBack = false;  // the simulated deal found no triple and the rest was dealt in input order
};

class StrictGenerateNew {
public:
    static constexpr int kHandLimit = 7;
    static constexpr int kMaxTiles = 600;
    static constexpr int kStepLimit = 1000;

    // Every triple at the top row.
    explicit StrictGenerateNew(std::vector<DealPosition> positions);
    // Rows from the curve; null: every triple at the top row.
    StrictGenerateNew(std::vector<DealPosition> positions, const engine::AnimationCurve* curve);
    // Its candidate caches point into itself.
    StrictGenerateNew(const StrictGenerateNew&) = delete;
    StrictGenerateNew& operator=(const StrictGenerateNew&) = delete;

    // Why a layout cannot be dealt, or "".
    static std::string Validate(const std::vector<DealPosition>& positions);
    // The table row of each triple for a curve (null: the top row): value at t = i / (count - 1)
    // (t = 0 for one triple), clamped to [0, 1], times 9, truncated.
    static std::vector<int> RowsFromCurve(int positions, const engine::AnimationCurve* curve);

    // -1 asks the clock (whole seconds since start) at each read.
    int Seed() const;
    void SetSeed(int seed) { seed_ = seed; }
    int M14() const { return m14_; }
    void SetM14(int m) { m14_ = m; }
    void SetRandom(DealRandom random) { random_ = random; }
    // The clock behind seed -1 (default: the engine's game time in seconds).
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // Whether OnRandom writes its log line (tools that deal in bulk turn it off).
    void SetLogging(bool on) { logging_ = on; }
    // The most steps of one simulated deal (kStepLimit; the tests lower it).
    void SetStepLimit(int steps) { stepLimit_ = steps; }

    // Seeds the random source, deals, falls back when needed, colours when M14 > 0.
    DealResult OnRandom();
    // Re-deals the given faces (one per position) without seeding or colouring.
    DealResult OnRefresh(const std::vector<int>& cards);

    // The phases of OnRandom, for the benchmarks: Init builds the state (and the cover graph on first
    // use), DoRandom runs the simulated deal, Mod14 colours. They throw std::runtime_error on a fault.
    void Init();
    bool DoRandom();
    void Mod14(int m);

    int Size() const { return n_; }
    const std::vector<int>& HardCurve() const { return hardCurve_; }
    // Input indexes of the dealt tiles, in dealing order (three per triple).
    const std::vector<int>& RecordNodes() const { return recordNodes_; }
    const std::vector<int>& RecordHards() const { return recordHards_; }
    const std::vector<int>& RecordOffsetHard() const { return recordOffsetHard_; }
    const std::vector<int>& RecordHandNums() const { return recordHandNums_; }
    const std::vector<HardQuad>& RecordHardCongfig() const { return recordHardConfig_; }
    // Per input position after the colouring: its triple's table entry and its partners' indexes.
    const std::vector<HardQuad>& NodeHardConfig() const { return nodeHardConfig_; }
    const std::vector<std::pair<float, float>>& OtherNodeId() const { return otherNodeId_; }
    const std::vector<int>& Cards() const { return card_; }
    // Covers of a tile in closure order (input indexes).
    const std::vector<uint16_t>& Covers(int i) const { return coverOrder_[i]; }

private:
    enum class Where : uint8_t { Layout, Hand, Dealt };
    enum SetId { kOri = 0, kOpen = 1, kDeck = 2 };
    struct OrderedSet {
        std::vector<uint16_t> items;
        std::vector<uint8_t> member;
        void Reset(int n) {
            items.clear();
            member.assign(n, 0);
        }
        void Clear() {
            for (uint16_t i : items) member[i] = 0;
            items.clear();
        }
        bool Has(int i) const { return member[i] != 0; }
        void Add(int i) {
            if (member[i]) return;
            member[i] = 1;
            items.push_back(static_cast<uint16_t>(i));
        }
        void Remove(int i);
    };
    struct Candidates {
        std::vector<uint16_t> tiles;
        const std::vector<uint16_t>* list = &tiles;  // the tiles, or another cache entry's
        uint64_t stamp = 0;
    };

    struct Overlaps {
        std::vector<uint32_t> start;  // tile i's overlapping tiles are items[start[i] .. start[i + 1])
        std::vector<uint16_t> items;
        void Build(const std::vector<TileCell>& cells);
    };
    static std::string Check(const std::vector<DealPosition>& positions, Overlaps* overlaps);
    void BuildGraph();
    uint64_t* Bits(std::vector<uint64_t>& v, int i) { return &v[static_cast<size_t>(i) * words_]; }
    const uint64_t* Bits(const std::vector<uint64_t>& v, int i) const { return &v[static_cast<size_t>(i) * words_]; }
    static bool Test(const uint64_t* row, int j) { return (row[j >> 6] >> (j & 63)) & 1u; }
    static void Set(uint64_t* row, int j) { row[j >> 6] |= uint64_t{1} << (j & 63); }
    static void Clear(uint64_t* row, int j) { row[j >> 6] &= ~(uint64_t{1} << (j & 63)); }
    int Depth(int i) const { return 1 + presetCount_[i]; }
    bool ShareFreeCover(int a, int b) const;

    float DeckDeepNum() const;
    const std::vector<uint16_t>& GetStackDeepNodes(int d, SetId set);
    const std::vector<uint16_t>& GetNodes(int d, bool reTry);
    void Changed() { ++stamp_; }

    void RemovePreset(int c, int p);
    void HandAdd(int i);
    void SetCard(int i);
    void OpenAdd(int i);
    void DeckAdd(int i);
    void TakeHandTile();
    void StackCard(int node, int num);
    void SetLooKCard(int node, int num);
    void SetDeckCard(int node, int num);
    void DealAlong(size_t h0, int num);
    void FirstReset();
    bool Disjoint(const std::vector<uint16_t>* const* lists, int count, int* chosen);
    // Deals tiles of the given depths that share no free cover (count 2 or 3; false when none are
    // found), after taking handTiles hand tiles; the first comes with `along` of its covers.
    bool DealApart(const int* depths, int count, bool reTry, int handTiles, int along);
    // Takes handTiles hand tiles, then deals a random tile of the depth with `along` of its covers.
    void DealOneOf(int depth, bool reTry, int handTiles, int along);

    struct Mask {
        uint32_t gen = 0;
        uint8_t bits = 0;
    };
    void FreshMasks(int hand);
    bool Has(int d, bool reTry);
    unsigned VariantMask2(const HardPair& e, int hand, bool reTry);
    unsigned VariantMask3(const HardTriple& e, int hand, bool reTry);
    bool DealCard1(int row, int hand, bool reTry);
    bool DealCard2(int row, int hand, bool reTry);
    bool DealCard3(int row, int hand, bool reTry);
    bool DealCardDouble(int row, int hand, bool reTry);
    bool DealCard(int row, bool reTry);
    int GetHardNum() const;

    bool CheckLayout(DealResult& result) const;

    std::vector<DealPosition> positions_;
    std::string layoutError_;
    Overlaps overlaps_;
    int n_ = 0;
    size_t words_ = 0;
    std::vector<int> hardCurve_;
    int seed_ = -1;
    int m14_ = -1;
    bool logging_ = true;
    int stepLimit_ = kStepLimit;
    DealRandom random_;
    std::function<double()> clock_;

    // The cover graph (built once).
    bool graphBuilt_ = false;
    std::vector<int> deep_;
    std::vector<uint8_t> isLook_;
    std::vector<std::vector<uint16_t>> coverOrder_;
    std::vector<std::vector<uint16_t>> childOrder_;
    std::vector<uint64_t> coverAll_;
    int nodeMaxDeep_ = 0;
    std::vector<int> upperCount_;  // covers lying one layer higher

    // The deal's state.
    std::vector<uint64_t> present_;  // covers still listed on each node
    std::vector<uint64_t> active_;   // ActivePresets
    std::vector<int> presetCount_;
    std::vector<Where> where_;
    std::vector<int> card_;
    OrderedSet sets_[3];
    std::vector<uint16_t> hand_;
    std::vector<uint16_t> moved_;
    int stackCount_ = 0;
    int deckCount_ = 0;
    int allBlockCount_ = 0;
    float deckPer_ = 0;
    int mCard_ = 1;
    int chunkId_ = 0;

    // Candidate caches, valid while their stamp matches.
    uint64_t stamp_ = 1;
    static constexpr int kCachedDepth = 8;
    Candidates deepCache_[3][kCachedDepth];
    Candidates nodesCache_[2][2][2 * kCachedDepth + 1];
    std::vector<uint64_t> seen_;
    uint64_t seenStamp_ = 0;
    uint64_t maskStamp_ = 0;
    int maskHand_ = -1;
    uint32_t maskGen_ = 1;
    std::vector<Mask> masks2_[2] = {std::vector<Mask>(256), std::vector<Mask>(256)};
    std::vector<Mask> masks3_[2] = {std::vector<Mask>(4096), std::vector<Mask>(4096)};
    std::vector<uint16_t> scratch_;
    std::vector<uint16_t> pool_;
    std::vector<int> poolDepth_;

    std::vector<int> recordNodes_;
    std::vector<int> recordHards_;
    std::vector<int> recordOffsetHard_;
    std::vector<int> recordHandNums_;
    std::vector<HardQuad> recordHardConfig_;
    std::vector<HardQuad> nodeHardConfig_;
    std::vector<std::pair<float, float>> otherNodeId_;
};

}  // namespace lexora::deal

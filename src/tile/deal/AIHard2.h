// The tile difficulty analyser: measures how hard a dealt tile layout is to clear. It plays the layout
// through triple by triple with a hand of 7 slots: at every step it rates every remaining triple of like
// cards (slot need, block and layer cover, pass number, information, bombs), tries the easiest first,
// takes the cards lying on it into the hand and goes one step deeper, backing up on dead ends within a
// budget of exitPara x 30000 abandoned candidates. Before the search it can turn the face-down cards
// into five face-up piles and recolour listed cards as one new kind (the deck and colour variants);
// magic cards, a one-time shield and bombs change the play. No game code calls it: a tool builds one
// analyser per layout and calls startCalcula once.
//
// The search keeps its state as bitsets, not node copies: matched, in the hand (with the hand's order,
// which the shield and the magic picks read) and detached (shielded) cards. A card's covers on the
// board are its covers after the variants minus hand, matched and detached cards, and none for a card
// that is or was in the hand: exactly the cover lists the pick's list edits leave. Each level computes
// the covers, the hidden flags (from a depth grid of the cards not in the hand or matched), the depth
// spread of a card (when first asked) and the free cards per kind once, and rates only triples of
// cards that can fit the slot bar (a card on the board with more than 6 - hand covers cannot, nor a
// pair whose covers and hand already need more than 5 places). Ratings are single precision in a fixed order. Candidates are
// tried lowest difficulty first, then lowest information, ties in triple-list order: the order of the
// two stable sorts around the division for free kinds, as one total order; the first is kept while
// the level rates its triples, and the level's candidates are listed and sorted only when the search
// backs up to it.
//
// A move changes few cards, so a level takes over the parent level's ratings of every triple none of
// whose cards the move touched (the same covers, covered covers and hidden flags give the same
// measures, bit for bit); only the slot need, which reads the hand, is counted afresh, and the rest
// is rated anew. A change of the weight (the kinds left) or of the free bombs rates the level anew.
// The ratings live once in a pool along the search path (a level's after its parent's); the levels'
// triple lists point into it. The lists are kept per kind: a kind none of whose cards the move touched
// keeps its parent's list as it is, with its first candidate and its count of fitting triples per
// slot need, so a level walks only the kinds the move touched (and those where a smaller hand lets a
// card, pair or triple left out fit again).
//
// Layer entries count each card once, also where the deck variant lets a card of the triple cover
// another of it with a lower index (a list holding it twice would count it twice and break the
// information measure).
//
// Pure code on the engine's log and the tile geometry; one analyser per thread.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lexora::deal {

// One tile of the layout; its index in the input list is its card index.
struct AnalyserNode {
    bool isLook = true;
    int posId = 0;
    int deep = 0;
    int card = 0;
};

// The result callback: (level name, seed, the per-step difficulties).
using ExampleCallback = std::function<void(const std::string& levelName, int mod, const std::vector<float>& result)>;

// What the analyser is built from.
struct AnalyserInputs {
    std::string levelName;
    int seed = 0;
    std::vector<AnalyserNode> nodes;
    std::vector<int> oldCard;  // replaces the first cards (as many as it holds)
    ExampleCallback callback;
    bool debug = false;
    bool calcuVisualError = false;
    bool debugShowChoose = false;
    bool debugShowVisErr = false;
    std::vector<float> paras{1, 1, 1, 1};  // weights by the number of remaining kinds (< 4, < 8, < 12, more)
    int exitPara = 1;                      // budget in units of 30000 backtracks; -1: none
    int specialMode = -1;                  // 2: bombs
    std::vector<int> specials;             // bomb card indices
    int shieldPos = -1;                    // 1-based pick after which the shield acts; -1: never
    bool dealBoom = false;
    std::vector<int> winNum;  // 3 entries (with 2 of colorAndMagicInfo) switch the variants on
    std::vector<std::vector<float>> colorAndMagicInfo;  // [0]: cards recoloured as one new kind; [1]: magic cards
    // Backtracks per unit of exitPara. Only the tests lower it, to reach the budget's end quickly.
    int budgetUnit = 30000;
    // A level takes over the parent level's ratings of triples whose cards the move left alone. Only
    // the tests turn it off (every triple rated anew) or check every rating taken over against a fresh one.
    bool reuseRatings = true;
    bool checkReuse = false;
};

// One candidate or matched triple.
struct ListIndexToHard {
    std::vector<int> indexs;
    float hard = 0;
    float aveBlockCover = 0;
    float avgLayerCover = 0;
    float avegPassNum = 0;
    float messageNum = 0;
    float modNum = 0;
    float hand = 0;
    float recordOriHard = 0;
    int isBoomActive = -1;

    ListIndexToHard() = default;
    // hards: the nine measures (raw difficulty, block cover, layer cover, pass number, information,
    // weight, slot need, special factor x raw, free bomb).
    ListIndexToHard(std::vector<int> indexs, const std::vector<float>& hards);
};

// Lowest hard first, ties by lowest messageNum. NaN sorts after every number (and equal to NaN), so
// the order stays strict and weak.
struct HardComparer {
    static int CompareFloat(float a, float b);
    int Compare(const ListIndexToHard& a, const ListIndexToHard& b) const;
    bool operator()(const ListIndexToHard& a, const ListIndexToHard& b) const { return Compare(a, b) < 0; }
};

// Rounds to two decimals, halves to the even neighbour (value x 100 rounded to even, divided back).
float RoundHard(float hard);

// The four result lists.
struct AnalyserResult {
    std::vector<float> hards;     // per record: hard rounded to two decimals
    std::vector<float> averages;  // five means over a complete path, else empty
    std::vector<float> hands;     // per record: slot need
    std::vector<int> order;       // the pick order, three indices per record
};

class AIHard2 {
public:
    static constexpr int kBudgetUnit = 30000;
    static constexpr int kHandSlots = 7;

    explicit AIHard2(AnalyserInputs inputs);
    ~AIHard2();
    AIHard2(const AIHard2&) = delete;
    AIHard2& operator=(const AIHard2&) = delete;

    // Why the inputs cannot be analysed (a repeated or unknown card index in the colour list, fewer
    // than four weights), or "". startCalcula then gives empty lists.
    const std::string& Error() const { return error_; }

    AnalyserResult startCalcula();

    // The nine measures of a triple (six values, the first 100000, when it does not fit the slot bar),
    // with the matched cards and the hand (whose cover lists are cleared, as in the search) given; on
    // the set-up's covers (after the variants once startCalcula ran).
    std::vector<float> GetThreeNodeHard(const std::vector<int>& removed, const std::vector<int>& testIndexs,
                                        const std::vector<int>& hand, float mod);

    int BACKTIME() const { return backTime_; }
    bool DFSEND() const { return dfsEnd_; }
    int NodeNum() const { return n_; }
    // The pick path after startCalcula.
    std::vector<ListIndexToHard> recordSolveResult() const;
    // Levels entered and the triples that fit the slot bar summed over the levels rated (each level
    // holds their ratings), and the visual error counts summed over the levels entered (when counted).
    int64_t Levels() const { return levels_; }
    int64_t Ratings() const { return ratings_; }
    // Of those, the triples rated anew (the others were taken over from the parent level), and with
    // checkReuse the ratings taken over that differ from a fresh one (none, when all is well).
    int64_t FreshRatings() const { return fresh_; }
    int64_t ReuseMismatches() const { return reuseMismatches_; }
    // Remaining triples of like cards summed over the levels rated: the list each level holds.
    int64_t Listed() const { return listed_; }
    int64_t VisualErrors() const { return visualErrors_; }

    // The set-up's cards and covers after startCalcula's variants (covers in list order), for tests.
    const std::vector<int>& Cards() const { return card_; }
    const std::vector<int>& PosIds() const { return posId_; }
    const std::vector<uint8_t>& Looks() const { return isLook_; }
    const std::vector<std::vector<int>>& Covers() const { return coverOrder_; }

private:
    struct Record {
        int idx[3];
        float v[9];
    };
    // A rated triple that fits the slot bar at some level. Its measures hold for every deeper level
    // that leaves its cards alone; the slot need is base + the level's hand.
    struct Rating {
        float v[9];
        uint16_t b, i, j, kind;
        uint16_t base;
        bool allFree;
    };
    // A level's candidate: its rating in the level's order (the divided difficulty, then the
    // information, as order-preserving integers).
    struct Candidate {
        uint64_t order;
        uint32_t rating;  // index in pool_
    };
    // A triple a level considered, in triple-list order: what the next level needs to take it over,
    // and what the level needs to order it without reading its rating.
    struct Seen {
        uint64_t key;     // the cards' indices, 16 bits each, the first highest, over kKeyFlags bits
        uint64_t order;   // its rating's order without the division (kRated)
        uint32_t rating;  // its rating (kRated)
        uint16_t base;    // slot need less the hand
        uint16_t kind;
    };
    // A kind's list of the triples a level considered (Seen records in a level's storage, in triple-list
    // order), with its first candidates and fitting triples by slot need.
    struct KindList {
        uint32_t owner = 0;  // the depth whose list storage holds it
        uint32_t begin = 0, end = 0;
        int32_t best[kHandSlots + 1];   // per slot need less the hand: the first candidate with that need or less, or -1
        uint32_t fits[kHandSlots + 1];  // per slot need less the hand: the triples rated with that need or less
        int8_t reopenAt = -1;           // the highest hand count at which a card, pair or triple left out fits
    };
    // The key's low bits: kTooManySlots (not rated), kTooHard or kRated, and whether the three cards
    // are free (kRated).
    static constexpr int kKeyFlags = 16;
    static constexpr uint64_t kWhatMask = 3, kAllFree = 4;
    static uint64_t KeyOf(int b, int i, int j) {
        return (static_cast<uint64_t>(b) << 48) | (static_cast<uint64_t>(i) << 32) | (static_cast<uint64_t>(j) << 16);
    }
    static uint8_t WhatOf(const Seen& s) { return static_cast<uint8_t>(s.key & kWhatMask); }
    static constexpr uint8_t kTooManySlots = 0, kTooHard = 1, kRated = 2;
    struct State {
        std::vector<uint64_t> matched, inHand, detached;
        std::vector<int> hand;
        int matchedCount = 0;
        // Per kind its cards not matched, the kinds with any, and the triples of like cards left.
        std::vector<int> left;
        int kindsLeft = 0;
        int64_t triples = 0;
    };
    void Match(State& st, int t) const {
        SetBit(st.matched, t);
        int& c = st.left[static_cast<size_t>(kind_[static_cast<size_t>(t)])];
        st.triples -= static_cast<int64_t>(c - 1) * (c - 2) / 2;
        if (--c == 0) --st.kindsLeft;
    }

    // The grid points the cards stand on, from the lowest to the highest (INT_MAX, INT_MIN without cards).
    struct GridBox {
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    };
    GridBox Box() const;
    void RemakePreset();
    void DealNotLookCard();
    void DealColoringCard();
    void Freeze();

    bool Test(const std::vector<uint64_t>& bits, int i) const { return (bits[static_cast<size_t>(i) >> 6] >> (i & 63)) & 1u; }
    static void SetBit(std::vector<uint64_t>& bits, int i) { bits[static_cast<size_t>(i) >> 6] |= uint64_t{1} << (i & 63); }
    static void ClearBit(std::vector<uint64_t>& bits, int i) { bits[static_cast<size_t>(i) >> 6] &= ~(uint64_t{1} << (i & 63)); }
    const uint64_t* Cov(int i) const { return &cov_[static_cast<size_t>(i) * words_]; }

    void DFS(State& st, int s, int depth);
    void PrepareLevel(const State& st);
    float RefreshMod(const State& st);
    // The nine measures of a triple on the prepared level; false when it does not fit the slot bar.
    // slot: the slot need, also when the triple does not fit.
    bool RateTriple(const State& st, int a, int b, int c, float mod, float out[9], int* slot);
    // The cards whose ratings inputs changed since the parent level (depth - 1): those that left the
    // board, changed their hidden flag, went from the hand to the shield, or lie under one that left the
    // board or lost its last cover.
    void MarkChanged(int depth);
    void KeepLevel(const State& st, int depth, float mod);
    // checkReuse: a rating taken over against a fresh one on the level.
    void CheckTakenOver(const State& st, int b, int i, int j, float mod, bool fit, const Seen& old, int slot);
    int DepthSpread(int i) const;
    // The depth spread of a card on the prepared level, counted when first asked.
    int SpreadOf(int i) {
        if (spreadStamp_[static_cast<size_t>(i)] != prepared_) {
            spreadStamp_[static_cast<size_t>(i)] = prepared_;
            depthCount_[static_cast<size_t>(i)] = DepthSpread(i);
        }
        return depthCount_[static_cast<size_t>(i)];
    }
    // The candidate of a rating on the prepared level: its difficulty divided by the free cards of its
    // kind when all three cards are free and at least four of the kind are.
    // kindFree: the free cards per kind on the triple's level.
    static uint64_t OrderAt(const Seen& s, const int* kindFree) {
        if (s.key & kAllFree) {
            const int n = kindFree[s.kind];
            if (n >= 4) return DividedOrder(s.order, n);
        }
        return s.order;
    }
    static uint64_t DividedOrder(uint64_t order, int n);
    // The rating's difficulty on its level (divided as in OrderAt).
    float HardAt(uint32_t rating, int depth) const;
    // Candidates in the order tried: the order integers, then the undivided difficulty, then the
    // place in the triple list.
    bool Before(uint64_t orderA, uint32_t ratingA, uint64_t keyA, uint64_t orderB, uint32_t ratingB, uint64_t keyB) const;
    // Rates the level's triples into its kinds' lists; the rating of the first candidate to try, or -1.
    int64_t GetSolve(const State& st, float mod, int depth);
    void WalkKind(const State& st, float mod, int depth, int k, const KindList* parent, KindList& out, int64_t& fresh, float v[9]);
    // The level's candidates in triple-list order, and in the order tried.
    void ListCandidates(int depth);
    int VisualErrorNum(const State& st);
    void RemoveNode(State& st, const int r[3], int s);
    int MagicPicks(State& st, int m, int& s);
    void RevisedRecordSolveResult(std::vector<float>& hards) const;
    void DebugResult(const std::vector<float>& hards) const;

    std::string error_;
    AnalyserInputs in_;
    int n_ = 0;
    size_t words_ = 0;
    std::vector<int> card_, deep_, posId_;
    std::vector<uint8_t> isLook_;
    std::vector<int> gx_, gy_;  // grid points of the position ids
    std::vector<std::vector<int>> coverOrder_, childOrder_;
    std::vector<uint64_t> coverAll_;
    std::vector<uint8_t> magic_, bomb_, selfCover_;
    std::vector<int> kind_;  // card -> dense kind number
    int kinds_ = 0;
    bool usingWinNum_ = false;
    bool started_ = false;
    bool frozen_ = false;

    // Grid of the layout's points (with a margin of one), for the hidden flags.
    int gridX0_ = 0, gridY0_ = 0, gridW_ = 0, gridH_ = 0;
    std::vector<uint64_t> grid_;  // per point: the level prepared (high half) over the highest floor
    std::vector<uint64_t> zeroRow_;
    std::vector<int> gridCell_;

    // The prepared level.
    std::vector<uint64_t> board_;    // neither matched nor in the hand
    std::vector<uint64_t> cov_;      // covers on the board, per card
    std::vector<uint64_t> covered_;  // board cards with a cover
    std::vector<uint64_t> hidden_;   // board cards a player cannot make out
    std::vector<int> covCount_;
    std::vector<int> depthCount_;
    std::vector<uint64_t> spreadStamp_;
    uint64_t prepared_ = 0;  // levels prepared so far
    std::vector<int> coverLo_, coverHi_;  // per card the words of its covers that can be non-zero
    std::vector<int> kindFree_;
    std::vector<int> freeBombs_;  // free board bombs, ascending
    std::vector<int> kindCards_;  // per kind its cards that can fit the slot bar, from kindStart_[kind], kindLen_[kind] of them
    std::vector<int> kindStart_, kindLen_;
    std::vector<int> kindReopen_;
    std::vector<uint8_t> kindTouched_;
    std::vector<uint64_t> scratch_;
    std::vector<std::vector<int>> visualLists_;  // VisualErrorNum: per kind the cards it tries
    int handCount_ = 0;

    // Taking ratings over: per card the cards it lies on (the mirror of coverAll_), per depth the
    // level's board, covered, hidden and hand sets, its weight and free bombs and the triples it considered.
    std::vector<uint64_t> under_;
    std::vector<uint64_t> levelBits_;
    std::vector<float> levelMod_;
    std::vector<std::vector<int>> levelBombs_;
    // The triples a level considered, per kind, in triple-list order: a level's storage holds the lists
    // of the kinds it walked; a kind the move left alone shares its parent's list.
    std::vector<std::vector<Seen>> seen_;  // per depth
    // A tool rates layout after layout on a thread: the search's larger storage passes from one
    // analyser to the next on the thread, so its pages are not handed back and faulted in anew.
    struct Storage {
        std::vector<std::vector<Seen>> seen;
        std::vector<Rating> pool;
    };
    static Storage& Spare();
    std::vector<KindList> kindLists_;      // per depth and kind
    std::vector<uint64_t> changed_;

    // The ratings of the levels on the search path, each level's after its parent's: a level entered
    // anew drops those of the level it replaces.
    std::vector<Rating> pool_;
    std::vector<size_t> poolEnd_;                      // per depth: pool_'s size after the level's ratings
    std::vector<int> levelHand_;                       // per depth: cards in the hand
    std::vector<int> levelKindFree_;                   // per depth: kindFree_
    std::vector<std::vector<Candidate>> candidates_;  // per depth
    std::vector<std::vector<uint32_t>> orders_;        // per depth: the candidates in the order tried
    std::vector<uint64_t> candidateKeys_;              // ListCandidates: the candidates' keys
    std::vector<State> states_;                        // per depth
    std::vector<Record> path_;
    int backTime_ = 0;
    bool dfsEnd_ = false;
    int64_t levels_ = 0;
    int64_t ratings_ = 0;
    int64_t listed_ = 0;
    int64_t visualErrors_ = 0;
    int64_t fresh_ = 0;
    int64_t reuseMismatches_ = 0;
};

}  // namespace lexora::deal

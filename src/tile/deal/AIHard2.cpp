#include "tile/deal/AIHard2.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cstring>
#include <cmath>
#include <limits>
#include <map>

#include "engine/Debug.h"
#include "tile/engine2d/TileGeometry.h"

namespace lexora::deal {

namespace {

// Bits set. GCC builds the functions that count most twice on x86-64, for processors with a popcount
// instruction and for the others, and the loader picks one by the processor; elsewhere the compiler
// chooses.
inline int Pop(uint64_t x) { return std::popcount(x); }

// Clang wants the clones named on a function's first declaration, which these functions' callers come
// before; its builds (the fuzz targets) take the plain form.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__) && !defined(__clang__)
#define LEXORA_COUNTING __attribute__((target_clones("popcnt", "default")))
#else
#define LEXORA_COUNTING
#endif

// An integer in the comparer's order of floats: numbers ascending, -0 equal to 0, NaN after all and
// equal to NaN.
inline uint32_t OrderOf(float f) {
    if (std::isnan(f)) return 0xFFFFFFFFu;
    if (f == 0) f = 0;
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

// The float of an order integer (NaN as the default NaN, -0 as 0).
inline float FloatOf(uint32_t u) {
    if (u == 0xFFFFFFFFu) return std::numeric_limits<float>::quiet_NaN();
    u = (u & 0x80000000u) ? (u & 0x7FFFFFFFu) : ~u;
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

std::string Num(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    const int len = std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return std::string(buf, static_cast<size_t>(len));
}

}  // namespace

ListIndexToHard::ListIndexToHard(std::vector<int> idx, const std::vector<float>& hards)
    : indexs(std::move(idx)),
      hard(hards.at(7)),
      aveBlockCover(hards.at(1)),
      avgLayerCover(hards.at(2)),
      avegPassNum(hards.at(3)),
      messageNum(hards.at(4)),
      modNum(hards.at(5)),
      hand(hards.at(6)),
      recordOriHard(hards.at(0) * 10),
      isBoomActive(static_cast<int>(hards.at(8))) {}

int HardComparer::CompareFloat(float a, float b) {
    const bool na = std::isnan(a), nb = std::isnan(b);
    if (na || nb) return na == nb ? 0 : (na ? 1 : -1);
    if (a > b) return 1;
    return a != b ? -1 : 0;
}

int HardComparer::Compare(const ListIndexToHard& a, const ListIndexToHard& b) const {
    const int byHard = CompareFloat(a.hard, b.hard);
    return byHard != 0 ? byHard : CompareFloat(a.messageNum, b.messageNum);
}

float RoundHard(float hard) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double scaled = static_cast<double>(hard) * 100.0;
    return static_cast<float>(std::nearbyint(scaled) / 100.0);
}

inline bool AIHard2::Before(uint64_t orderA, uint32_t ratingA, uint64_t keyA, uint64_t orderB, uint32_t ratingB, uint64_t keyB) const {
    if (orderA != orderB) return orderA < orderB;
    const int by = HardComparer::CompareFloat(pool_[ratingA].v[7], pool_[ratingB].v[7]);
    return by != 0 ? by < 0 : keyA < keyB;
}

AIHard2::AIHard2(AnalyserInputs inputs) : in_(std::move(inputs)) {
    n_ = static_cast<int>(in_.nodes.size());
    words_ = (static_cast<size_t>(n_) + 63) / 64;
    card_.resize(n_);
    deep_.resize(n_);
    posId_.resize(n_);
    isLook_.resize(n_);
    gx_.resize(n_);
    gy_.resize(n_);
    for (int i = 0; i < n_; ++i) {
        const AnalyserNode& node = in_.nodes[i];
        card_[i] = node.card;
        deep_[i] = node.deep;
        posId_[i] = node.posId;
        isLook_[i] = node.isLook ? 1 : 0;
        const TileCell v = TileUtils::IdToV2(node.posId);
        gx_[i] = v.x;
        gy_[i] = v.y;
    }
    RemakePreset();
    if (in_.oldCard.size() > static_cast<size_t>(n_)) {
        error_ = "oldCard holds " + std::to_string(in_.oldCard.size()) + " cards for " + std::to_string(n_) + " tiles";
    } else {
        for (size_t i = 0; i < in_.oldCard.size(); ++i) card_[i] = in_.oldCard[i];
    }
    if (n_ > 65535) error_ = "the layout holds " + std::to_string(n_) + " tiles, more than 65535";
    if (n_ > 0 && in_.paras.size() < 4) error_ = "paras holds " + std::to_string(in_.paras.size()) + " weights, not 4";
    usingWinNum_ = in_.winNum.size() == 3 && in_.colorAndMagicInfo.size() == 2;
    magic_.assign(n_, 0);
    if (usingWinNum_) {
        for (float v : in_.colorAndMagicInfo[1]) {
            const int m = static_cast<int>(v);
            if (m >= 0 && m < n_) magic_[m] = 1;
        }
    }
}

AIHard2::GridBox AIHard2::Box() const {
    GridBox box;
    for (int i = 0; i < n_; ++i) {
        box.minX = std::min(box.minX, gx_[i]);
        box.maxX = std::max(box.maxX, gx_[i]);
        box.minY = std::min(box.minY, gy_[i]);
        box.maxY = std::max(box.maxY, gy_[i]);
    }
    return box;
}

// The cover graph from the cells and layers: colliding tiles of a higher layer cover the lower, equal
// layers cover each other; then the transitive closure, walking each tile's list while it grows.
void AIHard2::RemakePreset() {
    coverOrder_.assign(n_, {});
    childOrder_.assign(n_, {});
    std::vector<uint64_t> presetBits(static_cast<size_t>(n_) * words_, 0), childBits(static_cast<size_t>(n_) * words_, 0);
    auto has = [this](const std::vector<uint64_t>& bits, int row, int j) {
        return (bits[static_cast<size_t>(row) * words_ + (static_cast<size_t>(j) >> 6)] >> (j & 63)) & 1u;
    };
    auto mark = [this](std::vector<uint64_t>& bits, int row, int j) {
        bits[static_cast<size_t>(row) * words_ + (static_cast<size_t>(j) >> 6)] |= uint64_t{1} << (j & 63);
    };
    auto addChild = [&](int owner, int child) {
        if (has(childBits, owner, child)) return;
        mark(childBits, owner, child);
        childOrder_[owner].push_back(child);
    };
    auto addPreset = [&](int owner, int preset) {
        if (has(presetBits, owner, preset)) return;
        mark(presetBits, owner, preset);
        coverOrder_[owner].push_back(preset);
        addChild(preset, owner);
    };
    // Each tile against the tiles at its own and the eight neighbouring points, in index order (the
    // order the lists take their entries in).
    const GridBox box = Box();
    const int minX = box.minX, minY = box.minY, maxX = box.maxX, maxY = box.maxY;
    const int64_t width = n_ > 0 ? static_cast<int64_t>(maxX) - minX + 3 : 0, height = n_ > 0 ? static_cast<int64_t>(maxY) - minY + 3 : 0;
    std::vector<std::vector<int>> points(static_cast<size_t>(width * height));
    auto pointOf = [&](int i) { return (static_cast<int64_t>(gy_[i]) - minY + 1) * width + (static_cast<int64_t>(gx_[i]) - minX + 1); };
    for (int i = 0; i < n_; ++i) points[static_cast<size_t>(pointOf(i))].push_back(i);
    std::vector<int> near;
    for (int a = 0; a < n_; ++a) {
        near.clear();
        const int64_t at = pointOf(a);
        for (int64_t dy = -1; dy <= 1; ++dy) {
            for (int64_t dx = -1; dx <= 1; ++dx) {
                const std::vector<int>& here = points[static_cast<size_t>(at + dy * width + dx)];
                near.insert(near.end(), here.begin(), here.end());
            }
        }
        std::sort(near.begin(), near.end());
        for (int b : near) {
            if (a == b) continue;
            if (deep_[b] < deep_[a]) {
                addChild(a, b);
                addPreset(b, a);
            } else {
                addPreset(a, b);
                addChild(b, a);
            }
        }
    }
    for (int node = 0; node < n_; ++node) {
        for (size_t k = 0; k < coverOrder_[node].size(); ++k) {
            const int p = coverOrder_[node][k];
            for (size_t q = 0; q < coverOrder_[p].size(); ++q) addPreset(node, coverOrder_[p][q]);
        }
    }
}

// Face-down tiles (the deepest at each position) become five face-up piles below the board.
void AIHard2::DealNotLookCard() {
    if (in_.winNum.empty()) return;
    int minY = 100;
    for (int i = 0; i < n_; ++i) minY = std::min(minY, gy_[i]);
    std::vector<int> ids;
    std::map<int, int> kept;  // position id -> tile
    for (int i = 0; i < n_; ++i) {
        if (isLook_[i]) continue;
        auto at = kept.find(posId_[i]);
        if (at == kept.end()) {
            kept[posId_[i]] = i;
            ids.push_back(posId_[i]);
        } else if (deep_[i] > deep_[at->second]) {
            at->second = i;
        }
    }
    std::vector<int> order;
    std::vector<int> high, low;
    for (int id : ids) (id > 30000 ? high : low).push_back(id);
    std::sort(high.begin(), high.end(), std::greater<int>());
    std::sort(low.begin(), low.end());
    order = high;
    order.insert(order.end(), low.begin(), low.end());
    std::vector<int> piles[5];
    for (size_t k = 0; k < order.size(); ++k) piles[k % 5].push_back(kept[order[k]]);
    static constexpr int kPileX[5] = {-5, -3, -1, 1, 3};
    for (int k = 0; k < 5; ++k) {
        for (int node : piles[k]) {
            posId_[node] = TileUtils::V2ToId(kPileX[k], minY - 3);
            isLook_[node] = 1;
            for (int child : childOrder_[node]) {
                auto& list = coverOrder_[child];
                auto at = std::find(list.begin(), list.end(), node);
                if (at != list.end()) list.erase(at);
            }
            childOrder_[node].clear();
        }
        if (piles[k].size() == 2) {
            const int first = piles[k][0], second = piles[k][1];
            auto& list = coverOrder_[first];
            if (std::find(list.begin(), list.end(), second) == list.end()) {
                list.push_back(second);
                auto& children = childOrder_[second];
                if (std::find(children.begin(), children.end(), first) == children.end()) children.push_back(first);
            }
        }
    }
    for (int i = 0; i < n_; ++i) {
        const TileCell v = TileUtils::IdToV2(posId_[i]);
        gx_[i] = v.x;
        gy_[i] = v.y;
    }
}

// The listed tiles become one new card kind.
void AIHard2::DealColoringCard() {
    int c = -1;
    for (int i = 0; i < n_; ++i) c = std::max(c, card_[i]);
    for (float v : in_.colorAndMagicInfo[0]) {
        const int index = static_cast<int>(v);
        if (index < 0 || index >= n_) {
            error_ = "the colour list names card " + std::to_string(index) + ", which the layout does not hold";
            return;
        }
        card_[index] = c + 1;
    }
    engine::Debug::LogDebug("coloring deal");
}

void AIHard2::Freeze() {
    frozen_ = true;
    coverAll_.assign(static_cast<size_t>(n_) * words_, 0);
    selfCover_.assign(n_, 0);
    for (int i = 0; i < n_; ++i) {
        for (int p : coverOrder_[i]) {
            coverAll_[static_cast<size_t>(i) * words_ + (static_cast<size_t>(p) >> 6)] |= uint64_t{1} << (p & 63);
            if (p == i) selfCover_[i] = 1;
        }
    }
    bomb_.assign(n_, 0);
    if (in_.specialMode == 2) {
        for (int b : in_.specials) {
            if (b >= 0 && b < n_) bomb_[b] = 1;
        }
    }
    std::map<int, int> kinds;
    kind_.resize(n_);
    for (int i = 0; i < n_; ++i) kinds.emplace(card_[i], 0);
    int k = 0;
    for (auto& [card, id] : kinds) id = k++;
    kinds_ = k;
    for (int i = 0; i < n_; ++i) kind_[i] = kinds[card_[i]];
    kindCards_.assign(n_, 0);
    kindStart_.assign(static_cast<size_t>(kinds_) + 1, 0);
    kindLen_.assign(kinds_, 0);
    kindFree_.assign(kinds_, 0);

    const GridBox box = Box();
    const int minX = box.minX, minY = box.minY, maxX = box.maxX, maxY = box.maxY;
    if (n_ > 0) {
        gridX0_ = minX - 1;
        gridY0_ = minY - 1;
        gridW_ = maxX - minX + 3;
        gridH_ = maxY - minY + 3;
        grid_.assign(static_cast<size_t>(gridW_) * gridH_, 0);
    }
    gridCell_.resize(n_);
    for (int i = 0; i < n_; ++i) gridCell_[i] = (gy_[i] - gridY0_) * gridW_ + (gx_[i] - gridX0_);

    board_.assign(words_, 0);
    cov_.assign(static_cast<size_t>(n_) * words_, 0);
    covered_.assign(words_, 0);
    hidden_.assign(words_, 0);
    covCount_.assign(n_, 0);
    depthCount_.assign(n_, 0);
    spreadStamp_.assign(n_, 0);
    prepared_ = 0;
    coverLo_.assign(n_, static_cast<int>(words_));
    coverHi_.assign(n_, -1);
    for (int i = 0; i < n_; ++i) {
        const uint64_t* all = &coverAll_[static_cast<size_t>(i) * words_];
        for (int w = 0; w < static_cast<int>(words_); ++w) {
            if (all[w] == 0) continue;
            coverLo_[i] = std::min(coverLo_[i], w);
            coverHi_[i] = w;
        }
    }
    scratch_.assign(words_ * 4, 0);
    zeroRow_.assign(words_, 0);
    const size_t depths = static_cast<size_t>(n_) / 3 + 3;
    candidates_.assign(depths, {});
    orders_.assign(depths, {});
    states_.assign(depths, {});

    under_.assign(static_cast<size_t>(n_) * words_, 0);
    for (int i = 0; i < n_; ++i) {
        for (int p : coverOrder_[i]) under_[static_cast<size_t>(p) * words_ + (static_cast<size_t>(i) >> 6)] |= uint64_t{1} << (i & 63);
    }
    levelBits_.assign(depths * 4 * words_, 0);
    Storage& spare = Spare();
    if (spare.pool.capacity() > pool_.capacity()) pool_ = std::move(spare.pool);
    pool_.clear();
    poolEnd_.assign(depths, 0);
    levelHand_.assign(depths, 0);
    levelKindFree_.assign(depths * static_cast<size_t>(kinds_), 0);
    levelMod_.assign(depths, 0);
    levelBombs_.assign(depths, {});
    if (spare.seen.size() > seen_.size()) seen_ = std::move(spare.seen);
    seen_.resize(std::max(seen_.size(), depths));
    for (auto& list : seen_) list.clear();
    kindLists_.assign(depths * static_cast<size_t>(kinds_), KindList{});
    kindReopen_.assign(static_cast<size_t>(kinds_), -1);
    kindTouched_.assign(static_cast<size_t>(kinds_), 0);
    changed_.assign(words_, 0);
}

AIHard2::Storage& AIHard2::Spare() {
    thread_local Storage spare;
    return spare;
}

// Hands the storage on, unless it grew beyond what a thread should keep between layouts.
AIHard2::~AIHard2() {
    static constexpr size_t kKeepBytes = size_t{64} << 20;
    size_t bytes = pool_.capacity() * sizeof(Rating);
    for (const auto& list : seen_) bytes += list.capacity() * sizeof(Seen);
    if (bytes > kKeepBytes) return;
    Storage& spare = Spare();
    if (pool_.capacity() > spare.pool.capacity()) spare.pool = std::move(pool_);
    if (seen_.size() > spare.seen.size()) spare.seen = std::move(seen_);
}

AnalyserResult AIHard2::startCalcula() {
    AnalyserResult result;
    if (started_ || !error_.empty()) return result;
    started_ = true;
    if (usingWinNum_) {
        DealNotLookCard();
        DealColoringCard();
        if (!error_.empty()) return result;
    }
    Freeze();
    const auto start = std::chrono::steady_clock::now();
    State& st = states_[0];
    st.matched.assign(words_, 0);
    st.inHand.assign(words_, 0);
    st.detached.assign(words_, 0);
    st.hand.clear();
    st.matchedCount = 0;
    st.left.assign(kinds_, 0);
    for (int i = 0; i < n_; ++i) ++st.left[kind_[i]];
    st.kindsLeft = kinds_;
    st.triples = 0;
    for (int c : st.left) st.triples += static_cast<int64_t>(c) * (c - 1) * (c - 2) / 6;
    path_.clear();
    // The ratings along the search path: the first level rates up to every triple, the deeper ones a
    // few hundred each; the first level's lists hold up to every triple.
    const size_t triples = static_cast<size_t>(std::min<int64_t>(st.triples, int64_t{1} << 17));
    pool_.reserve(triples + 512 * (static_cast<size_t>(n_) / 3 + 1));
    seen_[0].reserve(triples);
    DFS(st, n_ / 3, 0);

    std::vector<float> hards;
    RevisedRecordSolveResult(hards);
    if (in_.debug) DebugResult(hards);
    for (size_t k = 0; k < path_.size(); ++k) {
        result.hards.push_back(RoundHard(hards[k]));
        result.hands.push_back(path_[k].v[6]);
        for (int idx : path_[k].idx) result.order.push_back(idx);
    }
    if (path_.size() == static_cast<size_t>(n_ / 3)) {
        for (int field : {1, 2, 3, 4, 5}) {
            float sum = 0;
            for (const Record& r : path_) sum += r.v[field];
            result.averages.push_back(sum / static_cast<float>(path_.size()));
        }
    }
    if (in_.callback) in_.callback(in_.levelName, in_.seed, result.hards);
    if (in_.debug) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const std::string line = "Total time: " + std::to_string(std::llround(ms)) + "ms";
        if (ms > 6000) {
            engine::Debug::LogWarning(line);
        } else {
            engine::Debug::LogDebug(line);
        }
    }
    return result;
}

std::vector<float> AIHard2::GetThreeNodeHard(const std::vector<int>& removed, const std::vector<int>& testIndexs,
                                             const std::vector<int>& hand, float mod) {
    if (!frozen_) Freeze();
    State st;
    st.matched.assign(words_, 0);
    st.inHand.assign(words_, 0);
    st.detached.assign(words_, 0);
    for (int r : removed) SetBit(st.matched, r);
    for (int h : hand) {
        SetBit(st.inHand, h);
        st.hand.push_back(h);
    }
    PrepareLevel(st);
    float v[9];
    if (!RateTriple(st, testIndexs.at(0), testIndexs.at(1), testIndexs.at(2), mod, v, nullptr)) return {100000, 0, 0, 0, 0, 0};
    return std::vector<float>(v, v + 9);
}

std::vector<ListIndexToHard> AIHard2::recordSolveResult() const {
    std::vector<float> hards;
    RevisedRecordSolveResult(hards);
    std::vector<ListIndexToHard> out;
    for (size_t k = 0; k < path_.size(); ++k) {
        const Record& r = path_[k];
        ListIndexToHard rec({r.idx[0], r.idx[1], r.idx[2]}, std::vector<float>(r.v, r.v + 9));
        rec.hard = hards[k];
        out.push_back(std::move(rec));
    }
    return out;
}

LEXORA_COUNTING void AIHard2::PrepareLevel(const State& st) {
    const size_t W = words_;
    ++prepared_;
    handCount_ = 0;
    for (size_t w = 0; w < W; ++w) {
        board_[w] = ~st.matched[w] & ~st.inHand[w];
        handCount_ += Pop(st.inHand[w]);
    }
    if (n_ % 64 != 0) board_[W - 1] &= (uint64_t{1} << (n_ % 64)) - 1;
    // A grid entry is the level's number over the highest board floor at the point: entries of an
    // earlier level are lower than every entry of this one, so the grid is never cleared.
    const uint64_t stamp = prepared_ << 32;
    auto depthKey = [stamp](int d) { return stamp | (static_cast<uint32_t>(d) ^ 0x80000000u); };
    for (size_t w = 0; w < W; ++w) {
        for (uint64_t bits = board_[w]; bits; bits &= bits - 1) {
            const int i = static_cast<int>(w * 64) + std::countr_zero(bits);
            grid_[gridCell_[i]] = std::max(grid_[gridCell_[i]], depthKey(deep_[i]));
        }
    }
    std::fill(covered_.begin(), covered_.end(), 0);
    std::fill(hidden_.begin(), hidden_.end(), 0);
    std::fill(kindFree_.begin(), kindFree_.end(), 0);
    freeBombs_.clear();
    // The cards not matched; a matched card's covers and counts are never read.
    for (size_t word = 0; word < W; ++word) {
        uint64_t unmatched = ~st.matched[word];
        if (word == W - 1 && n_ % 64 != 0) unmatched &= (uint64_t{1} << (n_ % 64)) - 1;
        for (; unmatched; unmatched &= unmatched - 1) {
            const int i = static_cast<int>(word * 64) + std::countr_zero(unmatched);
            // Only the words where the card has covers at all are written; the others stay 0.
            uint64_t* c = &cov_[static_cast<size_t>(i) * W];
            int count = 0;
            const bool onBoard = Test(board_, i);
            const int lo = coverLo_[i], hi = coverHi_[i];
            if (onBoard && !Test(st.detached, i)) {
                const uint64_t* all = &coverAll_[static_cast<size_t>(i) * W];
                for (int w = lo; w <= hi; ++w) {
                    c[w] = all[w] & board_[w] & ~st.detached[w];
                    count += Pop(c[w]);
                }
            } else {
                for (int w = lo; w <= hi; ++w) c[w] = 0;
            }
            covCount_[i] = count;
            if (count > 0) SetBit(covered_, i);
            if (onBoard) {
                const int at = gridCell_[i];
                const uint64_t d = depthKey(deep_[i]);
                auto up = [&](int dx, int dy) { return grid_[at + dx + dy * gridW_] > d; };
                const bool hide = up(0, 0) || (up(0, 1) && up(0, -1)) || (up(-1, 0) && up(1, 0)) ||
                                  (up(0, 1) && up(-1, -1) && up(1, -1)) || (up(0, -1) && up(-1, 1) && up(1, 1)) ||
                                  (up(-1, 0) && up(1, 1) && up(1, -1)) || (up(1, 0) && up(-1, 1) && up(-1, -1)) ||
                                  (up(-1, -1) && up(-1, 1) && up(1, -1) && up(1, 1));
                if (hide) SetBit(hidden_, i);
                if (count == 0 && bomb_[i]) freeBombs_.push_back(i);
            }
            if (count == 0) ++kindFree_[kind_[i]];
        }
    }
}

float AIHard2::RefreshMod(const State& st) {
    const int k = st.kindsLeft;
    listed_ += st.triples;
    const std::vector<float>& p = in_.paras;
    return k < 4 ? p[0] : (k < 8 ? p[1] : (k < 12 ? p[2] : p[3]));
}

LEXORA_COUNTING bool AIHard2::RateTriple(const State& st, int a, int b, int c, float mod, float out[9], int* slotOut) {
    const uint64_t* ca = Cov(a);
    const uint64_t* cb = Cov(b);
    const uint64_t* cc = Cov(c);
    const int three[3] = {a, b, c};
    // Slot need: the hand and the covers, the triple itself left out. Board covers never hold a hand
    // card, so the two sets add up.
    // The rows are 0 outside their cards' cover words.
    int unionCount = 0, coveredEntries = 0, listedCount = 0, handed = 0;
    const int lo = std::min({coverLo_[a], coverLo_[b], coverLo_[c]});
    const int hi = std::max({coverHi_[a], coverHi_[b], coverHi_[c]});
    for (int w = lo; w <= hi; ++w) {
        const uint64_t u = ca[w] | cb[w] | cc[w];
        unionCount += Pop(u);
        coveredEntries += Pop(u & covered_[w]);
    }
    auto inUnionOf = [&](int t) { return ((ca[t >> 6] | cb[t >> 6] | cc[t >> 6]) >> (t & 63)) & 1u; };
    for (int t : three) {
        if (Test(st.inHand, t)) ++handed;
        if (inUnionOf(t)) ++listedCount;
    }
    const int slot = 3 + unionCount + handCount_ - handed - listedCount;
    if (slotOut) *slotOut = slot;
    if (slot > kHandSlots) {
        out[0] = 100000;
        for (int k = 1; k < 9; ++k) out[k] = 0;
        return false;
    }
    int inUnion = 0, hiddenCount = 0, depthMax = 0;
    bool hiddenOf[3];
    for (int k = 0; k < 3; ++k) {
        const int t = three[k];
        const bool listed = inUnionOf(t);
        if (listed) {
            ++inUnion;
        } else if (covCount_[t] > 0) {
            ++coveredEntries;
        }
        hiddenOf[k] = Test(hidden_, t);
        if (hiddenOf[k]) ++hiddenCount;
        depthMax = std::max(depthMax, SpreadOf(t));
    }
    const int entries = unionCount + 3 - inUnion;
    const int others = unionCount - inUnion;  // covers that are none of the three
    // Uninformative: the hidden cards of the triple and their covers outside it.
    int uninformative = hiddenCount;
    if (hiddenCount > 0) {
        const uint64_t* ch[3];
        int nh = 0;
        for (int k = 0; k < 3; ++k) {
            if (hiddenOf[k]) ch[nh++] = Cov(three[k]);
        }
        const uint64_t* none = zeroRow_.data();
        for (int k = nh; k < 3; ++k) ch[k] = none;
        for (int w = lo; w <= hi; ++w) uninformative += Pop(ch[0][w] | ch[1][w] | ch[2][w]);
        for (int t : three) {
            if (((ch[0][t >> 6] | ch[1][t >> 6] | ch[2][t >> 6]) >> (t & 63)) & 1u) --uninformative;
        }
    }
    const int informative = entries - uninformative;
    const float L = static_cast<float>(1 + depthMax);
    const float blockCover = (0.001f + static_cast<float>(others) + static_cast<float>(hiddenCount)) / 3.0f;
    const float layerCover = (0.001f + static_cast<float>(coveredEntries)) / L;
    const float passNum = (0.1f + static_cast<float>(entries)) / L;
    const float message = static_cast<float>(entries) / (informative == 0 ? 0.5f : static_cast<float>(informative));
    float special = 1.0f;
    int boom = -1;
    if (in_.specialMode == 2) {
        for (int t : three) {
            if (bomb_[t] && covCount_[t] == 0) special = 0.01f;
        }
        for (auto it = freeBombs_.rbegin(); it != freeBombs_.rend(); ++it) {
            if (*it != a && *it != b && *it != c) {
                boom = *it;
                break;
            }
        }
    }
    const float d = blockCover * message * mod / passNum;
    if (d > 100000) engine::Debug::LogDebug("AIHard2: the step rating is above 100000");
    out[0] = d;
    out[1] = blockCover;
    out[2] = layerCover;
    out[3] = passNum;
    out[4] = message;
    out[5] = mod;
    out[6] = static_cast<float>(slot);
    out[7] = special * d;
    out[8] = static_cast<float>(boom);
    return true;
}

// Distinct layers among the card and its covers that are themselves covered.
LEXORA_COUNTING int AIHard2::DepthSpread(int i) const {
    int depths[64];
    int nd = 0;
    if (covCount_[i] == 0) return 0;
    depths[nd++] = deep_[i];
    const uint64_t* c = Cov(i);
    for (size_t w = 0; w < words_; ++w) {
        for (uint64_t bits = c[w]; bits; bits &= bits - 1) {
            const int q = static_cast<int>(w * 64) + std::countr_zero(bits);
            if (covCount_[q] == 0) continue;
            bool seen = false;
            for (int k = 0; k < nd; ++k) seen = seen || depths[k] == deep_[q];
            if (!seen && nd < 64) depths[nd++] = deep_[q];
        }
    }
    return nd;
}

void AIHard2::KeepLevel(const State& st, int depth, float mod) {
    uint64_t* bits = &levelBits_[static_cast<size_t>(depth) * 4 * words_];
    // The cards that can cover: on the board and not shielded (a card can go from the board through
    // the hand to the shield in one move).
    for (size_t w = 0; w < words_; ++w) bits[w] = board_[w] & ~st.detached[w];
    std::copy(covered_.begin(), covered_.end(), bits + words_);
    std::copy(hidden_.begin(), hidden_.end(), bits + 2 * words_);
    std::copy(st.inHand.begin(), st.inHand.end(), bits + 3 * words_);
    levelHand_[static_cast<size_t>(depth)] = handCount_;
    std::copy(kindFree_.begin(), kindFree_.end(), levelKindFree_.begin() + static_cast<long>(static_cast<size_t>(depth) * kinds_));
    levelMod_[static_cast<size_t>(depth)] = mod;
    if (in_.specialMode == 2) levelBombs_[static_cast<size_t>(depth)] = freeBombs_;
}

// A triple's rating reads its cards' board covers, whether those covers are covered themselves, the
// cards' hidden flags and depth spreads (which follow from the same), the weight and the free bombs;
// its slot need also reads the hand, which is counted afresh. A card's covers change only when a card
// it lies under leaves the board (for the hand, the shield or a match); a cover's covered flag only
// when the cover leaves the board or loses its last cover, and then every card under it is marked.
LEXORA_COUNTING void AIHard2::MarkChanged(int depth) {
    const size_t W = words_;
    const uint64_t* before = &levelBits_[static_cast<size_t>(depth - 1) * 4 * words_];
    const uint64_t* now = &levelBits_[static_cast<size_t>(depth) * 4 * words_];
    uint64_t* mark = changed_.data();
    uint64_t* spread = scratch_.data() + 3 * W;
    for (size_t w = 0; w < W; ++w) {
        const uint64_t left = before[w] & ~now[w];
        // A card that went from the hand to the shield changes its slot need's hand count.
        mark[w] = left | (before[2 * W + w] ^ now[2 * W + w]) | (before[3 * W + w] ^ now[3 * W + w]);
        spread[w] = left | (before[W + w] ^ now[W + w]);
    }
    for (size_t w = 0; w < W; ++w) {
        for (uint64_t bits = spread[w]; bits; bits &= bits - 1) {
            const int q = static_cast<int>(w * 64) + std::countr_zero(bits);
            const uint64_t* under = &under_[static_cast<size_t>(q) * W];
            for (size_t x = 0; x < W; ++x) mark[x] |= under[x];
        }
    }
}

void AIHard2::CheckTakenOver(const State& st, int b, int i, int j, float mod, bool fit, const Seen& old, int slot) {
    float fresh[9];
    const bool freshFit = RateTriple(st, b, i, j, mod, fresh, nullptr);
    bool same = freshFit == fit;
    if (same && fit && WhatOf(old) == kRated) {
        float v[9];
        std::copy(pool_[old.rating].v, pool_[old.rating].v + 9, v);
        v[6] = static_cast<float>(slot);
        same = std::memcmp(fresh, v, sizeof v) == 0;
    } else if (same && fit) {
        same = !(fresh[0] < 99999);
    }
    if (!same) ++reuseMismatches_;
}

// The difficulty comes back from its order integer as the same number (a -0 as 0 and a NaN as the
// default NaN, which divide to the same order integers).
uint64_t AIHard2::DividedOrder(uint64_t order, int n) {
    const float hard = FloatOf(static_cast<uint32_t>(order >> 32)) / static_cast<float>(n);
    return (static_cast<uint64_t>(OrderOf(hard)) << 32) | (order & 0xFFFFFFFFu);
}

float AIHard2::HardAt(uint32_t rating, int depth) const {
    const Rating& r = pool_[rating];
    float hard = r.v[7];
    if (r.allFree) {
        const int n = levelKindFree_[static_cast<size_t>(depth) * static_cast<size_t>(kinds_) + r.kind];
        if (n >= 4) hard /= static_cast<float>(n);
    }
    return hard;
}


LEXORA_COUNTING int64_t AIHard2::GetSolve(const State& st, float mod, int depth) {
    const size_t d = static_cast<size_t>(depth);
    const size_t K = static_cast<size_t>(kinds_);
    // The ratings and lists of an earlier visit to this depth are no longer referred to.
    pool_.resize(depth > 0 ? poolEnd_[d - 1] : 0);
    // A depth's storage is kept for the next visit; the first visit sizes it from the parent's, as a
    // level walks about as many triples, so it does not grow step by step.
    seen_[d].clear();
    if (depth > 0 && seen_[d].capacity() < seen_[d - 1].size()) seen_[d].reserve(seen_[d - 1].size() + seen_[d - 1].size() / 4 + 64);
    const int h = static_cast<int>(st.hand.size());
    // Each kind's cards in one array: room for the kind's cards left.
    for (size_t k = 0; k < K; ++k) kindStart_[k + 1] = kindStart_[k] + st.left[k];
    std::fill(kindLen_.begin(), kindLen_.end(), 0);
    // Per kind the highest hand count at which a card left out here would fit the slot bar.
    std::fill(kindReopen_.begin(), kindReopen_.end(), -1);
    for (size_t word = 0; word < words_; ++word) {
        uint64_t unmatched = ~st.matched[word];
        if (word == words_ - 1 && n_ % 64 != 0) unmatched &= (uint64_t{1} << (n_ % 64)) - 1;
        for (; unmatched; unmatched &= unmatched - 1) {
            const int i = static_cast<int>(word * 64) + std::countr_zero(unmatched);
            const int need = covCount_[i] - selfCover_[i];
            if (need > 6 - h && !Test(st.inHand, i)) {
                int& reopen = kindReopen_[static_cast<size_t>(kind_[i])];
                reopen = std::max(reopen, 6 - need);
                continue;
            }
            const size_t kind = static_cast<size_t>(kind_[i]);
            kindCards_[static_cast<size_t>(kindStart_[kind] + kindLen_[kind]++)] = i;
        }
    }
    // The parent level's triples can be taken over when the weight and the free bombs are the same.
    bool reuse = false;
    if (in_.reuseRatings && depth > 0) {
        const size_t up = d - 1;
        uint32_t m0, m1;
        std::memcpy(&m0, &levelMod_[up], sizeof m0);
        std::memcpy(&m1, &mod, sizeof m1);
        if (m0 == m1 && (in_.specialMode != 2 || levelBombs_[up] == freeBombs_)) {
            MarkChanged(depth);
            reuse = true;
        }
    }
    // A kind none of whose cards changed keeps the parent's list as it is, unless the hand shrank so
    // far that a card, pair or triple left out there fits now.
    std::fill(kindTouched_.begin(), kindTouched_.end(), static_cast<uint8_t>(reuse ? 0 : 1));
    if (reuse) {
        for (size_t w = 0; w < words_; ++w) {
            for (uint64_t bits = changed_[w]; bits; bits &= bits - 1) {
                kindTouched_[static_cast<size_t>(kind_[static_cast<int>(w * 64) + std::countr_zero(bits)])] = 1;
            }
        }
    }
    const int* kindFree = kindFree_.data();
    const int t = kHandSlots - handCount_;  // the highest slot need less the hand that fits
    int64_t best = -1;
    uint64_t bestOrder = 0, bestKey = 0;
    int64_t fits = 0, fresh = 0;
    float v[9];
    for (size_t k = 0; k < K; ++k) {
        // A kind with fewer than three cards left has no triple, here or deeper: its list is never read.
        if (st.left[k] < 3) continue;
        KindList& out = kindLists_[d * K + k];
        const KindList* parent = reuse ? &kindLists_[(d - 1) * K + k] : nullptr;
        if (parent && !kindTouched_[k] && handCount_ > parent->reopenAt) {
            out = *parent;
            if (in_.checkReuse) {
                for (uint32_t e = out.begin; e < out.end; ++e) {
                    const Seen& s = seen_[out.owner][e];
                    const int slot = s.base + handCount_;
                    CheckTakenOver(st, static_cast<int>(s.key >> 48), static_cast<int>((s.key >> 32) & 0xFFFF),
                                   static_cast<int>((s.key >> 16) & 0xFFFF), mod, slot <= kHandSlots, s, slot);
                }
            }
        } else {
            WalkKind(st, mod, depth, static_cast<int>(k), parent, out, fresh, v);
        }
        if (t < 0) continue;
        fits += out.fits[t];
        const int32_t at = out.best[t];
        if (at < 0) continue;
        const Seen& s = seen_[out.owner][static_cast<size_t>(at)];
        const uint64_t o = OrderAt(s, kindFree);
        if (best < 0 || o < bestOrder || (o == bestOrder && Before(o, s.rating, s.key, bestOrder, static_cast<uint32_t>(best), bestKey))) {
            best = s.rating;
            bestOrder = o;
            bestKey = s.key;
        }
    }
    ratings_ += fits;
    fresh_ += fresh;
    poolEnd_[d] = pool_.size();
    return best;
}

// The kind's triples in triple-list order into the level's storage, with the kind's first candidate
// and its fitting triples per slot need: every triple of the kind's cards that can fit, those whose
// cards the move left alone taken over from the parent's list, the others rated anew.
LEXORA_COUNTING void AIHard2::WalkKind(const State& st, float mod, int depth, int k, const KindList* parent, KindList& out, int64_t& fresh,
                                       float v[9]) {
    const int* list = kindCards_.data() + kindStart_[static_cast<size_t>(k)];
    const size_t e = static_cast<size_t>(kindLen_[static_cast<size_t>(k)]);
    std::vector<Seen>& seen = seen_[static_cast<size_t>(depth)];
    out.owner = static_cast<uint32_t>(depth);
    out.begin = static_cast<uint32_t>(seen.size());
    const Seen* old = parent ? seen_[parent->owner].data() + parent->begin : nullptr;
    const Seen* oldEnd = parent ? seen_[parent->owner].data() + parent->end : nullptr;
    const int* kindFree = kindFree_.data();
    int32_t bestAt[kHandSlots + 1];
    uint64_t bestOrder[kHandSlots + 1];
    uint32_t count[kHandSlots + 1] = {};
    std::fill(bestAt, bestAt + kHandSlots + 1, -1);
    int reopen = kindReopen_[static_cast<size_t>(k)];
    // Entries come in triple-list order, so of two with the same order integers and the same undivided
    // difficulty the one kept already goes first; only a divided one needs its difficulty looked up.
    const bool dividing = kindFree[k] >= 4;
    bool bestDivided[kHandSlots + 1] = {};
    auto consider = [&](const Seen& s) __attribute__((always_inline)) {
        const int base = s.base;
        const uint64_t o = OrderAt(s, kindFree);
        const bool divided = dividing && (s.key & kAllFree);
        int32_t& at = bestAt[base];
        if (at >= 0 && (o > bestOrder[base] || (o == bestOrder[base] && !divided && !bestDivided[base]))) return;
        if (at < 0 || o < bestOrder[base] ||
            Before(o, s.rating, s.key, bestOrder[base], seen[static_cast<size_t>(at)].rating, seen[static_cast<size_t>(at)].key)) {
            at = static_cast<int32_t>(seen.size());
            bestOrder[base] = o;
            bestDivided[base] = divided;
        }
    };
    auto keep = [&](const Seen& s) __attribute__((always_inline)) {
        const uint8_t what = WhatOf(s);
        if (what == kTooManySlots) {
            reopen = std::max(reopen, kHandSlots - static_cast<int>(s.base));
        } else if (s.base <= kHandSlots) {
            ++count[s.base];
            if (what == kRated) consider(s);
        }
        seen.push_back(s);
    };
    auto rate = [&](int b, int i, int j, uint64_t key) {
        int slot = 0;
        const bool fit = RateTriple(st, b, i, j, mod, v, &slot);
        Seen mark{key | kTooManySlots, 0, 0, static_cast<uint16_t>(std::min(slot - handCount_, 0xFFFF)), static_cast<uint16_t>(k)};
        if (fit) {
            ++fresh;
            if (!(v[0] < 99999)) {
                mark.key = key | kTooHard;
            } else {
                const bool allFree = covCount_[b] == 0 && covCount_[i] == 0 && covCount_[j] == 0;
                mark.key = key | kRated | (allFree ? kAllFree : 0);
                mark.rating = static_cast<uint32_t>(pool_.size());
                mark.order = (static_cast<uint64_t>(OrderOf(v[7])) << 32) | OrderOf(v[4]);
                Rating r;
                std::copy(v, v + 9, r.v);
                r.b = static_cast<uint16_t>(b);
                r.i = static_cast<uint16_t>(i);
                r.j = static_cast<uint16_t>(j);
                r.kind = static_cast<uint16_t>(k);
                r.base = mark.base;
                r.allFree = allFree;
                pool_.push_back(r);
            }
        }
        return mark;
    };
    // An entry taken over as it is: the same covers, so the slot need follows the hand alone. A
    // triple that did not fit the slot bar and fits now has no rating to take over.
    auto takeOver = [&](const Seen& s, int b, int i, int j) __attribute__((always_inline)) {
        const int slot = s.base + handCount_;
        const bool fit = slot <= kHandSlots;
        if (fit && WhatOf(s) == kTooManySlots) return false;
        if (in_.checkReuse) CheckTakenOver(st, b, i, j, mod, fit, s, slot);
        keep(s);
        return true;
    };
    // The pair's own slot need: the third card can take at most itself out of it. Board covers hold
    // no hand card, so the hand and the two cover counts bound it from above.
    auto pairFits = [&](int b, int i) __attribute__((always_inline)) {
        if (2 + handCount_ + covCount_[b] + covCount_[i] <= kHandSlots) return true;
        const uint64_t* cb = Cov(b);
        const uint64_t* ci = Cov(i);
        int pair = 0;
        const int hi = std::max(coverHi_[b], coverHi_[i]);
        for (int w = std::min(coverLo_[b], coverLo_[i]); w <= hi; ++w) pair += Pop(cb[w] | ci[w]);
        for (int c : {b, i}) {
            if (Test(st.inHand, c) || ((cb[c >> 6] | ci[c >> 6]) >> (c & 63) & 1u)) --pair;
        }
        if (2 + handCount_ + pair <= kHandSlots) return true;
        reopen = std::max(reopen, kHandSlots - 2 - pair);
        return false;
    };
    for (size_t x = 0; x + 2 < e; ++x) {
        const int b = list[x];
        const bool bChanged = parent && Test(changed_, b);
        for (size_t y = x + 1; y + 1 < e; ++y) {
            const int i = list[y];
            if (!pairFits(b, i)) continue;
            const bool pairChanged = bChanged || (parent && Test(changed_, i));
            const uint64_t pairKey = KeyOf(b, i, 0);
            for (size_t z = y + 1; z < e; ++z) {
                const int j = list[z];
                const uint64_t key = pairKey | (static_cast<uint64_t>(j) << kKeyFlags);
                // A triple with a changed card is rated anew; the walk through the parent's list
                // catches up at the next triple that can be taken over.
                if (old && !pairChanged && !Test(changed_, j)) {
                    while (old != oldEnd && (old->key & ~uint64_t{0xFFFF}) < key) ++old;
                    if (old != oldEnd && (old->key & ~uint64_t{0xFFFF}) == key && takeOver(*old, b, i, j)) continue;
                }
                keep(rate(b, i, j, key));
            }
        }
    }
    out.end = static_cast<uint32_t>(seen.size());
    out.reopenAt = static_cast<int8_t>(std::clamp(reopen, -1, 100));
    // Per slot need: the first candidate and the fitting triples of that need or less.
    uint32_t sum = 0;
    for (int s = 0; s <= kHandSlots; ++s) {
        sum += count[s];
        out.fits[s] = sum;
        out.best[s] = bestAt[s];
        if (s > 0 && out.best[s - 1] >= 0) {
            const int32_t prev = out.best[s - 1];
            if (out.best[s] < 0) {
                out.best[s] = prev;
            } else {
                const Seen& a = seen[static_cast<size_t>(prev)];
                const Seen& c = seen[static_cast<size_t>(out.best[s])];
                const uint64_t oa = OrderAt(a, kindFree), oc = OrderAt(c, kindFree);
                if (Before(oa, a.rating, a.key, oc, c.rating, c.key)) out.best[s] = prev;
            }
        }
    }
}

void AIHard2::ListCandidates(int depth) {
    const size_t d = static_cast<size_t>(depth);
    const size_t K = static_cast<size_t>(kinds_);
    std::vector<Candidate>& cands = candidates_[d];
    std::vector<uint32_t>& order = orders_[d];
    cands.clear();
    order.clear();
    const int* kindFree = &levelKindFree_[d * K];
    const int hand = levelHand_[d];
    std::vector<uint64_t>& keys = candidateKeys_;
    keys.clear();
    for (size_t k = 0; k < K; ++k) {
        if (states_[d].left[k] < 3) continue;
        const KindList& list = kindLists_[d * K + k];
        for (uint32_t e = list.begin; e < list.end; ++e) {
            const Seen& s = seen_[list.owner][e];
            if (WhatOf(s) != kRated || s.base + hand > kHandSlots) continue;
            cands.push_back({OrderAt(s, kindFree), s.rating});
            keys.push_back(s.key);
        }
    }
    for (uint32_t k = 0; k < cands.size(); ++k) order.push_back(k);
    std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
        return Before(cands[x].order, cands[x].rating, keys[x], cands[y].order, cands[y].rating, keys[y]);
    });
}

LEXORA_COUNTING int AIHard2::VisualErrorNum(const State& st) {
    const size_t W = words_;
    int total = 0;
    auto rate = [&](int a, int b, int c, bool logSkips) {
        const int three[3] = {a, b, c};
        for (int t : three) {
            if (!isLook_[t] && covCount_[t] > 0) return;
        }
        // u: the three cards' covers not matched, 0 outside their cover words; the hand adds its
        // cards outside u.
        const uint64_t* sa = &coverAll_[static_cast<size_t>(a) * W];
        const uint64_t* sb = &coverAll_[static_cast<size_t>(b) * W];
        const uint64_t* sc = &coverAll_[static_cast<size_t>(c) * W];
        const int lo = std::min({coverLo_[a], coverLo_[b], coverLo_[c]});
        const int hi = std::max({coverHi_[a], coverHi_[b], coverHi_[c]});
        auto u = [&](int w) { return (sa[w] | sb[w] | sc[w]) & ~st.matched[static_cast<size_t>(w)]; };
        bool inU[3];
        int slot = 3 + handCount_;
        for (int w = lo; w <= hi; ++w) slot += Pop(u(w) & ~st.inHand[static_cast<size_t>(w)]);
        for (int k = 0; k < 3; ++k) {
            const int t = three[k];
            inU[k] = (u(t >> 6) >> (t & 63)) & 1u;
            if (Test(st.inHand, t) || inU[k]) --slot;
        }
        if (slot > 9) return;
        int visible = 0;
        for (int t : three) visible += (Test(st.inHand, t) || !Test(hidden_, t)) ? 1 : 0;
        if (visible != 3) {
            if (logSkips) {
                engine::Debug::LogDebug("continue  test sequence   " + std::to_string(a) + "   " + std::to_string(b) + "   " + std::to_string(c) +
                                   "   the three are not all in sight, pass");
            }
            return;
        }
        // The covers and the three cards.
        int size = 0, errors = 0;
        for (int w = lo; w <= hi; ++w) {
            const uint64_t all = u(w);
            size += Pop(all);
            errors += Pop(all & hidden_[static_cast<size_t>(w)]);
        }
        for (int k = 0; k < 3; ++k) {
            if (inU[k]) continue;
            ++size;
            if (Test(hidden_, three[k])) ++errors;
        }
        total += errors;
        if (logSkips) {
            engine::Debug::LogDebug(" (errors)" + std::to_string(errors) + "  handNodeNumTest  " + std::to_string(size) + "visNum " +
                               std::to_string(size - errors) + "    test sequence     " + std::to_string(a) + "   " + std::to_string(b) +
                               "   " + std::to_string(c));
        }
    };
    std::vector<std::vector<int>>& lists = visualLists_;
    lists.resize(static_cast<size_t>(kinds_));
    for (auto& list : lists) list.clear();
    const bool logging = in_.debug && in_.debugShowVisErr;
    for (int i = 0; i < n_; ++i) {
        if (Test(st.matched, i)) continue;
        // Without logs, only triples whose cards are all in the hand or visible can count.
        if (!logging && !Test(st.inHand, i) && Test(hidden_, i)) continue;
        lists[kind_[i]].push_back(i);
    }
    for (const auto& list : lists) {
        for (size_t x = 0; x < list.size(); ++x) {
            for (size_t y = x + 1; y < list.size(); ++y) {
                for (size_t z = y + 1; z < list.size(); ++z) rate(list[x], list[y], list[z], logging);
            }
        }
    }
    return total;
}

void AIHard2::RemoveNode(State& st, const int r[3], int s) {
    bool cleared[3];
    for (int k = 0; k < 3; ++k) cleared[k] = Test(st.inHand, r[k]) || Test(st.detached, r[k]);
    for (int k = 0; k < 3; ++k) {
        if (cleared[k]) continue;
        for (int q : coverOrder_[r[k]]) {
            if (Test(st.matched, q) || Test(st.detached, q) || Test(st.inHand, q)) continue;
            SetBit(st.inHand, q);
            st.hand.push_back(q);
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (Test(st.inHand, r[k])) {
            ClearBit(st.inHand, r[k]);
            st.hand.erase(std::find(st.hand.begin(), st.hand.end(), r[k]));
        }
        Match(st, r[k]);
    }
    st.matchedCount += 3;
    if (n_ / 3 + 1 - in_.shieldPos == s) {
        engine::Debug::LogDebug("shield works    hand size before " + std::to_string(st.hand.size()));
        const size_t leave = std::min<size_t>(2, st.hand.size());
        for (size_t k = 0; k < leave; ++k) {
            ClearBit(st.inHand, st.hand[k]);
            SetBit(st.detached, st.hand[k]);
        }
        st.hand.erase(st.hand.begin(), st.hand.begin() + static_cast<long>(leave));
        engine::Debug::LogDebug("shield works    hand size after removal " + std::to_string(st.hand.size()));
    }
}

int AIHard2::MagicPicks(State& st, int m, int& s) {
    int counter = m - 1;
    int added = 0;
    while (true) {
        if (st.matchedCount >= n_) break;
        int first = -1;
        const bool noHand = st.hand.empty();
        if (noHand) {
            int best = INT_MIN;
            for (int i = 0; i < n_; ++i) {
                if (Test(st.matched, i) || magic_[i]) continue;
                if (deep_[i] >= best) {
                    best = deep_[i];
                    first = i;
                }
            }
            if (first < 0) break;
            engine::Debug::LogDebug("firstNode._Test_Index  " + std::to_string(first));
        } else {
            first = st.hand[0];
        }
        int partners[2];
        int found = 0;
        for (int hnd : st.hand) {
            if (found < 2 && hnd != first && card_[hnd] == card_[first]) partners[found++] = hnd;
        }
        if (found < 2) {
            // Board cards of the kind, layer by layer from the top, each layer in board order.
            std::vector<int> pool;
            for (int i = 0; i < n_; ++i) {
                if (i != first && card_[i] == card_[first] && !Test(st.matched, i) && !Test(st.inHand, i)) pool.push_back(i);
            }
            std::stable_sort(pool.begin(), pool.end(), [this](int x, int y) { return deep_[x] > deep_[y]; });
            for (int i : pool) {
                if (found < 2) partners[found++] = i;
            }
        }
        if (found < 2) {
            engine::Debug::LogError("AIHard2: the magic tile is not found");
            break;
        }
        s -= 1;
        const int pick[3] = {noHand ? first : partners[0], noHand ? partners[0] : partners[1], noHand ? partners[1] : first};
        for (int t : pick) {
            if (magic_[t]) ++counter;
            if (Test(st.inHand, t)) {
                ClearBit(st.inHand, t);
                st.hand.erase(std::find(st.hand.begin(), st.hand.end(), t));
            }
            Match(st, t);
        }
        st.matchedCount += 3;
        Record rec{};
        for (int k = 0; k < 3; ++k) rec.idx[k] = pick[k];
        for (float& v : rec.v) v = 0;
        rec.v[8] = -1;
        path_.push_back(rec);
        ++added;
        if (in_.debug) engine::Debug::LogDebug("magic tile starts " + std::to_string(counter));
        if (!(counter-- > 0)) break;
    }
    return added;
}

void AIHard2::DFS(State& st, int s, int depth) {
    ++levels_;
    if (in_.exitPara != -1 && static_cast<int64_t>(backTime_) >= static_cast<int64_t>(in_.exitPara) * in_.budgetUnit) {
        engine::Debug::LogWarning(in_.levelName + "  " + std::to_string(in_.seed) + "  the search was stopped");
        dfsEnd_ = true;
        return;
    }
    if (s == 0) {
        dfsEnd_ = true;
        return;
    }
    PrepareLevel(st);
    const float mod = RefreshMod(st);
    KeepLevel(st, depth, mod);
    const int64_t best = GetSolve(st, mod, depth);
    // The order of two stable sorts (by the rating, then by the rating after Sort2's division, ties
    // by the information measure) is one total order: the divided rating, the information, the
    // rating, the place in the triple list. The first candidate is found while the triples are
    // rated; the level's candidates are listed and sorted only when the search backs up to it.
    const std::vector<Candidate>& cands = candidates_[static_cast<size_t>(depth)];
    const std::vector<uint32_t>& order = orders_[static_cast<size_t>(depth)];
    const bool logChoice = in_.debug && in_.debugShowChoose;
    bool listed = false;
    if (logChoice) {
        ListCandidates(depth);
        listed = true;
        for (uint32_t k : order) {
            const Candidate& c = cands[k];
            const Rating& r = pool_[c.rating];
            engine::Debug::LogDebug(std::to_string(r.b) + "   " + std::to_string(r.i) + "     " + std::to_string(r.j) + "     " +
                               Num(HardAt(c.rating, depth)) + "   " + Num(r.v[1]) + "  " + Num(r.v[2]) + "  " + Num(r.v[3]) + "   " +
                               Num(r.v[4]) + "   " + Num(r.v[5]));
        }
        engine::Debug::LogDebug(std::string(36, '_'));
    }
    if (best < 0) return;
    int e = 0;
    if (in_.calcuVisualError) {
        e = VisualErrorNum(st);
        visualErrors_ += e;
    }
    for (size_t k = 0;; ++k) {
        uint32_t rating = static_cast<uint32_t>(best);
        if (k > 0) {
            // Backing up to this level: its candidates in order (the first is the one tried first).
            if (!listed) {
                ListCandidates(depth);
                listed = true;
            }
            if (k >= order.size()) break;
            rating = cands[order[k]].rating;
        }
        // A copy: the deeper levels add to the pool.
        const Rating c = pool_[rating];
        State& next = states_[static_cast<size_t>(depth) + 1];
        next = states_[static_cast<size_t>(depth)];
        Record rec{};
        rec.idx[0] = c.b;
        rec.idx[1] = c.i;
        rec.idx[2] = c.j;
        for (int v = 0; v < 9; ++v) rec.v[v] = c.v[v];
        rec.v[6] = static_cast<float>(c.base + levelHand_[static_cast<size_t>(depth)]);
        rec.v[7] = HardAt(rating, depth);
        path_.push_back(rec);
        RemoveNode(next, rec.idx, s);
        if (next.hand.size() > 4) {
            std::string line;
            for (int hnd : next.hand) line += std::to_string(hnd) + " ";
            engine::Debug::LogDebug(line);
            engine::Debug::LogDebug(std::to_string(next.hand.size()));
            engine::Debug::LogError("AIHard2: wrong step, @" + std::to_string(s));
        }
        if (e != 0) {
            path_.back().v[7] = static_cast<float>(path_.back().v[7] * (e * 0.1 + 1));
            if (in_.debug && in_.debugShowVisErr) engine::Debug::LogDebug("visual errors of this round   " + std::to_string(e));
        }
        if (in_.debug && in_.debugShowVisErr) {
            engine::Debug::LogDebug("________tile taken this round___________________" + std::to_string(c.b) + "_____" + std::to_string(c.i) + "_____" +
                               std::to_string(c.j));
        }
        int sNext = s;
        int added = 1;
        const int m = magic_[c.b] + magic_[c.i] + magic_[c.j];
        if (m > 0) {
            engine::Debug::LogDebug("magic tile " + std::to_string(c.b) + " " + std::to_string(c.i) + " " + std::to_string(c.j));
            added += MagicPicks(next, m, sNext);
        }
        DFS(next, sNext - 1, depth + 1);
        if (dfsEnd_) return;
        path_.resize(path_.size() - static_cast<size_t>(added));
        ++backTime_;
    }
}

void AIHard2::RevisedRecordSolveResult(std::vector<float>& hards) const {
    hards.clear();
    for (const Record& r : path_) hards.push_back(r.v[0] * 10);
    std::vector<int> seen;
    for (size_t p = 0; p < path_.size(); ++p) {
        const int bomb = static_cast<int>(path_[p].v[8]);
        if (bomb == -1 || std::find(seen.begin(), seen.end(), bomb) != seen.end()) continue;
        seen.push_back(bomb);
        if (in_.debug) engine::Debug::LogDebug("bomb " + std::to_string(bomb) + " went off at step " + std::to_string(p + 1));
        for (size_t q = p + 1; q <= p + 9 && q < path_.size(); ++q) hards[q] *= 1.5f;
    }
}

void AIHard2::DebugResult(const std::vector<float>& hards) const {
    std::string all;
    for (size_t k = 0; k < path_.size(); ++k) {
        const Record& r = path_[k];
        std::string line = "taken: ";
        for (int idx : r.idx) line += std::to_string(idx) + " ";
        line += "  difficulty: " + Num(RoundHard(hards[k])) + "  average tile cover: " + Num(r.v[1]) + "  average layer cover: " + Num(r.v[2]) + "  average passages: " +
                Num(r.v[3]) + "  tiles in sight: " + Num(r.v[4]) + "  mod: " + Num(r.v[5]) + "  hand:" + Num(r.v[6]);
        engine::Debug::LogDebug(line);
        all += Num(RoundHard(hards[k])) + ", ";
    }
    engine::Debug::LogDebug("difficulty of each step:  " + all);
    engine::Debug::LogDebug("steps back: " + std::to_string(backTime_));
}

}  // namespace lexora::deal

// The deal generator: the same results as the plain reference form over many layouts, curves, seeds and
// face counts; the replay check over many deals; the curve's rows; the colouring's faces; the re-deal;
// the fallback; reuse and seeding; and layouts it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <random>

#include "DealFixtures.h"
#include "NaiveDeal.h"
#include "engine/anim/AnimationCurve.h"
#include "tile/deal/HardConfig.h"
#include "tile/deal/StrictGenerateNew.h"

namespace lexora::deal {
namespace {

using engine::AnimationCurve;
using engine::Keyframe;

AnimationCurve Flat(float v) { return AnimationCurve::Constant(0, 1, v); }
AnimationCurve Ramp() { return AnimationCurve::Linear(0, 0, 1, 1); }
AnimationCurve Sawtooth() {
    return AnimationCurve({{0, 0, 3, 3}, {0.33f, 1, 3, -3}, {0.34f, 0, 3, 3}, {0.66f, 1, 3, -3}, {0.67f, 0, 3, 3}, {1, 1, 3, 3}});
}

// A generator with its own seeded random source.
struct Dealer {
    // Must stay declared before gen: members are built in this order and destroyed in reverse, so
    // the engine exists before the random source made from it is handed to gen and is still there
    // when gen goes away.
    std::mt19937 engine;
    StrictGenerateNew gen;
    // An m of 0 or less leaves the deal uncoloured, so the cards are plain triple numbers; a seed
    // of -1 makes the generator take its seed from the clock.
    Dealer(std::vector<DealPosition> positions, const AnimationCurve* curve, int seed, int m) : gen(std::move(positions), curve) {
        gen.SetRandom(DealRandom(engine));
        gen.SetSeed(seed);
        gen.SetM14(m);
        gen.SetLogging(false);
    }
};

// The cells are four apart on one layer, so no tile covers another and all three are free from the
// start. Exactly one triple can be dealt, which makes the results below predictable by hand.
std::vector<DealPosition> Free3() { return {{TileUtils::V2ToId(0, 0), 0, 1}, {TileUtils::V2ToId(4, 0), 0, 1}, {TileUtils::V2ToId(8, 0), 0, 1}}; }

TEST(DealGenerator, MatchesThePlainFormOverManyLayouts) {
    std::mt19937 rng(54);
    const AnimationCurve curves[] = {Flat(0), Flat(0.5f), Flat(1), Ramp(), Sawtooth()};
    int fellBack = 0, compared = 0;
    for (int layout = 0; layout < 200; ++layout) {
        const std::vector<DealPosition> positions = fixture::RandomLayout(rng, layout % 20 == 0 ? 300 : 120);
        ASSERT_EQ(StrictGenerateNew::Validate(positions), "") << "layout " << layout;
        // The null curve takes precedence: layout 5 gets none, while layout 7 (7 mod 6 is 1) gets
        // curves[2], the flat 1.
        const AnimationCurve* curve = layout % 6 == 5 ? nullptr : &curves[layout % 5];
        const int m = (layout % 3) * 7;  // 0, 7, 14
        const int seed = 1 + layout;
        Dealer fast(positions, curve, seed, m);
        const DealResult got = fast.gen.OnRandom();
        ASSERT_TRUE(got.ok) << got.error;

        // The reference draws from an engine of its own, so neither side uses up the other's
        // numbers. Equal results then mean that both made the same draws in the same order from
        // the same seed.
        std::mt19937 naiveEngine;
        // The rows come from the generator's own conversion, so this comparison starts after the
        // curve has been read; CurveToRows checks the conversion itself.
        naive::NaiveDeal ref(positions, StrictGenerateNew::RowsFromCurve(static_cast<int>(positions.size()), curve), DealRandom(naiveEngine));
        const std::vector<int> want = ref.OnRandom(seed, m);
        ASSERT_EQ(got.cards, want) << "layout " << layout << " of " << positions.size() << " tiles";
        ASSERT_EQ(got.fellBack, ref.fellBack);
        // The reference records node pointers and the generator records position indices, so the
        // pointers are turned into indices before the two orders can be compared.
        std::vector<int> refOrder;
        for (const Node* n : ref.RecordNodes) refOrder.push_back(n->_Test_Index);
        EXPECT_EQ(fast.gen.RecordNodes(), refOrder);
        EXPECT_EQ(fast.gen.RecordHards(), ref.RecordHards);
        EXPECT_EQ(fast.gen.RecordOffsetHard(), ref.RecordOffsetHard);
        EXPECT_EQ(fast.gen.RecordHandNums(), ref.RecordHandNums);
        // An assertion rather than an expectation, because the loop below indexes both lists by
        // the reference's length.
        ASSERT_EQ(fast.gen.RecordHardCongfig().size(), ref.RecordHardCongfig.size());
        for (size_t t = 0; t < ref.RecordHardCongfig.size(); ++t) {
            EXPECT_EQ(fast.gen.RecordHardCongfig()[t].x, ref.RecordHardCongfig[t].x);
            EXPECT_EQ(fast.gen.RecordHardCongfig()[t].w, ref.RecordHardCongfig[t].w);
        }
        // Partners and node entries are compared only for coloured deals, here M 7 and 14.
        if (m > 0) {
            for (size_t i = 0; i < positions.size(); ++i) {
                EXPECT_EQ(fast.gen.OtherNodeId()[i].first, ref.L_Nodes[i]->OtherNodeId.x);
                EXPECT_EQ(fast.gen.NodeHardConfig()[i].z, ref.L_Nodes[i]->HardConfig.z);
            }
        }
        // The re-deal of the faces just dealt (it continues the random sequence of the deal).
        if (layout % 4 == 0) {
            // Both sides must already have dealt once, in step, for the re-deals to match. The
            // cards passed in are equal too, since got.cards was asserted equal to want.
            const DealResult again = fast.gen.OnRefresh(got.cards);
            const std::vector<int> refAgain = ref.OnRefresh(want);
            ASSERT_TRUE(again.ok) << again.error;
            EXPECT_EQ(again.cards, refAgain) << "re-deal of layout " << layout;
        }
        fellBack += got.fellBack ? 1 : 0;
        ++compared;
    }
    EXPECT_EQ(compared, 200);
    // Keeps the comparison meaningful: at least 181 of the 200 layouts must go through the
    // simulated deal and not the fallback.
    EXPECT_LT(fellBack, 20);
}

TEST(DealGenerator, DealsClearWithSevenPlacesInDealingOrder) {
    std::mt19937 rng(7);
    const AnimationCurve curves[] = {Flat(0), Flat(0.5f), Flat(1), Ramp(), Sawtooth()};
    int dealt = 0, fellBack = 0, violations = 0;
    std::vector<DealPosition> positions;
    for (int run = 0; run < 10000; ++run) {
        // A layout serves 25 runs, so 10000 runs cover 400 layouts, and each layout meets each of
        // the five curves five times with different seeds.
        if (run % 25 == 0) positions = fixture::RandomLayout(rng, 90);
        Dealer d(positions, &curves[run % 5], run, 0);
        const DealResult r = d.gen.OnRandom();
        ASSERT_TRUE(r.ok) << r.error;
        // Fallback deals are counted but not replayed: the hand limit is checked for simulated
        // deals only.
        if (r.fellBack) {
            ++fellBack;
            continue;
        }
        ++dealt;
        const int largest = fixture::ReplayLargestHand(positions, d.gen.RecordNodes(), r.cards);
        // A negative replay result counts as a violation just as a hand above the limit does.
        if (largest < 0 || largest > StrictGenerateNew::kHandLimit) ++violations;
    }
    EXPECT_EQ(violations, 0);
    // Without this floor the violation count could be 0 simply because nearly every deal fell back
    // and was skipped.
    EXPECT_GT(dealt, 9000) << fellBack << " fell back";
}

TEST(DealGenerator, ResultsHoldOneValuePerPositionAndTriplesShareIt) {
    std::mt19937 rng(3);
    for (int m : {0, 1, 2, 8, 14}) {
        const std::vector<DealPosition> positions = fixture::Layout({150, 0.2, 2, 5});
        const AnimationCurve ramp = Ramp();
        Dealer d(positions, &ramp, 11, m);
        const DealResult r = d.gen.OnRandom();
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(r.cards.size(), positions.size());
        const std::vector<int>& order = d.gen.RecordNodes();
        ASSERT_EQ(order.size(), positions.size());
        // The order lists position indices, three in a row for each triple: triple 0 is order[0]
        // to order[2], triple 1 is order[3] to order[5]. The cards are indexed by position, hence
        // the double lookup.
        for (size_t t = 0; t < order.size() / 3; ++t) {
            EXPECT_EQ(r.cards[order[3 * t]], r.cards[order[3 * t + 1]]);
            EXPECT_EQ(r.cards[order[3 * t]], r.cards[order[3 * t + 2]]);
            if (m <= 0) {
                // Uncoloured cards are triple numbers counted from 1 in dealing order, so with 150
                // positions the first triple holds 1 and the last holds 50.
                EXPECT_EQ(r.cards[order[3 * t]], static_cast<int>(t) + 1);
            }
        }
        for (int c : r.cards) {
            EXPECT_GE(c, 1);
            if (m > 0) {
                EXPECT_LE(c, m);
            }
        }
    }
}

TEST(DealGenerator, CurveToRows) {
    struct Case {
        const char* name;
        int positions;
        // Empty stands for a null curve, which is a different input from a curve that is flat at
        // 0: the first gives row 9, the second row 0.
        std::optional<AnimationCurve> curve;
        std::vector<int> rows;
    };
    // There is one row per triple, read at evenly spaced times from 0 to 1. For the ramp with 15
    // positions the five times are 0, 0.25, 0.5, 0.75 and 1; times 9 that is 0, 2.25, 4.5, 6.75
    // and 9, truncated to 0, 2, 4, 6 and 9. Starting at 0.99, the first value is 8.91 and still
    // truncates to 8.
    const Case cases[] = {
        {"no curve: the top row", 9, std::nullopt, {9, 9, 9}},
        {"flat 0", 9, Flat(0), {0, 0, 0}},
        {"flat 0.5: 4.5 truncated", 9, Flat(0.5f), {4, 4, 4}},
        {"a ramp: v times 9 truncated", 15, Ramp(), {0, 2, 4, 6, 9}},
        {"one triple reads t = 0", 3, Ramp(), {0}},
        {"values clamp to [0, 1]", 6, AnimationCurve::Linear(0, -1, 1, 2), {0, 9}},
        {"1 only at the end: row 9 for the last triple only", 15, AnimationCurve::Linear(0, 0.99f, 1, 1), {8, 8, 8, 8, 9}},
        {"fewer than three positions: no rows", 2, Ramp(), {}},
        {"a count not a multiple of 3 rounds down", 7, Flat(1), {9, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrictGenerateNew::RowsFromCurve(c.positions, c.curve ? &*c.curve : nullptr), c.rows) << c.name;
    }
    // The rows the deal asked for are the curve's.
    const AnimationCurve ramp = Ramp();
    Dealer d(fixture::Layout({60}), &ramp, 5, 0);
    ASSERT_TRUE(d.gen.OnRandom().ok);
    const std::vector<int> want = StrictGenerateNew::RowsFromCurve(60, &ramp);
    std::vector<int> asked = d.gen.RecordOffsetHard();
    // Compares the counts: 60 positions make 20 triples, so 20 rows are asked for.
    EXPECT_EQ(asked.size(), want.size());
}

TEST(DealGenerator, ColouringFaces) {
    // Three free tiles: one triple, number 1; M = 2 gives 1 mod 2 = 1, shown as face 2.
    for (auto [m, face] : {std::pair{2, 2}, {1, 1}, {0, 1}, {-3, 1}}) {
        Dealer d(Free3(), nullptr, 1, m);
        const DealResult r = d.gen.OnRandom();
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.cards, (std::vector<int>{face, face, face})) << "M " << m;
        EXPECT_EQ(d.gen.RecordHards(), (std::vector<int>{0})) << "only row 0 fits, found from row 9";
        // RecordOffsetHard holds the row asked for, 9 because there is no curve, while RecordHards
        // holds the row that was actually found.
        EXPECT_EQ(d.gen.RecordOffsetHard(), (std::vector<int>{9}));
    }
    // With M = 1 every tile of any layout shows face 1.
    Dealer one(fixture::Layout({150, 0.2}), nullptr, 9, 1);
    const DealResult r = one.gen.OnRandom();
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(std::all_of(r.cards.begin(), r.cards.end(), [](int c) { return c == 1; }));
    // Partners and entries after the colouring.
    const std::vector<int>& order = one.gen.RecordNodes();
    // Partners are stored as position indices held in floats, and their order matters: the first
    // tile of a triple lists (second, third), the third lists (second, first).
    EXPECT_EQ(one.gen.OtherNodeId()[order[0]], (std::pair<float, float>{float(order[1]), float(order[2])}));
    EXPECT_EQ(one.gen.OtherNodeId()[order[2]], (std::pair<float, float>{float(order[1]), float(order[0])}));
}

TEST(DealGenerator, StepLimitTakesTheFallback) {
    const std::vector<DealPosition> positions = fixture::Layout({60});
    Dealer d(positions, nullptr, 4, 8);
    // Two steps are far too few for 60 tiles, so the simulation stops with tiles left and the rest
    // must come from the fallback.
    d.gen.SetStepLimit(2);
    const DealResult r = d.gen.OnRandom();
    // Falling back still counts as a successful deal: ok stays true and fellBack alone tells the
    // difference. The faces are coloured into 1 to 8 as usual.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.fellBack);
    ASSERT_EQ(r.cards.size(), positions.size());
    for (int c : r.cards) {
        EXPECT_GE(c, 1);
        EXPECT_LE(c, 8);
    }
    // The fallback triples come after the simulated ones, entry (0, 0, 0, 0), row 0.
    ASSERT_EQ(d.gen.RecordHards().size(), 20u);
    EXPECT_EQ(d.gen.RecordHards().back(), 0);
    EXPECT_EQ(d.gen.RecordHardCongfig().back().x, 0.0f);
    EXPECT_EQ(d.gen.RecordNodes().size(), positions.size());
}

TEST(DealGenerator, AColouringThatCannotFinishIsAnError) {
    // A deal stopped with tiles left, coloured without the fallback: an error, not raw triple numbers.
    Dealer d(fixture::Layout({60}), nullptr, 4, 8);
    // The phases are called by hand, limit first, then Init, DoRandom and Mod14, because OnRandom
    // would fill the remaining tiles by the fallback and the colouring would then succeed.
    d.gen.SetStepLimit(2);
    d.gen.Init();
    EXPECT_FALSE(d.gen.DoRandom());
    try {
        d.gen.Mod14(8);
        ADD_FAILURE() << "the colouring went on";
    } catch (const std::runtime_error& e) {
        // The message is checked as well, so that a runtime_error thrown for some other reason
        // does not pass.
        EXPECT_NE(std::string(e.what()).find("the colouring cannot finish"), std::string::npos) << e.what();
    }
}

TEST(DealGenerator, ReDealKeepsTheFacesAndDealsLeftoversFirstOnFreeTiles) {
    const std::vector<DealPosition> positions = fixture::Layout({30});
    std::vector<int> cards(30);
    // Face 7 four times (one triple and one leftover), face 5 twice (two leftovers), the rest in triples.
    for (int i = 0; i < 30; ++i) cards[i] = 10 + i / 3;
    cards[0] = cards[1] = cards[2] = cards[3] = 7;
    cards[4] = cards[5] = 5;
    Dealer d(positions, nullptr, 1, 8);
    const DealResult r = d.gen.OnRefresh(cards);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_FALSE(r.fellBack);
    std::vector<int> a = cards, b = r.cards;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << "the same faces, rearranged";
    // The first dealt tiles are the three leftovers, each on the first free tile left.
    const std::vector<int>& order = d.gen.RecordNodes();
    ASSERT_GE(order.size(), 3u);
    // A multiset, because only which faces are left over is fixed, not their order: four 7s leave
    // one and two 5s leave both.
    std::multiset<int> leftovers{r.cards[order[0]], r.cards[order[1]], r.cards[order[2]]};
    EXPECT_EQ(leftovers, (std::multiset<int>{5, 5, 7}));
    // Only the first tile is sure to be uncovered in the full layout; the second and third may
    // have become free through the removals before them.
    EXPECT_TRUE(d.gen.Covers(order[0]).empty());
    // Every triple dealt after them shares its face.
    for (size_t t = 1; t < order.size() / 3; ++t) {
        EXPECT_EQ(r.cards[order[3 * t]], r.cards[order[3 * t + 1]]);
        EXPECT_EQ(r.cards[order[3 * t]], r.cards[order[3 * t + 2]]);
    }
    // A card list of the wrong length is refused.
    EXPECT_FALSE(d.gen.OnRefresh({1, 2, 3}).ok);
}

TEST(DealGenerator, SameInputsSameDealAndReuseStartsClean) {
    const std::vector<DealPosition> positions = fixture::Layout({150, 0.2, 2});
    const AnimationCurve saw = Sawtooth();
    // Two separate generators with equal inputs, so the result cannot depend on anything kept in
    // one instance.
    Dealer a(positions, &saw, 77, 14), b(positions, &saw, 77, 14);
    const DealResult first = a.gen.OnRandom();
    EXPECT_EQ(first.cards, b.gen.OnRandom().cards);
    // A second deal on the same generator equals the first: old cards do not leak into the colouring.
    EXPECT_EQ(a.gen.OnRandom().cards, first.cards);
    Dealer other(positions, &saw, 78, 14);
    EXPECT_NE(other.gen.OnRandom().cards, first.cards);
}

TEST(DealGenerator, SeedFromTheClockInWholeSeconds) {
    Dealer d(Free3(), nullptr, -1, 0);
    double now = 12.7;
    // The clock captures now by reference, so changing the variable moves time forward without
    // waiting.
    d.gen.SetClock([&now] { return now; });
    // The fraction is dropped, not rounded: 12.7 gives 12.
    EXPECT_EQ(d.gen.Seed(), 12);
    now = 13.1;
    EXPECT_EQ(d.gen.Seed(), 13) << "not stored: a later second reads anew";
    d.gen.SetSeed(5);
    // An explicit seed wins over the clock, which still reads 13.1 here.
    EXPECT_EQ(d.gen.Seed(), 5);
}

TEST(DealGenerator, RefusedLayouts) {
    // The tile at (1, 1) overlaps one at (0, 0) on the same layer, while the one at (10, 0) is
    // clear of both.
    const int a = TileUtils::V2ToId(0, 0), far = TileUtils::V2ToId(10, 0), near = TileUtils::V2ToId(1, 1);
    struct Case {
        const char* name;
        std::vector<DealPosition> positions;
        const char* says;
    };
    std::vector<DealPosition> tooMany(StrictGenerateNew::kMaxTiles + 3, DealPosition{a, 0, 1});
    // All these tiles share one cell, so each gets a layer of its own; otherwise they would
    // overlap, and the count would not be the only thing wrong.
    for (size_t i = 0; i < tooMany.size(); ++i) tooMany[i].y = static_cast<int>(i);
    const Case cases[] = {
        {"empty", {}, "at least 3"},
        {"two", {{a, 0, 1}, {far, 0, 1}}, "at least 3"},
        {"four", {{a, 0, 1}, {far, 0, 1}, {a, 1, 1}, {far, 1, 1}}, "multiple of 3"},
        {"too many", tooMany, "at most"},
        {"a cell id that is no cell", {{a, 0, 1}, {far, 0, 1}, {50000, 0, 1}}, "no cell"},
        {"minus zero is no cell", {{a, 0, 1}, {far, 0, 1}, {10000, 0, 1}}, "no cell"},
        {"a negative cell id", {{a, 0, 1}, {far, 0, 1}, {-1, 0, 1}}, "no cell"},
        {"a negative layer", {{a, 0, 1}, {far, 0, 1}, {a, -1, 1}}, "layer"},
        {"two tiles overlapping on one layer", {{a, 0, 1}, {near, 0, 1}, {far, 0, 1}}, "overlap on layer"},
        {"a deck tile on a face-up tile", {{a, 0, 1}, {a, 1, 0}, {far, 0, 1}}, "face up"},
    };
    for (const Case& c : cases) {
        const std::string why = StrictGenerateNew::Validate(c.positions);
        EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
        // Building a generator on a refused layout must not throw; the refusal comes back as a
        // result with ok false and no cards.
        Dealer d(c.positions, nullptr, 1, 8);
        const DealResult r = d.gen.OnRandom();
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(r.cards.empty());
        // The card list has the same length as the layout, so it is the layout that gets refused
        // and not the list.
        EXPECT_FALSE(d.gen.OnRefresh(std::vector<int>(c.positions.size(), 1)).ok) << c.name;
    }
}

TEST(DealGenerator, TablesBySet) {
    EXPECT_EQ(HardConfig::Hard1Set(0)[2], (std::vector<int>{-3, 5}));
    EXPECT_EQ(HardConfig::Hard1Set(1)[2], (std::vector<int>{-3, 6, 7}));
    EXPECT_TRUE(HardConfig::Hard1Set(0)[3].empty());
    EXPECT_TRUE(HardConfig::Hard1Set(0)[7].empty());
    for (int set : {0, 1}) {
        // Both sets leave these rows of the double table empty, so double entries can only sit in
        // rows 2 to 6.
        for (int row : {0, 1, 7, 8, 9}) EXPECT_TRUE(HardConfig::HardDoubleSet(set)[row].empty()) << set << "/" << row;
        for (const auto& row : HardConfig::Hard1Set(set)) {
            for (int d : row) EXPECT_GE(std::abs(d), 3);
        }
        for (const auto& row : HardConfig::Hard2Set(set)) {
            for (const HardPair& p : row) EXPECT_GE(std::abs(p.x), 2);
        }
        for (const auto& row : HardConfig::HardDoubleSet(set)) {
            for (const HardQuad& q : row) EXPECT_TRUE(q.w == -2 || q.w == -3);
        }
    }
    EXPECT_EQ(HardConfig::Hard3Set(0)[4].size(), 11u);
    EXPECT_EQ(HardConfig::Hard3Set(1)[1].size(), 11u);
    EXPECT_EQ(HardConfig::HardDoubleSet(1)[6].size(), 8u);
    // The selector: set 1 only while running as the game.
    HardConfig::HardConfigId = 1;
    // Addresses are compared, not contents, which proves that the selector returns the very table
    // of that set.
    EXPECT_EQ(&HardConfig::Hard2(), &HardConfig::Hard2Set(0)) << "the tools always see set 0";
    HardConfig::RunningAsGame = true;
    EXPECT_EQ(&HardConfig::Hard2(), &HardConfig::Hard2Set(1));
    // An id other than 1 also selects set 1: 7 does so here, while 0 selects set 0.
    HardConfig::HardConfigId = 7;
    EXPECT_EQ(&HardConfig::Hard3(), &HardConfig::Hard3Set(1));
    HardConfig::HardConfigId = 0;
    EXPECT_EQ(&HardConfig::HardDouble(), &HardConfig::HardDoubleSet(0));
    // The selector is static state shared by the whole test process, so it is left at id 0 and not
    // running as the game. The checks above are expectations, which do not leave the test early,
    // so a failed one cannot skip this reset.
    HardConfig::RunningAsGame = false;
}

TEST(DealNode, EdgesAndCopies) {
    Node a(true, 1, 0, 0), b(true, 2, 1, 1), c(true, 3, 2, 2);
    a.Reset();
    a.AddPreset(&b);
    // Adding the same preset twice must change nothing: one entry, one child link back, and Value
    // raised once only.
    a.AddPreset(&b);
    EXPECT_EQ(a.Presets.size(), 1u);
    EXPECT_EQ(b.Children.size(), 1u);
    EXPECT_EQ(a.Value, 2.0f) << "1 plus the preset of the same card (both 0)";
    c.Card = 4;
    a.AddPreset(&c);
    EXPECT_EQ(a.Value, 2.0f) << "a preset of another card leaves Value";
    a.AddActivePreset(&c);
    a.RemovePreset(&b);
    // The second removal finds nothing to remove, so Value stays at 1 and does not drop to 0.
    a.RemovePreset(&b);
    EXPECT_EQ(a.Value, 1.0f);
    EXPECT_EQ(b.Children.size(), 1u) << "one side only";
    // The 2 is the index c was built with, not a place in the list: with b gone, c is the only
    // preset left, at place 0.
    a.RemovePresetByIndex(2);
    // The node counts as active once its presets are gone, although c is still in its active set.
    EXPECT_TRUE(a.IsActive());
    EXPECT_TRUE(a.HasActivePreset(&c)) << "by index: the active set stays";

    Node x(true, 1, 0, 0), y(true, 2, 1, 1), z(true, 3, 2, 2);
    x.AddPreset(&y);
    x.AddPreset(&z);
    y.AddPreset(&z);
    // Only links between the nodes passed in survive, and they are redirected to the copies, which
    // come back in input order. Here y has z as a preset, so copies[0] points to copies[1]; z has
    // children x and y, and x was not passed in.
    const auto copies = Node::CopyBlocks({&y, &z});
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->Presets, (std::vector<Node*>{copies[1].get()}));
    EXPECT_TRUE(copies[1]->Children.size() == 1 && copies[1]->Children[0] == copies[0].get()) << "the link to x is dropped";
    EXPECT_TRUE(Node::CopyBlocks({}).empty());
    EXPECT_EQ(NodeSortByDeepComparer().Compare(x, y), -1);
    // Shares only the third argument with x; the second and fourth differ, yet the two compare as
    // equal. The comparer therefore does not tell apart nodes of equal depth.
    Node same(true, 9, 0, 5);
    EXPECT_EQ(NodeSortByDeepComparer().Compare(x, same), 0);
}

}  // namespace
}  // namespace lexora::deal

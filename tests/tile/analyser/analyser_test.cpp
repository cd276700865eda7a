// The difficulty analyser: the same lists as the plain form on generator layouts (with the variants,
// magic cards, the shield, bombs and the visual error count) and on every shipped layout; the measures'
// table cases; the deck piles; the budget; the shield, magic and bomb rules; an empty layout; and the
// tool on a folder with a truncated file.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <random>
#include <sstream>
#include <unistd.h>

#include "AnalyserFixtures.h"
#include "NaiveAnalyser.h"
#include "engine/Debug.h"
#include "support/Process.h"
#include "tile/deal/AIHard2.h"
#include "tile/deal/AnalyserLayout.h"

namespace lexora::deal {
namespace {

namespace fs = std::filesystem;
using fixture::Tile;

// Compares the bytes, not the values: a NaN equals a NaN of the same bits, which == would deny,
// and -0 differs from 0, which == would not see. Empty lists are settled before memcmp, because
// data() of an empty vector may be null.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

// Runs both forms and compares lists 1, 3 and 4 bit for bit, and the rest of what they report.
void ExpectSameAsPlainForm(const AnalyserInputs& in, const std::string& name) {
    AIHard2 fast(in);
    // A failed ASSERT returns from this helper only, so a caller's loop goes on with its next
    // layout; the name in the message tells which one failed.
    ASSERT_EQ(fast.Error(), "") << name;
    const AnalyserResult got = fast.startCalcula();
    naive::NaiveAIHard2 ref(in);
    const AnalyserResult want = ref.startCalcula();
    EXPECT_TRUE(SameBits(got.hards, want.hards)) << name;
    EXPECT_TRUE(SameBits(got.hands, want.hands)) << name;
    EXPECT_EQ(got.order, want.order) << name;
    EXPECT_TRUE(SameBits(got.averages, want.averages)) << name;
    EXPECT_EQ(fast.BACKTIME(), ref.BACKTIME) << name;
    EXPECT_EQ(fast.DFSEND(), ref.DFSEND) << name;
    EXPECT_EQ(fast.VisualErrors(), ref.visualErrors) << name;
}

// The shipped layouts of the triple game. The mahjong week's pair boards (numbered from 2001, see
// content/tiles/settings-majiang.txt) are dealt for pairs, not triples, and are left out.
constexpr int kFirstPairBoard = 2001;

bool IsPairBoard(const fs::path& file) {
    const std::string stem = file.stem().string();
    return !stem.empty() && std::all_of(stem.begin(), stem.end(), ::isdigit) && std::stoi(stem) >= kFirstPairBoard;
}

std::vector<std::string> ShippedLayoutFiles() {
    std::vector<std::string> files;
    const fs::path dir = fs::path(LEXORA_BUILD_ASSETS) / "Bundles" / "TileGameLevelData";
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".json" && !IsPairBoard(entry.path())) files.push_back(entry.path().string());
    }
    // directory_iterator gives the entries in no fixed order. Sorting makes the list the same on
    // each run, so the tests that take files[0] and files[1] work on the same boards.
    std::sort(files.begin(), files.end());
    return files;
}

// Reads the bytes unchanged, without newline translation. A file that cannot be opened gives an
// empty string, so a caller has to notice that by the parse failing.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Three cards of one kind (the first kind with three), for the colour variant.
std::vector<float> OneTriple(const std::vector<AnalyserNode>& nodes) {
    // The kind returned is the one whose third card comes first by index, not the lowest kind.
    // With cards 5, 2, 5, 2, 2, 5 kind 2 is complete at index 4 and the result is {1, 3, 4}. The
    // indexes are floats because colorAndMagicInfo takes floats.
    std::map<int, std::vector<float>> byCard;
    for (size_t i = 0; i < nodes.size(); ++i) {
        auto& list = byCard[nodes[i].card];
        list.push_back(static_cast<float>(i));
        if (list.size() == 3) return list;
    }
    return {};
}

// Twenty-five shards of four generator layouts; every second layout with one of the play variants on. The budget
// unit is lowered so that the layouts the search cannot solve end within a few hundred backtracks.
class AnalyserMatchesPlainForm : public ::testing::TestWithParam<int> {};

TEST_P(AnalyserMatchesPlainForm, OnGeneratorLayouts) {
    // Each shard builds the whole list and takes its own four: shard 0 has layouts 0 to 3, shard
    // 24 has 96 to 99. The list must therefore hold at least 100 layouts, as the index below is
    // not checked.
    const std::vector<fixture::DealtLayout> layouts = fixture::GeneratorLayouts();
    for (int k = GetParam() * 4; k < GetParam() * 4 + 4; ++k) {
        const fixture::DealtLayout& layout = layouts[static_cast<size_t>(k)];
        ASSERT_FALSE(layout.nodes.empty()) << layout.name;
        AnalyserInputs in;
        in.levelName = layout.name;
        in.nodes = layout.nodes;
        in.budgetUnit = 300;
        std::string name = layout.name;
        // An even shard covers remainders 0 to 3 and so meets the visual errors and the shield; an
        // odd shard covers 4 to 7 and meets the bombs and the magic cards. Even remainders run
        // plain.
        switch (k % 8) {
            case 1:
                in.calcuVisualError = true;
                name += ", visual errors";
                break;
            case 3:
                in.shieldPos = 3;
                name += ", shield 3";
                break;
            case 5:
                in.specialMode = 2;
                // The indexes follow the layout's size: 60 tiles give 15, 30 and 7.
                in.specials = {static_cast<int>(in.nodes.size()) / 4, static_cast<int>(in.nodes.size()) / 2, 7};
                name += ", bombs";
                break;
            case 7:
                in.winNum = {1, 2, 3};
                in.colorAndMagicInfo = {OneTriple(in.nodes), {4.0f, static_cast<float>(in.nodes.size()) / 3}};
                name += ", variants and magic";
                break;
            default:
                break;
        }
        // The second weight goes through 0.9, 0.95 and 1.0 as k % 3 changes. Since 3 and 8 share
        // no factor, each variant meets all three values over the shards.
        in.paras = {1.0f, 0.9f + 0.05f * static_cast<float>(k % 3), 1.1f, 1.3f};
        ExpectSameAsPlainForm(in, name);
    }
}

// The end of Range is exclusive, so the shards are 0 to 24. A change in their number has to go
// together with the count of generator layouts.
INSTANTIATE_TEST_SUITE_P(Shards, AnalyserMatchesPlainForm, ::testing::Range(0, 25));

// A random layout: floors of tiles on a half-tile grid (each floor offset by one cell, no overlaps
// within a floor), some face down, kinds dealt in threes at random; covering tiles have larger indexes.
std::vector<AnalyserNode> RandomLayout(std::mt19937& random) {
    // One draw is a percentage from 0 to 99. The modulos below give 2 to 6 floors and 3 to 12
    // kinds.
    std::uniform_int_distribution<int> pick(0, 99);
    const int floors = 2 + pick(random) % 5, kinds = 3 + pick(random) % 10;
    std::vector<AnalyserNode> nodes;
    for (int floor = 1; floor <= floors; ++floor) {
        const int shift = floor % 2;
        for (int y = 0; y < 10; y += 2) {
            for (int x = 0; x < 14; x += 2) {
                // Higher floors are sparser: a cell is skipped in 28 of 100 draws on floor 1 and
                // in 68 of 100 on floor 6.
                if (pick(random) < 20 + 8 * floor) continue;
                // Only tiles of floor 1 can lie face down, at 15 in 100. On higher floors the ||
                // stops before the draw, so reordering the condition would shift the random
                // sequence and change the layouts that follow. The kind 0 is a placeholder until
                // the cards are dealt below.
                nodes.push_back(Tile(x + shift, y + shift, floor, 0, floor > 1 || pick(random) >= 15));
            }
        }
    }
    // Drops the last one or two tiles when the count is not a multiple of three, so that cards has
    // exactly one entry for each tile: 47 tiles become 45.
    nodes.resize(nodes.size() / 3 * 3);
    std::vector<int> cards;
    // A kind can be drawn more than once, so it may have 3, 6, 9 or more cards, but its count
    // stays a multiple of three.
    for (size_t k = 0; k < nodes.size() / 3; ++k) cards.insert(cards.end(), 3, pick(random) % kinds);
    std::shuffle(cards.begin(), cards.end(), random);
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i].card = cards[i];
    return nodes;
}

// Each level takes over the parent level's ratings of the triples whose cards the move left alone:
// every rating taken over equals a fresh rating of the same level, and the search goes exactly as it
// does when every level rates every triple anew (the same lists, backtracks, levels and ratings), also
// while it backs up, with the play variants and with weights that change with the kinds left.
TEST(Analyser, RatingsTakenOverEqualAFullReRatingOnRandomLayouts) {
    // One generator runs through all 60 layouts, so layout k depends on the draws of those before
    // it. To repeat a single failing layout, the earlier ones must still be generated.
    std::mt19937 random(20261228);
    int64_t takenOver = 0, backtracks = 0;
    for (int k = 0; k < 60; ++k) {
        AnalyserInputs in;
        in.levelName = "random layout " + std::to_string(k);
        in.nodes = RandomLayout(random);
        in.budgetUnit = 40;
        in.paras = {0.7f, 1.0f, 1.3f, 1.9f};
        switch (k % 5) {
            case 1:
                in.calcuVisualError = true;
                break;
            case 2:
                in.shieldPos = 2;
                break;
            case 3:
                in.specialMode = 2;
                in.specials = {static_cast<int>(in.nodes.size()) / 3, static_cast<int>(in.nodes.size()) - 1, 0};
                break;
            case 4:
                in.winNum = {1, 2, 3};
                // With an odd number of tiles the second magic entry is fractional: 45 tiles give
                // 22.5.
                in.colorAndMagicInfo = {OneTriple(in.nodes), {1.0f, static_cast<float>(in.nodes.size()) / 2}};
                break;
            default:
                break;
        }
        // The first run takes ratings over and checks each against a fresh one. The flags are
        // changed only after it has finished, and then the second run rates everything anew. A new
        // AnalyserInputs in each round restores the defaults.
        in.checkReuse = true;
        AIHard2 reusing(in);
        const AnalyserResult got = reusing.startCalcula();
        in.reuseRatings = false;
        in.checkReuse = false;
        AIHard2 full(in);
        const AnalyserResult want = full.startCalcula();
        // The mismatch count checks the single ratings. The comparisons below check that the
        // search as a whole also took the same course, down to its backtracks and levels.
        EXPECT_EQ(reusing.ReuseMismatches(), 0) << in.levelName;
        EXPECT_TRUE(SameBits(got.hards, want.hards)) << in.levelName;
        EXPECT_TRUE(SameBits(got.hands, want.hands)) << in.levelName;
        EXPECT_TRUE(SameBits(got.averages, want.averages)) << in.levelName;
        EXPECT_EQ(got.order, want.order) << in.levelName;
        EXPECT_EQ(reusing.BACKTIME(), full.BACKTIME()) << in.levelName;
        EXPECT_EQ(reusing.Levels(), full.Levels()) << in.levelName;
        EXPECT_EQ(reusing.Ratings(), full.Ratings()) << in.levelName;
        // Shows that the reference run really took nothing over; otherwise both runs could share
        // the same error and still agree.
        EXPECT_EQ(full.FreshRatings(), full.Ratings()) << in.levelName;
        takenOver += reusing.Ratings() - reusing.FreshRatings();
        backtracks += reusing.BACKTIME();
    }
    // These two totals keep the test from passing for nothing: if no rating was ever taken over,
    // or no search ever backed up, all the comparisons above would hold without testing the reuse.
    EXPECT_GT(takenOver, 0) << "the levels took ratings over";
    EXPECT_GT(backtracks, 0) << "the searches backed up";
}

// Weights of NaN and -0 make a level's difficulties all NaN or all -0: its candidates then go by the
// information measure and the triple list, as in the plain form's sorts.
TEST(Analyser, NotANumberAndNegativeZeroWeightsOrderAsInThePlainForm) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each of the four weight sets is used on two of the eight layouts. The mixed sets put NaN, -0
    // and ordinary numbers in one search, depending on which weight applies. The lists can hold
    // NaN, so the comparison has to go by bits.
    const std::vector<std::vector<float>> weights = {
        {nan, nan, nan, nan}, {-0.0f, -0.0f, -0.0f, -0.0f}, {nan, -0.0f, 1.0f, 0.5f}, {-0.0f, nan, 0.0f, 2.0f}};
    std::mt19937 random(20261229);
    for (int k = 0; k < 8; ++k) {
        AnalyserInputs in;
        in.levelName = "random layout " + std::to_string(k);
        in.nodes = RandomLayout(random);
        in.budgetUnit = 40;
        in.paras = weights[static_cast<size_t>(k) % weights.size()];
        ExpectSameAsPlainForm(in, in.levelName);
    }
}

TEST(Analyser, MatchesThePlainFormOnEveryShippedLayout) {
    const std::vector<std::string> files = ShippedLayoutFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        const std::optional<DataAsset> asset = ParseDataAsset(ReadFile(file));
        ASSERT_TRUE(asset) << file;
        // Each board is compared twice, first with the default options and then with the variants
        // and a shield at 2 together.
        ExpectSameAsPlainForm(AnalyserInputsOf(file, *asset, AnalyseOptions()), file);
        AnalyseOptions variants;
        variants.variants = true;
        variants.shieldPos = 2;
        ExpectSameAsPlainForm(AnalyserInputsOf(file, *asset, variants), file + " with the variants and the shield");
    }
}

// Slot need: 3 + the hand and the covers outside the triple; above 7 the triple is rated 100000.
TEST(Analyser, SlotNeedCountsTheHandAndTheCoversOutsideTheTripleUpTo7) {
    struct Case {
        const char* name;
        bool coverOnFirst;     // card 7 (another kind) lies on card 0
        bool tripleOnTriple;   // card 1 lies on card 0 instead of beside it
        std::vector<int> hand;
        float want;            // slot need, or 100000
    };
    // Worked through: a free triple with four cards in hand needs 3 + 4 = 7 and is allowed. One
    // cover more makes 8 and the triple is rejected. With three in hand the same cover gives 3 + 3
    // + 1 = 7 again. A triple's own card, whether in the hand or lying on another of the triple,
    // adds nothing, as its place is already in the 3.
    const Case cases[] = {
        {"hand of 4, free triple", false, false, {3, 4, 5, 6}, 7},
        {"hand of 4 and a cover", true, false, {3, 4, 5, 6}, 100000},
        {"hand of 3 and a cover", true, false, {3, 4, 5}, 7},
        {"a card of the triple on another", false, true, {3, 4, 5, 6}, 7},
        {"a card of the triple in the hand", false, false, {0, 3, 4, 5, 6}, 7},
        {"empty hand", false, false, {}, 3},
    };
    for (const Case& c : cases) {
        AnalyserInputs in;
        // The indexes matter: 0 to 2 are the rated triple, 3 to 6 serve as the hand, and 7 is
        // moved onto card 0 when a cover is wanted. Its kind differs from the triple's, so it
        // counts as an outside cover.
        in.nodes = {Tile(0, 0, 0, 1), c.tripleOnTriple ? Tile(0, 0, 1, 1) : Tile(4, 0, 0, 1), Tile(8, 0, 0, 1), Tile(20, 0, 0, 2),
                    Tile(24, 0, 0, 2), Tile(28, 0, 0, 2), Tile(32, 0, 0, 3), c.coverOnFirst ? Tile(0, 0, 2, 3) : Tile(36, 0, 0, 3),
                    Tile(40, 0, 0, 3)};
        AIHard2 fast(in);
        const std::vector<float> v = fast.GetThreeNodeHard({}, {0, 1, 2}, c.hand, 1);
        // The length tells the two outcomes apart: a rejected triple gives six values starting
        // with 100000, an accepted one gives nine, with the slot need at index 6. Reading index 6
        // is valid only after the size check.
        if (c.want == 100000) {
            EXPECT_EQ(v, (std::vector<float>{100000, 0, 0, 0, 0, 0})) << c.name;
        } else {
            ASSERT_EQ(v.size(), 9u) << c.name;
            EXPECT_EQ(v[6], c.want) << c.name;
        }
    }
}

TEST(Analyser, ThreeFreeVisibleCardsAreOneStepOfTenTimesTheRawDifficulty) {
    AnalyserInputs in;
    in.nodes = {Tile(0, 0, 0, 5), Tile(4, 0, 0, 5), Tile(8, 0, 0, 5)};
    in.paras = {100, 1, 1, 1};
    AIHard2 fast(in);
    const AnalyserResult r = fast.startCalcula();
    // The expected measures of three open cards: no covers leave only the 0.001 base, shared by
    // three cards in block; pass is 0.1 plus the three entries; info is 1 as no entry is hidden;
    // mod is the first weight. The layer value is reported in the averages but has no part in d.
    const float block = 0.001f / 3.0f, layer = 0.001f, pass = 3.1f, info = 1, mod = 100;
    // In numbers, 0.000333 * 1 * 100 / 3.1 is about 0.01075, so the step is 0.1075 and rounds to
    // 0.11. The results are compared exactly, so the order of the float operations matters.
    const float d = block * info * mod / pass;
    EXPECT_EQ(r.order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(r.hards, (std::vector<float>{RoundHard(d * 10)}));
    EXPECT_EQ(r.hands, (std::vector<float>{3}));
    EXPECT_EQ(r.averages, (std::vector<float>{block, layer, pass, info, mod}));
    const std::vector<ListIndexToHard> path = fast.recordSolveResult();
    ASSERT_EQ(path.size(), 1u);
    // The path keeps the difficulty before rounding, while hards holds the rounded one.
    EXPECT_EQ(path[0].recordOriHard, d * 10);
    EXPECT_TRUE(fast.DFSEND());
}

TEST(Analyser, RoundsToTwoDecimalsHalvesToEven) {
    // 0.125 and 0.375 are exact in binary and so are true ties: 12.5 hundredths go to 12 and 37.5
    // to 38. 0.62890625 is no tie and rounds up to 0.63 in the ordinary way.
    const std::pair<float, float> cases[] = {{0.125f, 0.12f}, {0.375f, 0.38f}, {-0.125f, -0.12f}, {2.0f, 2.0f},
                                             {0.62890625f, 0.63f}, {1234.5f, 1234.5f}, {0.0f, 0.0f}};
    for (auto [in, want] : cases) EXPECT_EQ(RoundHard(in), want) << in;
    // NaN has its own check because it is unequal to itself and could not pass the EXPECT_EQ
    // above.
    EXPECT_TRUE(std::isnan(RoundHard(std::nanf(""))));
}

// Card 0 at (0, 0) on floor 0, the rest of its triple free far away, and higher cards around it.
TEST(Analyser, VisibilityFollowsTheRulesOfTheCoveredPoints) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> above;  // points of cards on floor 1
        bool hidden;
        int sameFloorAtCentre = 0;
    };
    const Case cases[] = {
        {"nothing above", {}, false},
        {"the centre", {{0, 0}}, true},
        {"two upper corners", {{-1, 1}, {1, 1}}, false},
        {"two upper corners and below", {{-1, 1}, {1, 1}, {0, -1}}, true},
        {"above and below", {{0, 1}, {0, -1}}, true},
        {"left and right", {{-1, 0}, {1, 0}}, true},
        {"left, right upper and lower", {{-1, 0}, {1, 1}, {1, -1}}, true},
        {"four corners", {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}, true},
        {"three corners", {{-1, -1}, {-1, 1}, {1, 1}}, false},
        // A full cover the rules do not list: the card still counts as visible.
        {"right, up and lower left", {{1, 0}, {0, 1}, {-1, -1}}, false},
        {"a card of the same floor on it", {}, false, 1},
    };
    for (const Case& c : cases) {
        AnalyserInputs in;
        in.nodes = {Tile(0, 0, 0, 1), Tile(20, 0, 0, 1), Tile(24, 0, 0, 1)};
        // Each covering card gets a kind of its own, so none of them belongs with the rated triple
        // of kind 1.
        int kind = 2;
        for (auto [x, y] : c.above) in.nodes.push_back(Tile(x, y, 1, kind++));
        // This card is added last and so has a higher index than card 0. The test expects it to
        // count as a cover although it shares the floor, but not to hide the card.
        if (c.sameFloorAtCentre) in.nodes.push_back(Tile(0, 0, 0, kind++));
        AIHard2 fast(in);
        const std::vector<float> v = fast.GetThreeNodeHard({}, {0, 1, 2}, {}, 1);
        // Nine values come back only while the slot need is at most 7. With an empty hand that
        // allows four covers (3 + 4 = 7), which is what the four corners use; a case with five
        // would be rejected and fail here.
        ASSERT_EQ(v.size(), 9u) << c.name;
        const int covers = static_cast<int>(c.above.size()) + c.sameFloorAtCentre;
        // Index 1 is the sum over the triple divided by three: 0.001, one for each cover, and one
        // more if card 0 is hidden. Four corners give (0.001 + 4 + 1) / 3 = 1.667, three corners
        // give 3.001 / 3 = 1.0003.
        EXPECT_EQ(v[1], (0.001f + static_cast<float>(covers) + (c.hidden ? 1.0f : 0.0f)) / 3.0f) << c.name;
    }
}

TEST(Analyser, EveryEntryUninformativeGivesTheEntriesOverHalf) {
    // Card 0 hidden under card 3; both the hidden card and its cover become uninformative.
    AnalyserInputs in;
    in.nodes = {Tile(0, 0, 0, 1), Tile(20, 0, 0, 1), Tile(24, 0, 0, 1), Tile(0, 0, 1, 2)};
    AIHard2 fast(in);
    const std::vector<float> v = fast.GetThreeNodeHard({}, {0, 1, 2}, {}, 1);
    ASSERT_EQ(v.size(), 9u);
    EXPECT_EQ(v[4], 4.0f / 2.0f);  // four entries, two still informative
    AnalyserInputs all;
    // The triple is one stack with card 3 on top, so every entry is hidden or a cover and none
    // stays informative. The divisor is then 0.5 in place of 0, which gives 4 / 0.5 = 8 and not an
    // infinite value.
    all.nodes = {Tile(0, 0, 0, 1), Tile(0, 0, 1, 1), Tile(0, 0, 2, 1), Tile(0, 0, 3, 2)};
    AIHard2 buried(all);
    const std::vector<float> w = buried.GetThreeNodeHard({}, {0, 1, 2}, {}, 1);
    ASSERT_EQ(w.size(), 9u);
    EXPECT_EQ(w[4], 4.0f / 0.5f);
}

// Face-down tiles at n positions (one tile each) beside face-up ones; the pile of each and its covers.
struct Piles {
    std::vector<int> sizes;
    std::vector<int> coversInPile;
};
// Deals the tiles, runs the analyser and reads the piles back from the final positions. Indexes 0
// to 2 are the face-up tiles. With stackUnderFirst index 3 is the extra lower tile and the
// positions start at 4, otherwise they start at 3. The two pointers are optional outputs.
Piles DealPiles(int positions, bool stackUnderFirst, std::vector<uint8_t>* looks = nullptr, std::vector<int>* posIds = nullptr) {
    AnalyserInputs in;
    for (int k = 0; k < 3; ++k) in.nodes.push_back(Tile(4 * k, 10, 0, 1));
    if (stackUnderFirst) in.nodes.push_back(Tile(0, 20, 0, 2, false));  // under the first face-down position
    for (int k = 0; k < positions; ++k) in.nodes.push_back(Tile(4 * k, 20, 1, 3 + k / 3, false));
    // Three entries switch the play variants on. The colour and magic lists stay empty, so the
    // deck is the only variant that changes the layout.
    in.winNum = {1, 1, 1};
    in.colorAndMagicInfo = {{}, {}};
    AIHard2 fast(in);
    fast.startCalcula();
    Piles out{std::vector<int>(5, 0), std::vector<int>(5, 0)};
    // The piles are expected three cells below the face-up row at y 10. Going through V2ToId and
    // IdToV2 puts that row into the same cell coordinates as the positions read below.
    const int y = TileUtils::IdToV2(TileUtils::V2ToId(0, 10)).y - 3;
    for (int i = 0; i < fast.NodeNum(); ++i) {
        const TileCell at = TileUtils::IdToV2(fast.PosIds()[static_cast<size_t>(i)]);
        if (at.y != y) continue;
        // Piles stand two cells apart: a cell x of -5 gives pile 0 and 3 gives pile 4. The result
        // indexes five-element vectors without a check, so a change of the pile positions must be
        // made here too.
        const int pile = (at.x + 5) / 2;
        ++out.sizes[static_cast<size_t>(pile)];
        for (int p : fast.Covers()[static_cast<size_t>(i)]) {
            // Covers are counted only when they lie at the very same cell, which leaves out cards
            // of neighbouring places.
            if (TileUtils::IdToV2(fast.PosIds()[static_cast<size_t>(p)]) == at) ++out.coversInPile[static_cast<size_t>(pile)];
        }
    }
    if (looks) *looks = fast.Looks();
    if (posIds) *posIds = fast.PosIds();
    return out;
}

TEST(Analyser, DeckVariantDealsFaceDownTilesIntoFivePiles) {
    // Six tiles go round the five piles once with one left over, so pile 0 has two cards, one
    // covering the other.
    Piles six = DealPiles(6, false);
    EXPECT_EQ(six.sizes, (std::vector<int>{2, 1, 1, 1, 1}));
    EXPECT_EQ(six.coversInPile, (std::vector<int>{1, 0, 0, 0, 0}));
    // Eleven tiles go round twice with one over. The pile of three is expected to have no covers
    // among its own cards, while each pile of two has one.
    Piles eleven = DealPiles(11, false);
    EXPECT_EQ(eleven.sizes, (std::vector<int>{3, 2, 2, 2, 2}));
    EXPECT_EQ(eleven.coversInPile, (std::vector<int>{0, 1, 1, 1, 1}));
    // Only the deeper of two face-down tiles at one position moves; the other stays face down.
    std::vector<uint8_t> looks;
    std::vector<int> posIds;
    Piles stacked = DealPiles(6, true, &looks, &posIds);
    EXPECT_EQ(stacked.sizes, (std::vector<int>{2, 1, 1, 1, 1}));
    // Index 3 is the tile on floor 0: it keeps its place and its look of 0. Index 4, on floor 1 at
    // the same position, is the one that goes to a pile and gets the look 1.
    EXPECT_EQ(looks[3], 0);
    EXPECT_EQ(posIds[3], TileUtils::V2ToId(0, 20));
    EXPECT_EQ(looks[4], 1);
}

// The deck variant lets a pile's second card cover its first even when it has the lower index; a triple
// holding both lists the covering card in two layers, and it counts once.
TEST(Analyser, ACardInTwoLayersCountsOnce) {
    AnalyserInputs in;
    for (int k = 0; k < 3; ++k) in.nodes.push_back(Tile(4 * k, 10, 0, 1));
    // The tiles are dealt by their place, not their index: card 4 at x 0 goes first and opens pile
    // 0, cards 5 to 8 open the others, and card 3 at x 20 comes sixth and lands on card 4.
    const int xs[6] = {20, 0, 4, 8, 12, 16};  // card 3 ends second in pile 0, on card 4
    for (int k = 0; k < 6; ++k) in.nodes.push_back(Tile(xs[k], 20, 1, k < 3 ? 2 : 3, false));
    in.winNum = {1, 1, 1};
    in.colorAndMagicInfo = {{}, {}};
    AIHard2 fast(in);
    fast.startCalcula();
    // Covers lists, for a card, the cards that lie on it. This makes sure the case is really set
    // up, with the lower index on top, before the rating is looked at.
    ASSERT_EQ(fast.Covers()[4], (std::vector<int>{3}));
    const std::vector<float> v = fast.GetThreeNodeHard({}, {3, 4, 5}, {}, 1);
    ASSERT_EQ(v.size(), 9u);
    // Counting card 3 in both layers would give four entries and 4.1 / 2 = 2.05 instead of 3.1 / 2
    // = 1.55.
    EXPECT_EQ(v[3], (0.1f + 3.0f) / 2.0f);  // three entries over a depth spread of 1 + 1
    EXPECT_EQ(v[4], 1.0f);
    ExpectSameAsPlainForm(in, "a pile's cover with the lower index");
}

TEST(Analyser, TwoEntriesOfWinNumLeaveTheVariantsOff) {
    AnalyserInputs in;
    for (int k = 0; k < 6; ++k) in.nodes.push_back(Tile(4 * k, 20, 1, 1 + k / 3, false));
    in.winNum = {1, 1};
    // Both lists are filled on purpose of the check: were the variants on, card 0 would get a new
    // kind and the face-down tiles would move to piles.
    in.colorAndMagicInfo = {{0, 1, 2}, {0}};
    AIHard2 fast(in);
    fast.startCalcula();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fast.PosIds()[static_cast<size_t>(i)], TileUtils::V2ToId(4 * i, 20));
    EXPECT_EQ(fast.Cards()[0], 1);
}

TEST(Analyser, ColourVariantMakesTheListedCardsOneNewKind) {
    AnalyserInputs in;
    for (int k = 0; k < 9; ++k) in.nodes.push_back(Tile(4 * k, 0, 0, 1 + k / 3));
    in.winNum = {1, 1, 1};
    // Entries are cut to whole indexes, so 4.9 means card 4. Cards 0, 4 and 8 come from three
    // different kinds and all become kind 4, one above the highest kind in use.
    in.colorAndMagicInfo = {{0.0f, 4.9f, 8.0f}, {}};
    AIHard2 fast(in);
    fast.startCalcula();
    EXPECT_EQ(fast.Cards(), (std::vector<int>{4, 1, 1, 2, 4, 2, 3, 3, 4}));
    // The last card is 8, so index 9 is out of range. The run then reports it through Error() and
    // returns an empty order instead of throwing.
    in.colorAndMagicInfo = {{0.0f, 9.0f}, {}};
    AIHard2 wrong(in);
    const AnalyserResult r = wrong.startCalcula();
    EXPECT_NE(wrong.Error(), "");
    EXPECT_TRUE(r.order.empty());
}

TEST(Analyser, BudgetEndsTheSearch) {
    const fixture::DealtLayout hard = fixture::GeneratorLayouts(2)[1];  // the search cannot solve it
    AnalyserInputs in;
    in.nodes = hard.nodes;
    // With an exit parameter of 0 the search ends at once: DFSEND is true although nothing was
    // solved, and all four lists are empty.
    in.exitPara = 0;
    AIHard2 none(in);
    const AnalyserResult empty = none.startCalcula();
    EXPECT_TRUE(none.DFSEND());
    EXPECT_TRUE(empty.hards.empty() && empty.hands.empty() && empty.order.empty() && empty.averages.empty());

    in.exitPara = 1;
    AIHard2 one(in);
    const AnalyserResult partial = one.startCalcula();
    EXPECT_TRUE(one.DFSEND());
    EXPECT_GE(one.BACKTIME(), 30000);
    // The search may run past the limit while it unwinds, but by less than one backtrack for each
    // triple: with 60 tiles the count stays below 30020.
    EXPECT_LT(one.BACKTIME(), 30000 + one.NodeNum() / 3);
    EXPECT_LT(partial.hards.size(), static_cast<size_t>(one.NodeNum() / 3));
    EXPECT_EQ(partial.order.size(), 3 * partial.hards.size());
    // DFSEND is true here as well, so it says only that the search ended. The averages tell the
    // outcomes apart: empty when the budget ran out, five values when solved.
    EXPECT_TRUE(partial.averages.empty());
}

TEST(Analyser, SmallGeneratorOutputsSolveWithoutABudget) {
    for (int seed = 1; seed <= 24; ++seed) {
        fixture::LayoutShape shape;
        shape.tiles = 3 * (4 + seed % 12);  // 12 .. 45
        shape.darkShare = seed % 3 == 0 ? 0.2 : 0;
        const fixture::DealtLayout layout = fixture::Dealt(shape, (seed % 3) * 0.5f, seed % 2 ? 0 : 5, seed);
        ASSERT_FALSE(layout.nodes.empty()) << layout.name;
        AnalyserInputs in;
        in.nodes = layout.nodes;
        // A negative exit parameter sets no limit, so the run ends only when the search does. The
        // layouts are kept to 45 tiles at most for that reason.
        in.exitPara = -1;
        AIHard2 fast(in);
        const AnalyserResult r = fast.startCalcula();
        EXPECT_TRUE(fast.DFSEND()) << layout.name;
        EXPECT_EQ(r.hards.size(), layout.nodes.size() / 3) << layout.name;
        EXPECT_EQ(r.averages.size(), 5u) << layout.name;
        // Once sorted, the order must read 0, 1, 2 and so on; a card picked twice or an index out
        // of range would break the run.
        std::vector<int> order = r.order;
        std::sort(order.begin(), order.end());
        for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i)) << layout.name;
        // No step may need more than the seven slots.
        for (float hand : r.hands) EXPECT_LE(hand, 7) << layout.name;
    }
}

// Log entries written while the body runs.
std::vector<std::string> Logged(const std::function<void()>& body) {
    std::vector<std::string> lines;
    std::mutex lock;
    const int token = engine::Debug::SubscribeThreaded([&](const std::string& condition, const std::string&, engine::LogType) {
        std::lock_guard<std::mutex> hold(lock);
        lines.push_back(condition);
    });
    body();
    engine::Debug::UnsubscribeThreaded(token);
    return lines;
}

TEST(Analyser, ShieldTakesTheFirstTwoHandCardsBackToTheBoardOnce) {
    int acted = 0, withThree = 0;
    const std::vector<fixture::DealtLayout> layouts = fixture::GeneratorLayouts(12);
    for (const auto& layout : layouts) {
        AnalyserInputs in;
        in.nodes = layout.nodes;
        in.shieldPos = 4;
        in.budgetUnit = 200;
        const std::vector<std::string> lines = Logged([&] {
            AIHard2 fast(in);
            fast.startCalcula();
        });
        // The shield writes two lines in a row, the hand size before and after, and each pair is
        // checked together. The bound k + 1 keeps the second line inside the list.
        for (size_t k = 0; k + 1 < lines.size(); ++k) {
            const std::string before = "shield works    hand size before ", after = "shield works    hand size after removal ";
            if (lines[k].rfind(before, 0) != 0) continue;
            ++acted;
            const int had = std::stoi(lines[k].substr(before.size()));
            ASSERT_EQ(lines[k + 1].rfind(after, 0), 0u);
            // Two cards leave the hand, or fewer if it holds fewer: 3 becomes 1, and 1 becomes 0
            // rather than -1.
            EXPECT_EQ(std::stoi(lines[k + 1].substr(after.size())), std::max(0, had - 2));
            if (had == 3) ++withThree;
        }
    }
    // Without this the test would pass even if the shield had not acted on any of the layouts.
    EXPECT_GT(acted, 0);
    (void)withThree;
}

TEST(Analyser, TwoMagicCardsInATripleMakeTwoMagicPicks) {
    AnalyserInputs in;
    for (int k = 0; k < 9; ++k) in.nodes.push_back(Tile(4 * k, 0, 0, 1 + k / 3));
    in.winNum = {1, 1, 1};
    // Both magic cards belong to the first triple, so taking that triple sets off two magic picks
    // at once.
    in.colorAndMagicInfo = {{}, {0, 1}};
    AIHard2 fast(in);
    const AnalyserResult r = fast.startCalcula();
    // The triple and two magic picks: the next level starts at 3 - 3 = 0 steps, solved.
    EXPECT_EQ(r.order, (std::vector<int>{0, 1, 2, 8, 6, 7, 5, 3, 4}));
    // Only the first triple uses the hand. The two magic picks are recorded with a hand of 0 and a
    // difficulty of 0, yet they still have their own entries, so the lists keep one record for
    // each triple.
    EXPECT_EQ(r.hands, (std::vector<float>{3, 0, 0}));
    ASSERT_EQ(r.hards.size(), 3u);
    EXPECT_EQ(r.hards[1], 0);
    EXPECT_EQ(r.hards[2], 0);
    EXPECT_EQ(r.averages.size(), 5u);
    EXPECT_TRUE(fast.DFSEND());
    ExpectSameAsPlainForm(in, "two magic cards");
}

TEST(Analyser, BombWindowRaisesTheNextNineRecordsByHalf) {
    const std::vector<fixture::DealtLayout> layouts = fixture::GeneratorLayouts(9);
    int windows = 0;
    for (const auto& layout : layouts) {
        AnalyserInputs in;
        in.nodes = layout.nodes;
        in.specialMode = 2;
        in.specials = {static_cast<int>(layout.nodes.size()) - 1, static_cast<int>(layout.nodes.size()) / 2, 3};
        in.budgetUnit = 200;
        AIHard2 fast(in);
        const AnalyserResult r = fast.startCalcula();
        const std::vector<ListIndexToHard> path = fast.recordSolveResult();
        // Counts, for each record, how many bomb windows lie over it.
        std::vector<int> factor(path.size(), 0);
        std::vector<int> seen;
        for (size_t p = 0; p < path.size(); ++p) {
            const int bomb = path[p].isBoomActive;
            // The value -1 means no bomb. A bomb can show in several records, but only its first
            // one opens a window, which is why the seen list is kept.
            if (bomb == -1 || std::find(seen.begin(), seen.end(), bomb) != seen.end()) continue;
            seen.push_back(bomb);
            ++windows;
            // The window starts after the record that set the bomb off: a bomb at record 2 raises
            // records 3 to 11. It is cut short at the end of the path.
            for (size_t q = p + 1; q <= p + 9 && q < path.size(); ++q) ++factor[q];
        }
        for (size_t k = 0; k < path.size(); ++k) {
            float want = path[k].recordOriHard;
            // Windows that overlap multiply: a raw 0.2 under two of them becomes 0.2 * 1.5 * 1.5 =
            // 0.45. Rounding comes last, from the unrounded value, so a rounded record must not be
            // used as the start.
            for (int f = 0; f < factor[k]; ++f) want *= 1.5f;
            EXPECT_EQ(r.hards[k], RoundHard(want)) << layout.name << " record " << k;
        }
    }
    EXPECT_GT(windows, 0);
}

TEST(Analyser, EmptyLayoutGivesNotANumberAverages) {
    AnalyserInputs in;
    // Even the weights are empty, so the run must not read any of them.
    in.paras = {};
    AIHard2 fast(in);
    const AnalyserResult r = fast.startCalcula();
    EXPECT_TRUE(fast.DFSEND());
    EXPECT_TRUE(r.hards.empty() && r.hands.empty() && r.order.empty());
    // An empty layout counts as solved, so it has five averages and not an empty list as after a
    // spent budget. They are means over no steps, hence NaN.
    ASSERT_EQ(r.averages.size(), 5u);
    for (float a : r.averages) EXPECT_TRUE(std::isnan(a));
    // The report must write NaN in this spelling, where a C++ stream would commonly print nan.
    EXPECT_NE(FormatAnalysis("empty", fast, r).find("averages [NaN, NaN, NaN, NaN, NaN]"), std::string::npos);
}

TEST(Analyser, ComparerPutsNotANumberLastAndKeepsTies) {
    auto rec = [](float hard, float msg) {
        ListIndexToHard r;
        r.hard = hard;
        r.messageNum = msg;
        return r;
    };
    std::vector<ListIndexToHard> list = {rec(std::nanf(""), 1), rec(2, 1), rec(1, 3), rec(1, 2), rec(std::nanf(""), 0), rec(0.5f, 9)};
    // Expected order: 0.5, then the two of difficulty 1 by their messageNum 2 and 3, then 2, then
    // the NaN records by messageNum 0 and 1. Plain < on NaN would not give the consistent ordering
    // that the sort requires.
    std::stable_sort(list.begin(), list.end(), HardComparer());
    EXPECT_EQ(list[0].hard, 0.5f);
    EXPECT_EQ(list[1].messageNum, 2);
    EXPECT_EQ(list[2].messageNum, 3);
    EXPECT_EQ(list[3].hard, 2);
    EXPECT_TRUE(std::isnan(list[4].hard) && list[4].messageNum == 0);
    EXPECT_TRUE(std::isnan(list[5].hard));
    EXPECT_EQ(HardComparer().Compare(rec(1, 1), rec(1, 1)), 0);
    // Eight values are one short of the nine that an accepted triple returns. The outer
    // parentheses keep the commas inside the braces from being taken as separators of macro
    // arguments.
    EXPECT_THROW((ListIndexToHard(std::vector<int>{0, 1, 2}, std::vector<float>(8, 0))), std::out_of_range);
}

TEST(AnalyserTool, RatesEveryShippedLayout) {
    const std::vector<std::string> files = ShippedLayoutFiles();
    // Two jobs may finish out of turn, but the loop below expects the output lines in the order of
    // the arguments.
    std::vector<std::string> args = {"--jobs", "2"};
    args.insert(args.end(), files.begin(), files.end());
    const testing::ProcessResult r = testing::RunProcess(LEXORA_TILE_ANALYSE, args, {}, {}, 240);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::stringstream out(r.out);
    std::string line;
    size_t k = 0;
    while (std::getline(out, line)) {
        // Checked before files[k] is read, so a surplus line fails the test instead of reading
        // past the end. Missing lines are caught by the count after the loop.
        ASSERT_LT(k, files.size());
        EXPECT_EQ(line.rfind(files[k] + ": difficulty ", 0), 0u) << line;
        EXPECT_NE(line.find(", solved, "), std::string::npos) << line;
        ++k;
    }
    EXPECT_EQ(k, files.size());
}

TEST(AnalyserTool, NamesATruncatedFileAndStillRatesTheOthers) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder; a leftover with the same name is removed first.
    const fs::path dir = fs::temp_directory_path() / ("analyser-folder-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<std::string> files = ShippedLayoutFiles();
    ASSERT_GE(files.size(), 2u);
    fs::copy_file(files[0], dir / "a.json");
    fs::copy_file(files[1], dir / "c.json");
    const std::string text = ReadFile(files[1]);
    {
        // The inner block closes the stream, so the half file is fully written before the tool
        // starts. Its name puts it between the two whole ones, so the tool must go on after a
        // failure.
        std::ofstream cut(dir / "b.json", std::ios::binary);
        cut << text.substr(0, text.size() / 2);
    }
    const testing::ProcessResult r = testing::RunProcess(LEXORA_TILE_ANALYSE, {"--jobs", "3", dir.string()});
    // Exit code 1 means that some file could not be rated, although the others were; wrong
    // arguments, such as zero jobs below, give 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find((dir / "b.json").string() + ": not a tile layout"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find((dir / "a.json").string() + ": difficulty "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find((dir / "c.json").string() + ": difficulty "), std::string::npos) << r.out;
    // The bad file is named on the error output only and has no line among the results.
    EXPECT_EQ(r.out.find("b.json"), std::string::npos);
    // One file on its own, and a file that is not there.
    const testing::ProcessResult one = testing::RunProcess(LEXORA_TILE_ANALYSE, {(dir / "b.json").string(), (dir / "none.json").string()});
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_NE(one.err.find("none.json: cannot be read"), std::string::npos) << one.err;
    const testing::ProcessResult bad = testing::RunProcess(LEXORA_TILE_ANALYSE, {"--jobs", "0", dir.string()});
    EXPECT_EQ(bad.exitCode, 2);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lexora::deal

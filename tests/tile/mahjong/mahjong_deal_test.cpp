// The mahjong side test and dealing on plain records: the neighbour tolerances and the cell index that
// stands for them, the random deal's counts, and the re-deal's order, kind pick and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/Random.h"
#include "tile/engine2d/MahjongDeal.h"

namespace lexora::testing {
namespace {

constexpr float kW = 128.8f;
constexpr float kH = 142;

TEST(MahjongSideTest, NeighbourTolerances) {
    struct Case {
        float dx, dy;
        int side;
    };
    const Case cases[] = {
        {128.8f, 0, 1},  {129, 0, 0},    {-128.8f, 0, -1}, {-129, 0, 0},  // a tile width apart, and beyond
        {64.4f, 71, 1},  {64.4f, 72, 0}, {-64.4f, -71, -1}, {-64.4f, -72, 0},  // half a tile height up or down
        {0, 71, 0},      {0, 0, 0},      {0, -142, 0},                          // the same x is neither side
        {128.8f, 71, 1}, {128.81f, 71.01f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MahjongSides::Side({0, 0}, {c.dx, c.dy}, kW, kH), c.side) << c.dx << ", " << c.dy;
    }
}

TEST(MahjongSideTest, TheCellIndexAnswersAsThePixelTestOnUnscaledCells) {
    TileGameUtils::SetBlockSize(kW, kH);
    TileGameUtils::SetBlockScale(1);
    // A tile at the centre and one more at every offset of a 9 x 7 block of cells, alone on its floor.
    for (int dx = -4; dx <= 4; ++dx) {
        for (int dy = -3; dy <= 3; ++dy) {
            if (dx == 0 && dy == 0) continue;
            MahjongCellIndex index;
            index.Build({{1, {10, 10}}, {1, {10 + dx, 10 + dy}}});
            const TilePoint p = TileGameUtils::V2ToPos2({10, 10});
            const TilePoint q = TileGameUtils::V2ToPos2({10.0f + dx, 10.0f + dy});
            const int side = MahjongSides::Side(p, q, kW, kH);
            auto all = [](int) { return true; };
            EXPECT_EQ(index.HasSide(0, -1, all), side == -1) << dx << ", " << dy;
            EXPECT_EQ(index.HasSide(0, 1, all), side == 1) << dx << ", " << dy;
        }
    }
    MahjongCellIndex row;
    row.Build({{1, {0, 0}}, {1, {2, 0}}, {1, {4, 0}}, {2, {6, 0}}});
    auto all = [](int) { return true; };
    EXPECT_FALSE(row.HemmedIn(0, all));
    EXPECT_TRUE(row.HemmedIn(1, all)) << "a tile with neighbours on both sides";
    EXPECT_FALSE(row.HemmedIn(2, all)) << "the tile to its right lies on another floor";
}

TEST(MahjongDealTest, RandomDealCounts) {
    struct Case {
        int n, m, perKind, extra;
    };
    const Case cases[] = {{36, 4, 8, 2}, {38, 4, 8, 3}, {40, 4, 10, 0}, {24, 6, 4, 0}, {30, 6, 4, 3}, {12, 10, 0, 6}};
    for (const Case& c : cases) {
        const MahjongDeal::Counts counts = MahjongDeal::DealCounts(c.n, c.m);
        EXPECT_EQ(counts.perKind, c.perKind) << c.n << "/" << c.m;
        EXPECT_EQ(counts.extraPairs, c.extra) << c.n << "/" << c.m;
        engine::Random::InitState(static_cast<uint32_t>(c.n * 100 + c.m));
        const std::vector<int> deal = MahjongDeal::RandomDeal(c.n, c.m, 20);
        ASSERT_EQ(deal.size(), static_cast<size_t>(c.n));
        std::map<int, int> kinds;
        for (int card : deal) ++kinds[card];
        std::multiset<int> sizes;
        for (const auto& [kind, count] : kinds) {
            EXPECT_TRUE(kind >= 0 && kind < 20);
            sizes.insert(count);
        }
        std::multiset<int> expected;
        for (int k = 0; k < c.m; ++k) {
            const int count = c.perKind + (k < c.extra ? 2 : 0);
            if (count > 0) expected.insert(count);
        }
        EXPECT_EQ(sizes, expected) << c.n << "/" << c.m;
    }
    EXPECT_TRUE(MahjongDeal::RandomDeal(37, 4, 20).empty()) << "an odd tile count has no pair deal";
    EXPECT_TRUE(MahjongDeal::RandomDeal(36, 0, 20).empty());
    std::map<int, int> few;
    for (int card : MahjongDeal::RandomDeal(12, 8, 3)) ++few[card];
    EXPECT_EQ(few.size(), 3u) << "no more kinds than faces";
}

// Tiles side by side on floor 1, free of covers.
std::vector<MahjongDeal::Tile> Row(const std::vector<int>& cards, int step = 2) {
    std::vector<MahjongDeal::Tile> tiles;
    for (size_t i = 0; i < cards.size(); ++i) {
        MahjongDeal::Tile t;
        t.floor = 1;
        t.cell = {static_cast<int>(i) * step, 0};
        t.card = cards[i];
        tiles.push_back(t);
    }
    return tiles;
}

TEST(MahjongDealTest, ARowIsDealtFromItsEndsInwards) {
    // Four tiles in a row: the middle two are hemmed in, so the first pair always goes to the ends.
    std::set<int> firstKinds;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(seed);
        std::vector<MahjongDeal::Tile> tiles = Row({0, 1, 0, 1});
        ASSERT_TRUE(MahjongDeal::ReDeal(tiles, MahjongDeal::Order::CoversAndSides));
        EXPECT_EQ(tiles[0].card, tiles[3].card) << seed;
        EXPECT_EQ(tiles[1].card, tiles[2].card) << seed;
        EXPECT_EQ(MahjongDeal::KindCounts(tiles), (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}}));
        firstKinds.insert(tiles[0].card);
    }
    EXPECT_EQ(firstKinds, (std::set<int>{0, 1})) << "either kind may come first";
}

TEST(MahjongDealTest, APairKindIsDrawnAmongAllKindsLeft) {
    // A stack of six (tile 0 on top): dealt from the top down, two tiles a kind. Each kind, the last of
    // the kinds included, opens the deal on some seed: the pick is uniform over [0, kinds left).
    std::vector<MahjongDeal::Tile> stack(6);
    for (int i = 0; i < 6; ++i) {
        stack[i].floor = 6 - i;
        stack[i].cell = {0, 0};
        stack[i].card = i / 2;
        for (int j = 0; j < 6; ++j) (j < i ? stack[i].presets : stack[i].children).push_back(j);
        stack[i].children.erase(std::remove(stack[i].children.begin(), stack[i].children.end(), i), stack[i].children.end());
    }
    std::map<int, int> opened;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        for (auto order : {MahjongDeal::Order::Covers, MahjongDeal::Order::CoversAndSides}) {
            std::vector<MahjongDeal::Tile> tiles = stack;
            ASSERT_TRUE(MahjongDeal::ReDeal(tiles, order));
            for (int i = 0; i < 6; i += 2) EXPECT_EQ(tiles[i].card, tiles[i + 1].card) << "kinds go in pairs";
            EXPECT_EQ(MahjongDeal::KindCounts(tiles), MahjongDeal::KindCounts(stack)) << "the kind counts are kept";
            ++opened[tiles[0].card];
        }
    }
    ASSERT_EQ(opened.size(), 3u);
    for (const auto& [kind, n] : opened) EXPECT_GT(n, 80) << "kind " << kind << " opens about a third of the deals";
}

TEST(MahjongDealTest, CoversAreDealtBeforeTheTilesUnderThem) {
    // Two stacks of two. With covers and sides the candidates are collected anew only when none is
    // left, so the two tops always form the first pair. With covers alone a dealt top hands its tile
    // underneath to the candidates at once, so a pair may be a top and the tile it covers: the re-deal
    // does not promise a board that can be cleared.
    int coverPairs = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(seed);
        std::vector<MahjongDeal::Tile> tiles(4);
        tiles[0] = {1, {0, 0}, {1}, {}, 0};
        tiles[1] = {2, {0, 0}, {}, {0}, 1};
        tiles[2] = {1, {8, 0}, {3}, {}, 0};
        tiles[3] = {2, {8, 0}, {}, {2}, 1};
        std::vector<MahjongDeal::Tile> sides = tiles;
        ASSERT_TRUE(MahjongDeal::ReDeal(sides, MahjongDeal::Order::CoversAndSides));
        EXPECT_EQ(sides[1].card, sides[3].card) << seed;
        EXPECT_EQ(sides[0].card, sides[2].card) << seed;
        std::vector<MahjongDeal::Tile> covers = tiles;
        ASSERT_TRUE(MahjongDeal::ReDeal(covers, MahjongDeal::Order::Covers));
        EXPECT_EQ(MahjongDeal::KindCounts(covers), MahjongDeal::KindCounts(tiles));
        coverPairs += covers[1].card == covers[0].card ? 1 : 0;
    }
    EXPECT_GT(coverPairs, 0) << "covers alone sometimes pair a tile with the one under it";
}

TEST(MahjongDealTest, OddCountsAndUnreachedTilesKeepTheDeal) {
    std::vector<MahjongDeal::Tile> odd = Row({0, 0, 0, 1}, 4);
    EXPECT_FALSE(MahjongDeal::ReDeal(odd, MahjongDeal::Order::CoversAndSides));
    EXPECT_EQ(odd[3].card, 1) << "untouched";
    // Two tiles that each wait for the other are never reached: refused, nothing dealt.
    std::vector<MahjongDeal::Tile> stuck = Row({1, 1, 0, 0}, 4);
    stuck[2].presets = {3};
    stuck[3].presets = {2};
    for (auto order : {MahjongDeal::Order::Covers, MahjongDeal::Order::CoversAndSides}) {
        std::vector<MahjongDeal::Tile> copy = stuck;
        EXPECT_FALSE(MahjongDeal::ReDeal(copy, order));
        for (size_t i = 0; i < copy.size(); ++i) EXPECT_EQ(copy[i].card, stuck[i].card);
    }
    std::vector<MahjongDeal::Tile> none;
    EXPECT_TRUE(MahjongDeal::ReDeal(none, MahjongDeal::Order::Covers));
}

}  // namespace
}  // namespace lexora::testing

// The authoring rules of a 2D tile layout and the replay that proves a deal clears.
#include <gtest/gtest.h>

#include "tile/engine2d/TileGeometry.h"
#include "tile/engine2d/TileLayoutRules.h"

namespace lexora {
namespace {

struct T {
    int x, y, floor, card;
    bool isLook = true;
};

DataAsset Layout(const std::vector<T>& tiles) {
    DataAsset a;
    for (const T& t : tiles) a.blocks.push_back({t.isLook, TileUtils::V2ToB2(t.y), TileUtils::V2ToB2(t.x), t.floor, t.card});
    a.levels.emplace_back();
    return a;
}

bool Has(const std::vector<std::string>& errors, const std::string& fragment) {
    for (const auto& e : errors) {
        if (e.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// Three free tiles of one kind side by side.
std::vector<T> Row(int card, int y, int floor = 1) { return {{0, y, floor, card}, {2, y, floor, card}, {4, y, floor, card}}; }

TEST(TileLayoutRulesTest, EachRefusalOnItsFixture) {
    const struct {
        const char* name;
        std::vector<T> tiles;
        TileRuleSet rules;
        const char* error;
    } cases[] = {
        {"kind count", {{0, 0, 1, 1}, {2, 0, 1, 1}, {4, 0, 1, 1}, {6, 0, 1, 1}, {8, 0, 1, 1}, {10, 0, 1, 1}, {12, 0, 1, 1}},
         TileRuleSet::Triples, "kind 1 has 7 tiles, not a multiple of 3"},
        {"odd mahjong kind", {{0, 0, 1, 1}, {2, 0, 1, 1}, {4, 0, 1, 1}}, TileRuleSet::Pairs, "kind 1 has 3 tiles, an odd count"},
        {"face count", Row(20, 0), TileRuleSet::Triples, "has the kind 20, at or above the face count 20"},
        {"repeated cell", {{0, 0, 1, 1}, {0, 0, 1, 1}, {4, 0, 1, 1}}, TileRuleSet::Triples, "share the cell (0, 0) on floor 1"},
        {"same-floor overlap", {{0, 0, 1, 1}, {1, 1, 1, 1}, {4, 0, 1, 1}}, TileRuleSet::Triples, "overlap on floor 1"},
        {"dark over light", {{0, 0, 1, 1}, {2, 0, 1, 1}, {2, 1, 2, 1, false}}, TileRuleSet::Triples, "dark tile 2 overlaps light tile 1"},
    };
    for (const auto& c : cases) {
        TileLayoutCheck check;
        check.rules = c.rules;
        const auto errors = CheckTileLayout(Layout(c.tiles), check);
        EXPECT_TRUE(Has(errors, c.error)) << c.name << ": " << (errors.empty() ? "no error" : errors[0]);
    }
    TileLayoutCheck first;
    first.rules = TileRuleSet::Pairs;
    first.firstMahjongLevel = true;
    EXPECT_TRUE(Has(CheckTileLayout(Layout({{0, 0, 1, 1}, {2, 0, 1, 1}}), first), "needs the tiles 0, 1, 4, 5, 10 and 11"));
    EXPECT_TRUE(CheckTileLayout(Layout(Row(0, 0)), TileLayoutCheck{}).empty());
}

TEST(TileLayoutRulesTest, ADealClearsWhenItsTriplesCanBeTakenWithoutFillingTheHand) {
    // Covers go into the hand first: the kind-0 triple lies under three kind-1 tiles.
    std::vector<T> stacked = Row(0, 0);
    for (T t : Row(1, 0, 2)) stacked.push_back(t);
    std::string why;
    EXPECT_TRUE(DealClears(Layout(stacked), 7, &why)) << why;

    // Seven towers of two: each tower's top hides a different kind than the one under it, so every
    // triple needs tiles from under three towers.
    std::vector<T> towers;
    for (int i = 0; i < 7; ++i) {
        towers.push_back({2 * i, 0, 1, i % 7});
        towers.push_back({2 * i, 0, 2, (i + 3) % 7});
    }
    // 14 tiles of 7 kinds: not triples at all; the replay cannot clear them.
    EXPECT_FALSE(DealClears(Layout(towers), 7, &why));

    // A single stack of 9: kinds from the top 0,1,2,0,1,2,0,1,2 need a hand of 7 to reach the third 0
    // only after six other tiles; with 7 slots it clears, with 4 it does not.
    std::vector<T> stack;
    for (int f = 9; f >= 1; --f) stack.push_back({0, 0, f, (9 - f) % 3});
    EXPECT_TRUE(DealClears(Layout(stack), 7, &why)) << why;
    EXPECT_FALSE(DealClears(Layout(stack), 4, &why));
    EXPECT_NE(why.find("does not clear with 4 slots"), std::string::npos) << why;
}

}  // namespace
}  // namespace lexora

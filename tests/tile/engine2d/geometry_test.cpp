// The half-tile cell grid, stored coordinates, the two overlap tests, visibility and the layout records.
#include <gtest/gtest.h>

#include <algorithm>

#include "tile/engine2d/TileCoverGraph.h"
#include "tile/engine2d/TileGeometry.h"
#include "tile/engine2d/TileLayoutAsset.h"
#include "tile/engine2d/TileRecords.h"

namespace lexora {
namespace {

// Checks the arithmetic under the tile board without starting an engine: cell ids, overlap,
// visibility, which tile lies on which, and the JSON texts of layouts and saved boards. The id
// that V2ToId packs a cell into links the parts, since overlap, visibility and the cover graph
// work from it and layouts and saves carry it. Where a conversion exists in both an integer and a
// float form, the two are held against each other.
TEST(TileGeometryTest, CellIdsOfTheTable) {
    const struct {
        int x, y, id;
    } cases[] = {{0, 0, 0}, {-1, 0, 10001}, {0, -1, 20050}, {-1, -1, 30051}, {49, 199, 9999}};
    // The table fits |x| + 50 * |y|, plus 10000 for a negative x and 20000 for a negative y: (-1,
    // -1) gives 1 + 50 + 30000 = 30051, and (49, 199) gives 49 + 9950 = 9999, just below the first
    // sign offset.
    for (const auto& c : cases) {
        EXPECT_EQ(TileUtils::V2ToId(c.x, c.y), c.id) << c.x << "," << c.y;
        EXPECT_EQ(TileGameUtils::V2ToId({float(c.x), float(c.y)}), c.id);
        EXPECT_EQ(TileUtils::IdToV2(c.id), (TileCell{c.x, c.y}));
    }
}

// Two cells sharing an id could not both decode to themselves, so a full pass also shows that ids
// are unique within the limits.
TEST(TileGeometryTest, DecodeInvertsEncodeOverTheWholeGrid) {
    for (int x = -TileUtils::kMaxAbsX; x <= TileUtils::kMaxAbsX; ++x) {
        for (int y = -TileUtils::kMaxAbsY; y <= TileUtils::kMaxAbsY; ++y) {
            const int id = TileUtils::V2ToId(x, y);
            ASSERT_EQ(TileUtils::IdToV2(id), (TileCell{x, y})) << id;
            const TilePoint f = TileGameUtils::IdToTable2(id);
            ASSERT_EQ(f.x, float(x)) << id;
            ASSERT_EQ(f.y, float(y)) << id;
        }
    }
}

TEST(TileGeometryTest, StoredCoordinates) {
    EXPECT_EQ(TileUtils::B2ToV2(50), 50);
    // Codes above 50 are negatives, read as 50 - b: 55 gives -5.
    EXPECT_EQ(TileUtils::B2ToV2(51), -1);
    EXPECT_EQ(TileUtils::B2ToV2(55), -5);
    EXPECT_EQ(TileGameUtils::B2ToV2(55), -5);
    for (int v = -49; v <= 49; ++v) EXPECT_EQ(TileUtils::B2ToV2(TileUtils::V2ToB2(v)), v);
}

TEST(TileGeometryTest, TheTwoOverlapTestsAgreeOnIntegerCells) {
    EXPECT_TRUE(TileUtils::Collide(TileUtils::V2ToId(0, 0), TileUtils::V2ToId(1, 1)));
    EXPECT_FALSE(TileUtils::Collide(TileUtils::V2ToId(0, 0), TileUtils::V2ToId(2, 0)));
    // "At most 1" and "less than 2" give one answer for every pair of integer cells, across the signs.
    for (int x = -3; x <= 3; ++x) {
        for (int y = -3; y <= 3; ++y) {
            for (int dx = -3; dx <= 3; ++dx) {
                for (int dy = -3; dy <= 3; ++dy) {
                    const int a = TileUtils::V2ToId(x, y);
                    // The second cell runs from -6 to 6 on each axis, so pairs straddle zero.
                    // There the ids of neighbours jump, from 0 to 10001 for x = 0 and -1, and a
                    // difference of ids says nothing about distance.
                    const int b = TileUtils::V2ToId(x + dx, y + dy);
                    ASSERT_EQ(TileUtils::Collide(a, b), TileGameUtils::Collide(a, b)) << x << "," << y << " " << dx << "," << dy;
                    ASSERT_EQ(TileUtils::Collide(a, b), std::abs(dx) <= 1 && std::abs(dy) <= 1);
                }
            }
        }
    }
}

TEST(TileGeometryTest, BoardPositionsAreTileCentres) {
    // IdToPos2 takes no size, so both settings must be in place before the call. With half tiles
    // of 70 by 74, cell (2, -1) has its centre at (2 + 1) * 70 = 210 and (-1 + 1) * 74 = 0.
    TileGameUtils::SetBlockSize(140, 148);
    TileGameUtils::SetBlockScale(1);
    const TilePoint p = TileGameUtils::IdToPos2(TileUtils::V2ToId(2, -1));
    EXPECT_FLOAT_EQ(p.x, 3 * 70.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    // Points are rounded down, not toward zero: y = -1 belongs to row -1, where truncation would
    // give row 0.
    EXPECT_EQ(TileUtils::Pos2ToV2({149, -1}), (TileCell{2, -1}));
}

// A tile spans two cells each way, so a cover shifted by one cell on both axes hides a quarter and
// one shifted on a single axis hides half. The covers count together: two opposite quarters leave
// the tile visible, while four quarters or two halves hide it.
TEST(TileGeometryTest, Visibility) {
    CreateData tile;
    tile.posId = TileUtils::V2ToId(0, 0);
    tile.floor = 1;
    auto above = [](std::vector<TileCell> cells) {
        std::vector<PosData> list;
        for (TileCell c : cells) {
            PosData p;
            p.posId = TileUtils::V2ToId(c);
            p.floor = 2;
            list.push_back(p);
        }
        return list;
    };
    EXPECT_FALSE(TileGameUtils::IsVisible(tile, above({{0, 0}})));
    EXPECT_TRUE(TileGameUtils::IsVisible(tile, above({{1, 1}, {-1, -1}})));
    EXPECT_FALSE(TileGameUtils::IsVisible(tile, above({{1, 1}, {-1, 1}, {1, -1}, {-1, -1}})));
    EXPECT_FALSE(TileGameUtils::IsVisible(tile, above({{1, 0}, {-1, 0}})));
    EXPECT_TRUE(TileGameUtils::IsVisible(tile, above({{1, 0}})));
    // Tiles on the same or a lower floor never hide it.
    std::vector<PosData> same = above({{0, 0}});
    same[0].floor = 1;
    EXPECT_TRUE(TileGameUtils::IsVisible(tile, same));
}

TEST(TileGeometryTest, RecordsSortByRowLargestFirst) {
    std::vector<CreateData> records(3);
    records[0].y = 1;
    records[1].y = 3;
    records[2].y = 2;
    std::stable_sort(records.begin(), records.end(), [](const CreateData& a, const CreateData& b) { return a.CompareTo(b) < 0; });
    EXPECT_EQ(records[0].y, 3);
    EXPECT_EQ(records[1].y, 2);
    EXPECT_EQ(records[2].y, 1);
}

TEST(TileCoverGraphTest, ACoversCThroughB) {
    // A (floor 3) lies on B (floor 2), B on C (floor 1); A and C do not overlap.
    const std::vector<TileCoverGraph::Tile> tiles = {
        {TileUtils::V2ToId(0, 0), 1},  // C
        {TileUtils::V2ToId(1, 0), 2},  // B
        {TileUtils::V2ToId(2, 0), 3},  // A
    };
    TileCoverGraph graph;
    graph.Build(tiles);
    // The lists hold positions in the input, not cell ids. C and A are two cells apart, so A is
    // absent from C's direct list and enters the full one through B.
    EXPECT_EQ(graph.DirectAbove(0), (std::vector<int>{1}));
    EXPECT_EQ(graph.AllAbove(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(graph.AllAbove(1), (std::vector<int>{2}));
    EXPECT_TRUE(graph.AllAbove(2).empty());
    EXPECT_TRUE(graph.IsAbove(2, 0));
    EXPECT_FALSE(graph.IsAbove(0, 2));
}

TEST(TileCoverGraphTest, OnOneFloorTheLaterLiesOnTheEarlier) {
    TileCoverGraph graph;
    graph.Build({{TileUtils::V2ToId(0, 0), 1}, {TileUtils::V2ToId(1, 0), 1}});
    EXPECT_EQ(graph.AllAbove(0), (std::vector<int>{1}));
    EXPECT_TRUE(graph.AllAbove(1).empty());
    // A lower floor later in the list still lies below.
    graph.Build({{TileUtils::V2ToId(0, 0), 2}, {TileUtils::V2ToId(1, 0), 1}});
    // Index 0 is now on floor 2 and lies on index 1 although it comes first; list order decides
    // between equal floors.
    EXPECT_EQ(graph.AllAbove(1), (std::vector<int>{0}));
}

TEST(TileLayoutAssetTest, ParsesWhatCanBeBuiltAndRefusesTheRest) {
    const std::string ok =
        R"({"blocks":[{"isLook":true,"y":0,"x":0,"floor":1,"card":3},{"isLook":false,"y":51,"x":55,"floor":1,"card":4}],)"
        R"("spacePercent":[],"levels":[{"groupBelong":0,"specialMode":0,"special":[]}]})";
    std::string why;
    auto asset = ParseDataAsset(ok, &why);
    ASSERT_TRUE(asset) << why;
    EXPECT_EQ(asset->CardOf(0), 3);  // without "cards" the blocks' own kinds
    EXPECT_EQ(asset->PosIdOf(1), TileUtils::V2ToId(-5, -1));
    auto withCards = ParseDataAsset(
        R"({"blocks":[{"x":0,"y":0,"floor":1,"card":3}],"levels":[{"cards":[7,9]}]})", &why);
    ASSERT_TRUE(withCards) << why;
    // The level's kind 7 replaces the block's own 3. A surplus kind is accepted here, while one
    // kind for two tiles is refused below.
    EXPECT_EQ(withCards->CardOf(0), 7);
    const struct {
        const char* text;
        const char* reason;
    } refused[] = {
        {"[]", "not a JSON object"},
        {"{\"blocks\":", "not JSON"},
        {R"({"blocks":[],"levels":[]})", "\"levels\" is missing or empty"},
        {R"({"blocks":[{"x":0,"y":0,"floor":1},{"x":2,"y":0,"floor":1}],"levels":[{"cards":[1]}]})", "\"cards\" holds 1 kinds for 2 tiles"},
        {R"({"blocks":[],"spacePercent":[100,100],"levels":[{}]})", "\"spacePercent\" has 2 entries"},
        {R"({"blocks":[{"x":50,"y":0,"floor":1}],"levels":[{}]})", "outside the cell scheme"},
        {R"({"blocks":[{"x":"0","y":0,"floor":1}],"levels":[{}]})", "\"x\" is not an integer"},
        {R"({"blocks":[{"x":0,"y":0,"floor":1,"card":-1}],"levels":[{}]})", "negative card kind"},
    };
    for (const auto& c : refused) {
        std::string reason;
        EXPECT_FALSE(ParseDataAsset(c.text, &reason)) << c.text;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << ": " << reason;
    }
}

TEST(TileLayoutAssetTest, SavedBoardRoundTrip) {
    // Index 7 stands before index 2, so sorting on the way out or in would be noticed. Id 20050 is
    // cell (0, -1), which agrees with the record's y of -1.
    std::vector<CacheBlockData> blocks = {{3, 2, 7, 51, true, 1, false}, {0, 1, 2, 20050, false, -1, true}};
    const std::string text = SerializeCacheBlocks(blocks);
    auto back = ParseCacheBlocks(text);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].index, 7);  // order kept
    EXPECT_EQ((*back)[1].posId, 20050);
    EXPECT_FALSE((*back)[1].isLook);
    EXPECT_TRUE((*back)[1].isPropShow);
    EXPECT_EQ((*back)[1].y, -1);
    // An absent board is written as null, and both null and an empty text read back as no board,
    // not as a board without tiles.
    EXPECT_EQ(SerializeCacheBlocks(std::nullopt), "null");
    EXPECT_FALSE(ParseCacheBlocks("null"));
    EXPECT_FALSE(ParseCacheBlocks(""));
    EXPECT_FALSE(ParseCacheBlocks(R"([{"card":1}])"));  // a record without its cell
}

}  // namespace
}  // namespace lexora

/*
 * Checks how MapData places a built board in its grid, shuffles it, takes over cells from play or
 * from an archive, and how MapSizeConfig turns grid and screen sizes into cell positions. Columns
 * count from the left and rows from the bottom, both starting at 0. The grid size is settled when
 * the map is built and survives a shuffle, while an accepted archive replaces it. A refused
 * archive must leave the map as it was.
 */
#include <gtest/gtest.h>

#include "WordFixtures.h"
#include "support/EngineFixture.h"
#include "word/MapData.h"
#include "word/MapSizeConfig.h"

namespace lexora {
namespace {

using testing::LogCapture;
using testing::MakeRow;

TEST(MapData, CentresTheBuiltBoardInTheGrid) {
    // A 7-letter column and a 3-letter row: 4 columns, 7 rows, on a level 6 wide.
    MapData map(MakeRow({"ABCDEFG", "HIJ"}, 6), "0,0,0,2,0,0-1,0,1,0,0,1&");
    ASSERT_FALSE(map.isBad());
    EXPECT_EQ(map.builder->chessboardWidth, 4);
    EXPECT_EQ(map.builder->chessboardHeight, 7);
    EXPECT_EQ(map.mapColumnCount, 6);
    EXPECT_EQ(map.mapRowCount, 9);
    ASSERT_EQ(map.cellsData.size(), 10u);
    // Columns ascending, rows bottom up, one column to the right.
    EXPECT_EQ(map.cellsData[0], MapCellData(1, 0, u'G', 0, 6));
    // A forward vertical word reads downwards, so A, letter 0, is on the top row 6 and G on row 0.
    // The column is 1 because (6 - 4) / 2 = 1 empty column is left on each side.
    EXPECT_EQ(map.cellsData[6], MapCellData(1, 6, u'A', 0, 0));
    EXPECT_EQ(map.cellsData[7], MapCellData(2, 0, u'H', 1, 0));
    EXPECT_EQ(map.cellsData[9], MapCellData(4, 0, u'J', 1, 2));
    EXPECT_EQ(map.remainAnswers, map.allAnswers());
    EXPECT_EQ(map.OriMapString(), "0,0,0,2,0,0-1,0,1,0,0,1&");
}

// With 7 answers and 3 free ones, the stage is free while more than 4 remain: 5 left means 2
// found, 4 left means 3 found and the line stage begins.
TEST(MapData, GameStepFollowsTheFreeCount) {
    MapData map(MakeRow({"ONE", "TWO", "SIX", "TEN", "EON", "OWE", "NET"}, 8, 3), "");
    map.remainAnswers.resize(5);
    EXPECT_EQ(map.GameStep(), "Free");
    map.remainAnswers.resize(4);
    EXPECT_EQ(map.GameStep(), "Line");
}

TEST(MapData, ShuffleKeepsTheGridSize) {
    MapData map(MakeRow({"PLANET", "PLANT", "LATE", "PANEL", "NEAT"}, 9), "");
    const int rows = map.mapRowCount, cols = map.mapColumnCount;
    // One short answer would fit a much smaller board, which makes a grid recalculated by the
    // shuffle visible.
    map.remainAnswers = {"NEAT"};
    ASSERT_TRUE(map.Shuffle(0));
    EXPECT_EQ(map.mapRowCount, rows);
    EXPECT_EQ(map.mapColumnCount, cols);
    EXPECT_EQ(map.cellsData.size(), 4u);
    for (const auto& c : map.cellsData) EXPECT_FALSE(c.hintFind || c.dailyHintFind || c.cocoon);
}

TEST(MapData, WidthOutsideTheBoardIsClampedAndLogged) {
    LogCapture log;
    MapData wide(MakeRow({"CAT"}, 14), "");
    EXPECT_EQ(wide.mapColumnCount, 10);
    MapData none(MakeRow({"CAT"}, 0), "");
    // The limit is applied to the config the map holds, so code reading it later sees 1 and not 0.
    EXPECT_EQ(none.levelConfig().MaxCols, 1);
    EXPECT_EQ(log.Count("is outside 1 to 10"), 2u);
}

TEST(MapData, UpdateAndRestoreTheCells) {
    MapData map(MakeRow({"CAT", "DOG"}, 6), "1,0,1,0,0,2-0,1,0,2,0,4&");
    MapCellData marked(3, 1, u'Z', 1, 2);
    marked.hintFind = true;
    marked.cocoon = 7;
    // The callback is asked by column and row, and a nullopt leaves the place empty. The six cells
    // of the layout shrink to the two returned, in column order, and the marks on a returned cell
    // are kept.
    map.UpdateMapByCells([&](int c, int r) -> std::optional<MapCellData> {
        if (c == 3 && r == 1) return marked;
        if (c == 0 && r == 0) return MapCellData(0, 0, u'A', 0, 0);
        return std::nullopt;
    });
    ASSERT_EQ(map.cellsData.size(), 2u);
    EXPECT_EQ(map.cellsData[0].letter, u'A');
    EXPECT_EQ(map.cellsData[1], marked);

    // The first two values are rows, then columns. The cell at column 4, row 7 is the far corner
    // of that grid, the last position still accepted.
    MapArchive saved{8, 5, {"DOG"}, {MapCellData(4, 7, u'D', 1, 0)}};
    ASSERT_TRUE(map.ApplyArchieve(saved));
    EXPECT_EQ(map.mapRowCount, 8);
    EXPECT_EQ(map.mapColumnCount, 5);
    EXPECT_EQ(map.remainAnswers, (std::vector<std::string>{"DOG"}));
    EXPECT_EQ(map.allAnswers().size(), 2u);

    LogCapture log;
    // In order: more than 13 rows, more than 10 columns, a column equal to the column count, a
    // negative row, and two cells on one place.
    const MapArchive refused[] = {
        {14, 5, {}, {}},
        {8, 11, {}, {}},
        {8, 5, {}, {MapCellData(5, 0, u'D', 1, 0)}},
        {8, 5, {}, {MapCellData(0, -1, u'D', 1, 0)}},
        {8, 5, {}, {MapCellData(1, 1, u'D', 1, 0), MapCellData(1, 1, u'O', 1, 1)}},
    };
    for (const auto& r : refused) EXPECT_FALSE(map.ApplyArchieve(r));
    EXPECT_EQ(log.Count("MapData.ApplyArchieve"), 5u);
    EXPECT_EQ(map.mapRowCount, 8);
    EXPECT_EQ(map.cellsData.size(), 1u);
}

TEST(MapSizeConfig, CellScaleForScreensAndGrids) {
    struct Case {
        int sw, sh;
        bool banner, notched;
        int cols, rows;
        // The scale is a whole-pixel cell size over the base size, 98 wide or 92 high, taking the
        // tighter side. For 9 rows, 833 / 9 is cut to 92, and 92 / 92 = 1.
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, false, false, 6, 9, 1.0f},
        {1080, 1920, true, false, 6, 9, 0.8804348f},
        {1080, 2340, false, false, 10, 13, 0.71428573f},
        {1080, 1920, false, false, 10, 13, 0.69565219f},   // 833 / 13 = 64, height-bound
        {1080, 1920, false, false, 3, 6, 1.5f},           // 833 / 6 = 138 -> 1.5
        {720, 1280, false, true, 8, 11, 0.67391306f},     // notched: (1920 - 882) / 1.5 = 692 / 11 = 62
        {1440, 1920, false, false, 7, 10, 0.90217394f},   // wider screen: reference width 1440
    };
    for (const auto& c : cases) {
        // ScreenFacts takes notched before banner, the other way round from Case; swapping them
        // would compile without complaint.
        ScreenFacts f{c.sw, c.sh, c.notched, c.banner};
        EXPECT_FLOAT_EQ(MapSizeConfig::GetCellScale(c.cols, c.rows, f), c.scale) << c.sw << "x" << c.sh << " " << c.cols;
    }
}

TEST(MapSizeConfig, PositionsAreCentredOnTheMiddleColumn) {
    MapSizeConfig six(6, 9, ScreenFacts{1080, 1920, false, false});
    EXPECT_FLOAT_EQ(six.CellScale, 1.0f);
    EXPECT_FLOAT_EQ(six.CellWidth, 98.0f);
    EXPECT_FLOAT_EQ(six.CellHeight, 92.0f);
    // Column i lies at (i - 2.5) x 98, so column 0 is at -245 and no column is at 0. With an odd
    // count the middle column is exactly at 0.
    EXPECT_EQ(six.ColumnPosArray, (std::vector<float>{-245, -147, -49, 49, 147, 245}));
    ASSERT_EQ(six.RowPosArray.size(), 9u);
    // Positions are cell centres, so row 0 starts half a cell, 46, above the base line.
    EXPECT_FLOAT_EQ(six.RowPosArray[0], 46.0f);
    EXPECT_FLOAT_EQ(six.RowPosArray[8], 46.0f + 8 * 92.0f);
    MapSizeConfig five(5, 8, ScreenFacts{1080, 1920, false, false});
    EXPECT_FLOAT_EQ(five.ColumnPosArray[2], 0.0f);
}

}  // namespace
}  // namespace lexora

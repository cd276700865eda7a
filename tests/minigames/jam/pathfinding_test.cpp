// The jam path finder: the routes of the fixture grids, and the fast search against the reference
// search node by node on random grids.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "minigames/jam/AStarGrid.h"

namespace lexora::jam {
namespace {

// A grid drawn row by row: '.' a free walkable cell, '#' a walkable cell holding an item (not walkable
// now), ' ' no cell, 'S' the start (an item's own cell).
struct Drawn {
    AStarGrid grid;
    std::vector<std::unique_ptr<TerrainTile>> cells;
    int start = -1;

    explicit Drawn(const std::vector<std::string>& rows) {
        grid.gridSize = static_cast<int>(rows.size());
        grid.ClearWalkableTiles();
        for (int r = 0; r < grid.gridSize; ++r) {
            for (int c = 0; c < grid.gridSize; ++c) {
                const char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
                const int index = r * grid.gridSize + c;
                if (ch == 'S') start = index;
                if (ch == ' ') continue;
                auto cell = std::make_unique<TerrainTile>();
                cell->index = index;
                cell->walkable = ch == '.';
                grid.AddWalkableTile(cell.get());
                cells.push_back(std::move(cell));
            }
        }
    }
    std::optional<std::vector<int>> Fast() { return grid.FindPath(start); }
    std::optional<std::vector<int>> Literal() const { return LiteralFindPath(grid, start); }
};

struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::optional<std::vector<int>> route;
};

TEST(JamPathFinding, FixtureRoutes) {
    const std::vector<Case> cases = {
        {"the exit row gives its own cell", {"...", "...", ".S."}, std::vector<int>{7}},
        {"a boxed-in item gets none", {".#.", "#S#", ".#."}, std::nullopt},
        {"missing neighbours box it in too", {"   ", " S ", "   "}, std::nullopt},
        {"two rows above the exit with the cell below free", {".S.", "...", "..."}, std::vector<int>{1, 4, 7}},
        // Left and right share one estimate; left entered first and is expanded first.
        {"ties go to the earlier entry", {".S.", ".#.", "..."}, std::vector<int>{1, 0, 3, 6}},
        // Column 0's left neighbour is the last cell of the row above.
        {"the wrap at column 0", {"##.", "S#.", "#.."}, std::vector<int>{3, 2, 5, 8}},
        // The last column's right neighbour is the first cell of the next row: here the exit.
        {"the wrap at the last column", {"..#", ".#S", ".##"}, std::vector<int>{5, 6}},
        // Up and left tie; the wrapped cell 3 enters behind the straight way down.
        {"four rows, up and left tied", {"....", ".S#.", ".#..", "...."}, std::vector<int>{5, 4, 8, 12}},
    };
    for (const Case& c : cases) {
        Drawn d(c.rows);
        EXPECT_EQ(d.Fast(), c.route) << c.name;
        EXPECT_EQ(d.Literal(), c.route) << c.name;
    }
}

TEST(JamPathFinding, AClosedCellIsNeverEntered) {
    // Cell 4 is free but was closed: the only way left is round it through the wrap.
    Drawn d({".S.", "#.#", "..."});
    d.grid.GetGridSpot(4)->walkable = false;
    EXPECT_EQ(d.Fast(), std::nullopt);
    d.grid.GetGridSpot(4)->walkable = true;
    EXPECT_EQ(d.Fast(), (std::vector<int>{1, 4, 7}));
}

TEST(JamPathFinding, TheFastSearchEqualsTheReferenceOnRandomGrids) {
    std::mt19937 random(20261227);
    std::vector<int> out;
    int routes = 0;
    for (int n = 0; n < 100000; ++n) {
        const int size = n % 50 == 0 ? 16 : 2 + static_cast<int>(random() % 8);
        AStarGrid grid;
        grid.gridSize = size;
        grid.ClearWalkableTiles();
        std::vector<std::unique_ptr<TerrainTile>> cells;
        for (int i = 0; i < size * size; ++i) {
            if (random() % 100 >= 80) continue;  // 80 % of the cells exist
            auto cell = std::make_unique<TerrainTile>();
            cell->index = i;
            cell->walkable = random() % 100 >= 40;  // 40 % hold an item
            grid.AddWalkableTile(cell.get());
            cells.push_back(std::move(cell));
        }
        const int start = static_cast<int>(random() % static_cast<unsigned>(size * size));
        const auto literal = LiteralFindPath(grid, start);
        const bool found = grid.FindPath(start, out);
        ASSERT_EQ(found, literal.has_value()) << "grid " << n;
        if (found) {
            ASSERT_EQ(out, *literal) << "grid " << n;
            ++routes;
        }
        // The same grid searched again from the same arrays gives the same answer.
        if (n % 7 == 0) {
            ASSERT_EQ(grid.FindPath(start), literal) << "grid " << n << " again";
        }
    }
    EXPECT_GT(routes, 20000);
}

}  // namespace
}  // namespace lexora::jam

// The host page of the 2D board in the running game, through the automation driver: level 1's board
// is built from the shipped level table, and every tile is drawn after the tiles it lies on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/Process.h"
#include "tile/engine2d/TileCoverGraph.h"
#include "tile/engine2d/TileLayoutAsset.h"

using lexora::testing::RunProcess;
using lexora::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// The first board id of the shipped level table's first row, as the page reads it.
int LevelOneBoard() {
    sqlite3* db = nullptr;
    int board = -1;
    if (sqlite3_open_v2((fs::path(LEXORA_BUILD_ASSETS) / "Static.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Chessboard FROM Tile_LevelConfig WHERE Id > 0 ORDER BY rowid LIMIT 1", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const std::string text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            board = std::stoi(text.substr(0, text.find_first_of(",&")));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return board;
}

TEST(TilePageScriptTest, LevelOneBuildsOnTheHostPageInDrawOrder) {
    TempDir dir;
    const std::string root = "UIRoot/PageRoot/UITileGameMain/Board/Root";
    const fs::path picture = dir.Path() / "level1.png";
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", (dir.Path() / "data").string(), "--script", "-"},
                        "frames 400\nopen UITileGameMain 1\nframes 30\ndump UIRoot/PageRoot/UITileGameMain/Top\ndump " +
                            root + "\nscreenshot " + picture.string() + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
    EXPECT_GT(fs::file_size(picture), 0u);

    // The views under the board root in drawing order, named "<cell id>_<floor>_<tile index>".
    std::vector<int> drawn;
    std::string title, level;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto node = nlohmann::json::parse(line);
        const std::string path = node["path"];
        if (path.size() > root.size() + 1 && path.rfind(root + "/", 0) == 0 && path.find('/', root.size() + 1) == std::string::npos) {
            const std::string name = path.substr(root.size() + 1);
            drawn.push_back(std::stoi(name.substr(name.rfind('_') + 1)));
        }
        if (path.size() > 5 && path.substr(path.size() - 5) == "Title") title = node["text"];
        if (path.size() > 9 && path.substr(path.size() - 9) == "Top/Level") level = node["text"];
    }
    const int board = LevelOneBoard();
    ASSERT_GT(board, 0);
    std::ifstream in(fs::path(LEXORA_BUILD_ASSETS) / ("Bundles/TileGameLevelData/" + std::to_string(board) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    auto layout = lexora::ParseDataAsset(text.str());
    ASSERT_TRUE(layout);
    // The level label names the level; the title line, for a missing board, stays empty.
    EXPECT_EQ(level, "Level 1");
    EXPECT_EQ(title, "");
    ASSERT_EQ(drawn.size(), layout->blocks.size());
    std::vector<lexora::TileCoverGraph::Tile> tiles;
    for (size_t i = 0; i < layout->blocks.size(); ++i) tiles.push_back({layout->PosIdOf(i), layout->blocks[i].floor});
    lexora::TileCoverGraph graph;
    graph.Build(tiles);
    std::map<int, size_t> place;
    for (size_t i = 0; i < drawn.size(); ++i) place[drawn[i]] = i;
    int pairs = 0;
    for (int lower = 0; lower < graph.Size(); ++lower) {
        for (int upper : graph.AllAbove(lower)) {
            EXPECT_GT(place[upper], place[lower]) << "tile " << upper << " lies on " << lower;
            ++pairs;
        }
    }
    EXPECT_GT(pairs, 20);
}

}  // namespace

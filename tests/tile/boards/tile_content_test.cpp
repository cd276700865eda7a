// The tile boards of the shipped data: lexora-content tiles writes a layout for every board id of the
// 2D level tables and refuses a layout or a table that breaks a rule; the validator checks the built
// assets the same way.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/EngineFixture.h"
#include "support/Process.h"
#include "tile/engine2d/TileLayoutAsset.h"
#include "tile/engine2d/TileLayoutRules.h"

using lexora::testing::RunProcess;
using lexora::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Runs the content tool as a child process and judges it by its exit code, its error output and
// the files it leaves. The same broken layouts go through both commands: the tiles step, which
// builds layouts from the content folder, and validate, which checks finished assets. One further
// test skips the tool and puts the built layouts through the parser and the rule check directly.
// Tests that change an input do so on a temporary copy, so the source content and the built assets
// stay as they are.
const std::string kTool = std::string(LEXORA_BINARY_DIR) + "/tools/lexora-content";
const fs::path kAssets = LEXORA_BUILD_ASSETS;
const fs::path kContent = fs::path(LEXORA_SOURCE_DIR) / "content";

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so a
// caller for whom that matters has to check.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The refusals, each on a small layout of board 1001 (stored coordinates; 51 is -1).
struct Refusal {
    const char* name;
    // Written as it stands over the file of board 1001.
    const char* layout;
    // A part of the message, searched for in the tool's error output.
    const char* error;
};
// From the second case on, each layout has three tiles of one kind, so the count rule is met and
// another rule has to refuse it. Kind 20 fails because 20 faces allow 0 to 19. In the last case 51
// is stored for -1, so the dark tile sits at (-1, -1) on floor 2 and overlaps the light tile at
// (0, 0) on floor 1.
const Refusal kRefusals[] = {
    {"kind count", R"({"blocks":[{"x":0,"y":0,"floor":1,"card":1},{"x":2,"y":0,"floor":1,"card":1},{"x":4,"y":0,"floor":1,"card":2}],"levels":[{}]})",
     "kind 1 has 2 tiles, not a multiple of 3"},
    {"face count", R"({"blocks":[{"x":0,"y":0,"floor":1,"card":20},{"x":2,"y":0,"floor":1,"card":20},{"x":4,"y":0,"floor":1,"card":20}],"levels":[{}]})",
     "has the kind 20, at or above the face count 20"},
    {"repeated cell", R"({"blocks":[{"x":0,"y":0,"floor":1,"card":1},{"x":0,"y":0,"floor":1,"card":1},{"x":4,"y":0,"floor":1,"card":1}],"levels":[{}]})",
     "share the cell (0, 0) on floor 1"},
    {"same-floor overlap", R"({"blocks":[{"x":0,"y":0,"floor":1,"card":1},{"x":1,"y":1,"floor":1,"card":1},{"x":4,"y":0,"floor":1,"card":1}],"levels":[{}]})",
     "overlap on floor 1"},
    {"dark over light", R"({"blocks":[{"x":0,"y":0,"floor":1,"card":1},{"x":4,"y":0,"floor":1,"card":1},{"isLook":false,"x":51,"y":51,"floor":2,"card":1}],"levels":[{}]})",
     "overlaps light tile 0"},
};

// 21 tiles on one cell: each kind's third tile lies under 14 others, more than the hand holds.
std::string StuckStack() {
    lexora::DataAsset a;
    // Floors 21 down to 15 get the kinds 0 to 6, and floors 14 to 8 and 7 to 1 repeat them. Taken
    // from the top, the first seven tiles are all different and fill the 7 slots before any kind
    // has three; the third tile of kind 0 is down on floor 7.
    for (int f = 21; f >= 1; --f) a.blocks.push_back({true, 0, 0, f, (21 - f) % 7});
    a.levels.emplace_back();
    return lexora::SerializeDataAsset(a);
}

TEST(TileContentTest, TheBuildLaysOutEveryBoardOfTheShippedLevels) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((kAssets / "Static.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Id, Chessboard FROM Tile_LevelConfig WHERE Id > 0", -1, &s, nullptr), SQLITE_OK);
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++rows;
        std::stringstream boards(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        for (std::string board; std::getline(boards, board, ',');) {
            // A list entry may carry more text after an '&', and only what stands before it names
            // the file. Without an '&', find returns npos and substr keeps the whole entry.
            const fs::path file = kAssets / "Bundles/TileGameLevelData" / (board.substr(0, board.find('&')) + ".json");
            ASSERT_TRUE(fs::exists(file)) << file;
            std::string why;
            auto layout = lexora::ParseDataAsset(Read(file), &why);
            // Has to be an ASSERT, since the next line dereferences the layout.
            ASSERT_TRUE(layout) << file << ": " << why;
            EXPECT_TRUE(lexora::CheckTileLayout(*layout, lexora::TileLayoutCheck{}).empty()) << file;
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    // Without a lower bound, a query that returned no rows would pass with nothing checked.
    EXPECT_GE(rows, 30);
}

class TilesStepTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the temporary folder is already there
    // to copy into.
    TilesStepTest() {
        fs::copy(kContent / "tiles", content.Path() / "tiles", fs::copy_options::recursive);
        // The mahjong tables here are the tests' own.
        fs::remove(content.Path() / "tiles/settings-majiang.txt");
    }
    // Runs of one test share the output folder, and nothing here clears it between them.
    lexora::testing::ProcessResult Run() {
        return RunProcess(kTool, {"tiles", "--content", content.Str(), "--out", (out.Path() / "gen").string(), "--assets",
                                  (out.Path() / "assets").string()});
    }
    TempDir content;
    TempDir out;
};

TEST_F(TilesStepTest, WritesTheBoardsOfTheWeeksTableAndOfEveryOther2DTable) {
    auto r = Run();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The level table comes first; the layouts are those of the boards it names.
    const std::string table = Read(out.Path() / "gen/db/Static.db/Tile_LevelConfig.csv");
    // Read gives an empty string for a missing file, so this also proves that the table was
    // written.
    ASSERT_FALSE(table.empty());
    std::set<std::string> named;
    for (const auto& e : fs::directory_iterator(out.Path() / "assets/Bundles/TileGameLevelData")) named.insert(e.path().stem().string());
    EXPECT_NE(r.err.find(std::to_string(named.size()) + " tile boards laid out"), std::string::npos) << r.err;
    // The generated boards of the triple table (all but the hand-laid 1001) are dealt by the deal generator.
    EXPECT_NE(r.err.find(", " + std::to_string(named.size() - 1) + " dealt by the deal generator"), std::string::npos) << r.err;
    for (const std::string& board : named) EXPECT_NE(table.find(board), std::string::npos) << board;
    // Seeded: the same content gives the same layouts.
    const std::string some = *named.begin();
    // Kept in memory because the second run writes to the same path.
    const std::string first = Read(out.Path() / ("assets/Bundles/TileGameLevelData/" + some + ".json"));
    ASSERT_EQ(Run().exitCode, 0);
    EXPECT_EQ(Read(out.Path() / ("assets/Bundles/TileGameLevelData/" + some + ".json")), first);
    // A mahjong table of the content folder adds its boards.
    fs::create_directories(content.Path() / "db/Static.db");
    // In the content folder Static.db is a directory with one CSV per table, unlike the SQLite
    // file of the built assets. The unnamed stream closes at the end of the statement, so the file
    // is complete before the tool starts.
    std::ofstream(content.Path() / "db/Static.db/Tile_LevelConfig_Majiang.csv") << "Id:INTEGER,Chessboard:TEXT\n1,79\n";
    r = Run();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(out.Path() / "assets/Bundles/TileGameLevelData/79.json"));
    EXPECT_TRUE(fs::exists(out.Path() / ("assets/Bundles/TileGameLevelData/" + some + ".json")));
}

TEST_F(TilesStepTest, RefusesEachBrokenLayoutAndTable) {
    std::vector<std::pair<std::string, std::string>> layouts;
    for (const Refusal& r : kRefusals) layouts.push_back({r.layout, r.error});
    layouts.push_back({StuckStack(), "the deal does not clear with 7 slots"});
    const fs::path written = out.Path() / "assets/Bundles/TileGameLevelData";
    // The tool may or may not create the folder before it refuses, so a missing folder and an
    // empty one both count.
    auto nothingWritten = [&] { return !fs::exists(written) || fs::is_empty(written); };
    for (const auto& [layout, error] : layouts) {
        // Each case replaces the layout of the one before, so only one broken layout is present
        // per run.
        std::ofstream(content.Path() / "tiles/boards/fixed/1001.json", std::ios::trunc) << layout;
        auto r = Run();
        EXPECT_EQ(r.exitCode, 1) << error;
        EXPECT_NE(r.err.find("tile board 1001: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(error), std::string::npos) << error << "\n" << r.err;
        EXPECT_TRUE(nothingWritten()) << "no layout of the other boards is written either: " << error;
    }
    // A layout that is no layout: the line names the board and its file, and nothing is written.
    std::ofstream(content.Path() / "tiles/boards/fixed/1001.json", std::ios::trunc) << R"({"blocks":[{"x":0,)";
    {
        auto r = Run();
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("tile board 1001 ("), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("fixed/1001.json) does not parse"), std::string::npos) << r.err;
        // As the output folder is never cleared, this holds for all the runs so far.
        EXPECT_TRUE(nothingWritten());
    }
    // What follows is about the table, so the unreadable layout is taken away first.
    fs::remove(content.Path() / "tiles/boards/fixed/1001.json");
    fs::create_directories(content.Path() / "db/Static.db");
    std::ofstream(content.Path() / "db/Static.db/Tile_LevelConfig_Majiang.csv", std::ios::trunc)
        << "Id:INTEGER,Chessboard:TEXT\n1,90\n3,91\n4,x7\n";
    auto r = Run();
    EXPECT_EQ(r.exitCode, 1);
    // The Ids have to count up with the rows: 1, 3, 4 breaks at the second row. The bad board name
    // is in the third row and is expected from the same run, so the tool must go on after its
    // first finding.
    EXPECT_NE(r.err.find("Tile_LevelConfig_Majiang row 2 has the Id 3, not its position 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("names the board \"x7\", which is not a board id"), std::string::npos) << r.err;
}

// The built assets with the tile layouts and Static.db as copies, the rest linked.
void CopyAssets(const fs::path& to) {
    for (const auto& e : fs::directory_iterator(kAssets)) {
        const std::string name = e.path().filename().string();
        if (name == "Static.db") {
            // A real copy, because a test updates this database and a write through a link would
            // change the built one.
            fs::copy_file(e.path(), to / name);
        } else if (name == "Bundles") {
            // Bundles becomes a real folder with links one level down. Linking it whole would lead
            // writes to TileGameLevelData back into the built assets.
            fs::create_directories(to / name);
            for (const auto& b : fs::directory_iterator(e.path())) {
                if (b.path().filename() == "TileGameLevelData") {
                    fs::copy(b.path(), to / name / "TileGameLevelData", fs::copy_options::recursive);
                } else {
                    fs::create_symlink(b.path(), to / name / b.path().filename());
                }
            }
        } else {
            fs::create_symlink(e.path(), to / name);
        }
    }
}

TEST(TileValidateTest, RefusesEachBrokenBoardOfTheBuiltAssets) {
    std::vector<std::pair<std::string, std::string>> layouts;
    for (const Refusal& r : kRefusals) layouts.push_back({r.layout, r.error});
    layouts.push_back({StuckStack(), "the deal does not clear with 7 slots"});
    layouts.push_back({"{\"blocks\": [", "tile board 1001 does not parse"});
    for (const auto& [layout, error] : layouts) {
        // A fresh copy for each case, so that no finding is left over from the one before.
        TempDir dir;
        CopyAssets(dir.Path());
        std::ofstream(dir.Path() / "Bundles/TileGameLevelData/1001.json", std::ios::trunc) << layout;
        auto r = RunProcess(kTool, {"validate", "--assets", dir.Str()});
        EXPECT_EQ(r.exitCode, 1) << error;
        EXPECT_NE(r.err.find(error), std::string::npos) << error << "\n" << r.err.substr(0, 2000);
    }
    // The last tree has two faults at once, a missing layout file and a wrong Id in the table, and
    // one run must report both.
    TempDir dir;
    CopyAssets(dir.Path());
    fs::remove(dir.Path() / "Bundles/TileGameLevelData/1002.json");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path() / "Static.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE Tile_LevelConfig SET Id = 40 WHERE Id = 3", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the tool opens the same file.
    sqlite3_close(db);
    auto r = RunProcess(kTool, {"validate", "--assets", dir.Str()});
    EXPECT_EQ(r.exitCode, 1);
    // The board's first level comes from the seeded week table.
    const size_t missing = r.err.find("tile board 1002 (level ");
    // Has to stop the test when nothing is found, as substr throws when it starts at npos.
    ASSERT_NE(missing, std::string::npos) << r.err.substr(0, 2000);
    // Cut to the one line about board 1002, so that ") has no layout" cannot be matched in a line
    // about another board. The level number between the two parts is left unchecked.
    const std::string line = r.err.substr(missing, r.err.find('\n', missing) - missing);
    EXPECT_NE(line.find(") has no layout"), std::string::npos) << line;
    EXPECT_NE(r.err.find("Tile_LevelConfig row 3 has the Id 40, not its position 3"), std::string::npos) << r.err.substr(0, 2000);
}

}  // namespace

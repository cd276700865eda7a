// The block puzzle's packaged levels and the checks that guard them: the build's validate-block refuses
// a journey row, starting board or block week level that the game could not play as meant.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LEXORA_BINARY_DIR) + "/tools/lexora-content";
const fs::path kAssets = LEXORA_BUILD_ASSETS;

// The packaged Static.db and starting boards copied into a folder of their own.
void CopyBlockAssets(const fs::path& to) {
    fs::copy_file(kAssets / "Static.db", to / "Static.db");
    fs::create_directories(to / "Bundles" / "Block");
    fs::copy(kAssets / "Bundles" / "Block" / "Levels", to / "Bundles" / "Block" / "Levels", fs::copy_options::recursive);
}

void Sql(const fs::path& db, const std::string& statement) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.string().c_str(), &handle), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statement;
    sqlite3_close(handle);
}

TEST(BlockContentTest, ThePackagedLevelsPassAndEachKindOfFaultIsRefused) {
    {
        TempDir dir;
        CopyBlockAssets(dir.Path());
        auto r = RunProcess(kTool, {"validate-block", "--assets", dir.Str()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
    struct Case {
        std::string board;      // a board file to write ("" none), as "<id>=<text>"
        std::string sql;        // a statement on Static.db
        std::string removed;    // a board file to remove
        std::string expected;   // a fragment of the error
    };
    const Case cases[] = {
        {"1=", "", "", "Tile_LevelConfig_Block 1 (row 1): the tutorial piece placed at its position completes no line"},
        {"2=1-0-0-0-0-1_0-7", "", "", "BlockJourneyLevel 2: the starting board holds a completed line"},
        {"4=1-0-0-0-0-1_0,1&bad", "", "", "BlockJourneyLevel 4: the starting board does not read back whole"},
        {"", "", "3.txt", "BlockJourneyLevel 3: no starting board"},
        {"", "UPDATE BlockJourneyLevel SET targetParams = '40_99-0' WHERE ID = 3", "", "the piece \"99-0\" is not in the catalogue"},
        {"", "UPDATE BlockJourneyLevel SET targetParams = '1-6,7-2_1,2' WHERE ID = 2", "", "\"7-2\" is not a gem 1 to 5"},
        {"", "UPDATE BlockJourneyLevel SET target = 3 WHERE ID = 1", "", "BlockJourneyLevel 1 must exist and be a score level"},
        {"", "UPDATE Tile_LevelConfig_Block SET Chessboard = '3' WHERE Id = 1", "", "the tutorial level's row must be of mode 2"},
        {"", "UPDATE Tile_LevelConfig_Block SET Chessboard = '4,77' WHERE Id = 6", "", "names the journey row \"77\", which does not exist"},
        {"", "UPDATE Tile_LevelConfig_Block SET Id = 40 WHERE Id = 7", "", "Tile_LevelConfig_Block 40: the Id is not the level's position 7"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        CopyBlockAssets(dir.Path());
        const fs::path levels = dir.Path() / "Bundles" / "Block" / "Levels";
        if (!c.board.empty()) {
            const size_t eq = c.board.find('=');
            std::ofstream(levels / (c.board.substr(0, eq) + ".txt"), std::ios::trunc) << c.board.substr(eq + 1);
        }
        if (!c.removed.empty()) fs::remove(levels / c.removed);
        if (!c.sql.empty()) Sql(dir.Path() / "Static.db", c.sql);
        auto r = RunProcess(kTool, {"validate-block", "--assets", dir.Str()});
        EXPECT_EQ(r.exitCode, 1) << c.expected;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace lexora::testing

// lexora on an empty data folder: the archive is created and the packaged databases are copied.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/archive/ArchiveRecords.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using namespace lexora;
using lexora::testing::RunProcess;
using lexora::testing::TempDir;
namespace fs = std::filesystem;

// The game runs as a separate process, so the test learns of its start only through the exit code,
// the error output and the files left in the data folder.
TEST(HeadlessDataTest, FreshDataFolderGetsTheArchiveAndWorkingCopies) {
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "120", "--data-dir", data.string(), "--assets-dir",
                                            LEXORA_BUILD_ASSETS});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Checked apart from the exit code: a run that prints this message and still exits with 0
    // fails here.
    EXPECT_EQ(r.err.find("Database failed to open."), std::string::npos) << r.err;
    ASSERT_TRUE(fs::exists(data / "Dynamic.db"));
    for (const char* copy : {"Lexicon.db", "EndlessLevelConfig.db"}) EXPECT_TRUE(fs::exists(data / copy)) << copy;
    // Either name will do; the test does not fix which of the two is copied.
    EXPECT_TRUE(fs::exists(data / "Static.db") || fs::exists(data / "StaticB.db"));

    // Read-only, so the checks cannot create or alter what they look for. The connection stays
    // open over the second start.
    SQLite3Operate db((data / "Dynamic.db").string(), SQLite3OpenFlags::ReadOnly);
    for (const char* table : {"PlayerData", "PropLocalData", "PlayerPrefsData", "DiscountLocalData", "PlayerPayData", "PlayerLoginData"}) {
        EXPECT_TRUE(db.TableExists(table)) << table;
    }
    auto player = db.SelectTbyId<PlayerData>(Value(0));
    // Stops the test here when the row is missing, since the next line dereferences the result.
    ASSERT_TRUE(player);
    EXPECT_EQ(player->CurrentLevel, 40000);
    auto coins = db.SelectTbyId<PropLocalData>(Value(10010));
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->Count, 200);

    // A second start finds the archive and keeps it.
    auto again = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "30", "--data-dir", data.string(), "--assets-dir",
                                                LEXORA_BUILD_ASSETS});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // Asked again through the connection opened before the second start. A start that granted the
    // first coins once more would show 400.
    EXPECT_EQ(db.SelectTbyId<PropLocalData>(Value(10010))->Count, 200);
}

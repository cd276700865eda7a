// The generator's rule rows as the game reads them: the configuration database's rows when they pass
// the checks, else the packaged rows with one line in the error log.
#include <gtest/gtest.h>

#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "minigames/block/generator/BlockGenerateLogic.h"
#include "support/EngineFixture.h"

namespace lexora::block {
namespace {

// Runs rule loading against a fresh in-memory configuration database. The constructor restarts the
// engine on the built assets, which hold the packaged fallback rows, then creates an empty rule
// table and installs the connection in DataManager, where the loader finds it. A test inserts rows
// through Row(), calls LoadBlockGenerateRules() and checks both the split by mode and the captured
// error log.
class GeneratorRulesLoadTest : public lexora::testing::EngineTest {
protected:
    GeneratorRulesLoadTest() {
        options_.assetsDir = LEXORA_BUILD_ASSETS;
        Restart();
        db = std::make_shared<SQLite3Operate>(":memory:", SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
        db->CreateTable<BlockGenerateLogic>(true);
        DataManager::Instance()->ConfigSQLite3Operate = db;
    }

    // Just id, mode and the heap-up cull text vary; the other columns hold values that pass the
    // checks, so a refusal comes from what the test passes in.
    void Row(int id, int mode, const std::string& cull) {
        ASSERT_TRUE(db->InsertT(BlockGenerateLogic(id, mode, 0, 1000, 0, 5, false, 0.5f, 0.1f, 0.2f, cull, "0", "1&2&3&4&5")));
    }

    std::shared_ptr<SQLite3Operate> db;
    lexora::testing::LogCapture log;
};

TEST_F(GeneratorRulesLoadTest, TheConfigurationsRowsWhenTheyPassTheChecks) {
    Row(7, 0, "3&7");
    Row(8, 1, "0");
    const BlockGenerateRules rules = LoadBlockGenerateRules();
    // Mode 0 rows land in normal and mode 1 rows in combo.
    ASSERT_EQ(rules.normal.size(), 1u);
    EXPECT_EQ(rules.normal[0].ID, 7);
    EXPECT_EQ(rules.normal[0].CullHeapUp(), (std::vector<int32_t>{3, 7}));
    ASSERT_EQ(rules.combo.size(), 1u);
    EXPECT_EQ(rules.combo[0].ID, 8);
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
}

TEST_F(GeneratorRulesLoadTest, APackagedFallbackForAConfigurationThatBreaksTheChecks) {
    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> rows;  // mode, cull text
        const char* reason;
    } cases[] = {
        {"no combo row", {{0, "0"}}, "no row of mode 1"},
        {"a cull entry that is not an integer", {{0, "0"}, {1, "4&x"}}, "cullHeapUp"},
        {"no rows at all", {}, "no row of mode 0"},
    };
    for (const auto& c : cases) {
        // Recreating the table drops the previous case's rows, so ids can restart at 1 and the
        // last case really has no rows.
        db->CreateTable<BlockGenerateLogic>(true);
        int id = 1;
        for (const auto& [mode, cull] : c.rows) Row(id++, mode, cull);
        log.Clear();
        const BlockGenerateRules rules = LoadBlockGenerateRules();
        // The packaged rows: three of mode 0, one of mode 1.
        EXPECT_EQ(rules.normal.size(), 3u) << c.name;
        // No case inserts three rows of mode 0, so sizes 3 and 1 can't come from the database.
        EXPECT_EQ(rules.combo.size(), 1u) << c.name;
        const auto errors = log.Of(engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << c.name << ": " << errors[0];
        EXPECT_NE(errors[0].find("the packaged rows are used"), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace lexora::block

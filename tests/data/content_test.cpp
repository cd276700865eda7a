// The shipped data set: built databases, the MD5 asset, and the validator.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/sqlite/SQLite3Factory.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using lexora::testing::RunProcess;
using lexora::testing::TempDir;
namespace fs = std::filesystem;

namespace {

const std::string kTool = std::string(LEXORA_BINARY_DIR) + "/tools/lexora-content";

void Exec(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

TEST(ContentTest, ShippedDataIsValidAndListedWithItsMd5) {
    auto r = RunProcess(kTool, {"validate", "--assets", LEXORA_BUILD_ASSETS});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(fs::path(LEXORA_BUILD_ASSETS) / "SQLite3Version.json");
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = nlohmann::json::parse(ss.str());
    for (const char* db : {"Static.db", "StaticB.db", "LevelConfig.db", "LevelConfigB.db", "LevelConfigBritish.db",
                           "EndlessLevelConfig.db", "ADConfig.db", "ADConfigB.db", "Iap.db", "Lexicon.db", "IPLocation.db"}) {
        ASSERT_TRUE(j["DBMd5Dic"].contains(db)) << db;
        EXPECT_EQ(j["DBMd5Dic"][db], lexora::SQLite3Factory::FileMd5((fs::path(LEXORA_BUILD_ASSETS) / db).string())) << db;
    }
}

TEST(ContentTest, ValidatorFindsBrokenData) {
    struct Case {
        const char* db;
        const char* sql;
        const char* error;
    };
    const Case cases[] = {
        {"LevelConfig.db", "UPDATE LevelConfig SET Word2 = 'QZXV' WHERE Id = 40003", "the answer QZXV is not in the lexicon"},
        {"LevelConfig.db", "UPDATE LevelConfig SET Word2 = Word1 WHERE Id = 40004", "appears twice"},
        {"LevelConfig.db", "DELETE FROM LevelConfig WHERE Id = 40007", "main levels: expected id 40007"},
        {"LevelConfig.db", "UPDATE LevelConfig SET ChapterId = 9 WHERE Id = 40001", "names chapter 9"},
        {"LevelConfig.db", "UPDATE LevelConfig SET LevelId = 3 WHERE Id = 100001", "LevelId 3 is also level 40002's"},
        {"Static.db", "INSERT INTO UISystemConfig VALUES('UIHomePage','UI/Pages/NoSuchPage',1,1,0,0,'',-1,1,0,'','')",
         "names the template \"UI/Pages/NoSuchPage\", which does not exist"},
        {"Static.db", "UPDATE ChapterConfig SET StartLevelId = 40011 WHERE Id = 2", "starts at 40011"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        for (const auto& e : fs::directory_iterator(LEXORA_BUILD_ASSETS)) {
            if (e.is_regular_file()) fs::copy_file(e.path(), dir.Path() / e.path().filename());
        }
        Exec(dir.Path() / c.db, c.sql);
        auto r = RunProcess(kTool, {"validate", "--assets", dir.Str()});
        EXPECT_EQ(r.exitCode, 1) << c.sql;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.sql << "\n" << r.err;
    }
}

TEST(ContentTest, BuildReportsBadSources) {
    TempDir dir;
    fs::create_directories(dir.Path() / "db" / "X.db");
    std::ofstream(dir.Path() / "db" / "X.db" / "T.csv") << "Id:INTEGER,Name:TEXT\n1,\"quoted, with comma\"\n2,x,extra\n";
    auto r = RunProcess(kTool, {"build", "--content", dir.Str(), "--out", (dir.Path() / "out").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("row 3 has 3 cells"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir.Path() / "out" / "X.db"));
}

}  // namespace

// Working copies of the packaged databases: the opening rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DataTestSupport.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Factory.h"
#include "data/sqlite/SQLite3Version.h"

using namespace lexora;
using lexora::testing::EngineTest;
using lexora::testing::LogCapture;
namespace fs = std::filesystem;

namespace {

// Checks when opening a database replaces the working copy in the data folder with the packaged
// one and when it leaves the copy alone. Package writes a database whose single row names its
// edition, and EditionOf reads that row through the opened copy, so the edition tells which
// package the copy came from. The tests vary what the decision rests on: whether a copy exists,
// whether its MD5 equals the listed one, and whether the running version differs from the one
// recorded in UPlayerPrefs. Recorded versions and working copies outlast the restart in
// SetVersion, which lets a test play an app update.
class OpeningRuleTest : public EngineTest {
protected:
    OpeningRuleTest() {
        fs::create_directories(options_.assetsDir);
        fs::create_directories(options_.dataDir);
        SetVersion("1.2.3");
    }
    // The version is set before the restart so that the engine comes up with it.
    void SetVersion(const std::string& v) {
        options_.version = v;
        Restart();
    }
    fs::path Assets(const std::string& name) { return fs::path(options_.assetsDir) / name; }
    fs::path Working(const std::string& name) { return fs::path(options_.dataDir) / name; }
    // A packaged database holding one row that says which edition it is; the asset lists its MD5.
    void Package(const std::string& name, const std::string& edition, bool listed = true) {
        // Starts from an empty file; otherwise the old row would stay first and EditionOf would go
        // on reporting the former edition.
        fs::remove(Assets(name));
        {
            SQLite3Operate db(Assets(name).string(), SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
            db.CreateTable("Edition", {"Name TEXT"}, true);
            db.Insert("Edition", {Value(edition)});
            // Closed before the MD5 is taken, so the hash covers the finished file.
            db.CloseDb();
        }
        SQLite3Version v;
        // The existing list is loaded first so that entries of other databases survive the
        // rewrite. The stream lives only as long as this if, so the file is closed before it is
        // written again.
        if (auto old = std::ifstream(Assets(SQLite3Version::kAssetFile)); old) {
            std::stringstream ss;
            ss << old.rdbuf();
            if (auto parsed = SQLite3Version::FromJson(ss.str())) v = *parsed;
        }
        // Without listing, no entry is added, but one written earlier for the same name would
        // remain.
        if (listed) v.AddDBMD5(name, SQLite3Factory::FileMd5(Assets(name).string()));
        std::ofstream(Assets(SQLite3Version::kAssetFile)) << v.ToJson();
    }
    std::string EditionOf(const std::shared_ptr<SQLite3Operate>& db) {
        auto rows = db->SelectObject("Name", "Edition", {"rowid"}, {">"}, {Value(0)}, {});
        // A missing or empty result becomes an empty string, which matches no edition and fails
        // the comparison.
        return rows && !rows->empty() ? std::get<std::string>((*rows)[0][0]) : "";
    }
};

TEST_F(OpeningRuleTest, FreshInstallCopiesAndRecordsTheVersion) {
    Package("Static.db", "v1");
    // The key is the file name without its dot, plus the suffix; the version 1.2.3 is stored as
    // the number 123.
    EXPECT_EQ(SQLite3Factory::VersionKey("Static.db"), "Staticdb_VerInt");
    EXPECT_EQ(SQLite3Factory::CurrentVersion(), 123);
    auto db = SQLite3Factory::OpenToRead("Static.db", true);
    ASSERT_TRUE(db->IsOpen());
    EXPECT_EQ(EditionOf(db), "v1");
    EXPECT_EQ(UPlayerPrefs::GetInt("Staticdb_VerInt", 0), 123);
    // The copy is read-only.
    LogCapture log;
    EXPECT_FALSE(db->Insert("Edition", {Value(std::string("x"))}));
}

TEST_F(OpeningRuleTest, UpdateWithEqualMd5CopiesNothingAndRecordsNothing) {
    Package("Static.db", "v1");
    SQLite3Factory::OpenToRead("Static.db", true)->CloseDb();
    SetVersion("1.2.4");
    // The update comes after the first open has made the copy and recorded 123, so only the
    // version differs at the second open.
    auto before = fs::last_write_time(Working("Static.db"));
    auto db = SQLite3Factory::OpenToRead("Static.db", true);
    EXPECT_EQ(EditionOf(db), "v1");
    // The edition would be the same after a needless copy, so the write time is what shows that
    // nothing was copied.
    EXPECT_EQ(fs::last_write_time(Working("Static.db")), before);
    EXPECT_EQ(UPlayerPrefs::GetInt("Staticdb_VerInt", 0), 123);  // still the old version: checked again next time
}

TEST_F(OpeningRuleTest, DifferentMd5IsRefreshedWhateverTheVersion) {
    Package("Static.db", "v1");
    SQLite3Factory::OpenToRead("Static.db", true)->CloseDb();
    // Same version, new package: the copy no longer has the packaged MD5 and is refreshed, with a line.
    Package("Static.db", "v2");
    {
        LogCapture log;
        EXPECT_EQ(EditionOf(SQLite3Factory::OpenToRead("Static.db", true)), "v2");
        EXPECT_EQ(log.Count("the working copy Static.db is damaged or replaced"), 1u);
    }
    // New version, same package: nothing to do.
    SetVersion("1.3.0");
    EXPECT_EQ(EditionOf(SQLite3Factory::OpenToRead("Static.db", true)), "v2");
    EXPECT_EQ(UPlayerPrefs::GetInt("Staticdb_VerInt", 0), 123);
    // An entry missing from the asset cannot be compared: refreshed once per version.
    Package("LevelConfig.db", "l1", false);
    SQLite3Factory::OpenToRead("LevelConfig.db", true)->CloseDb();  // copied: it was missing
    Package("LevelConfig.db", "l2", false);
    // With no listed MD5 only the version can trigger a refresh: the copy made under 1.3.0 stays
    // l1 while that version runs and becomes l2 under 1.3.1.
    EXPECT_EQ(EditionOf(SQLite3Factory::OpenToRead("LevelConfig.db", true)), "l1");
    SetVersion("1.3.1");
    EXPECT_EQ(EditionOf(SQLite3Factory::OpenToRead("LevelConfig.db", true)), "l2");
}

TEST_F(OpeningRuleTest, MissingWorkingCopyIsRestoredWhateverTheVersion) {
    Package("Static.db", "v1");
    SQLite3Factory::OpenToRead("Static.db", true)->CloseDb();
    // The recorded version stays at 123 and equals the running one, so only the absence of the
    // file can cause the copy.
    fs::remove(Working("Static.db"));
    auto db = SQLite3Factory::OpenToRead("Static.db", true);
    ASSERT_TRUE(db->IsOpen());
    EXPECT_EQ(EditionOf(db), "v1");
}

TEST_F(OpeningRuleTest, UncheckedDatabasesAreCopiedOnlyWhenMissing) {
    Package("Lexicon.db", "w1");
    SQLite3Factory::OpenToRead("Lexicon.db", false)->CloseDb();
    Package("Lexicon.db", "w2");
    SetVersion("2.0.0");
    // Both the package and the version have changed, yet the copy stays: with false as the second
    // argument neither is compared.
    EXPECT_EQ(EditionOf(SQLite3Factory::OpenToRead("Lexicon.db", false)), "w1");
}

TEST_F(OpeningRuleTest, UnreadablePackageIsNotRecordedAsDone) {
    LogCapture log;
    auto db = SQLite3Factory::OpenToRead("IPLocation.db", false);
    // Nothing has been packaged yet. The caller still gets an object to ask, one that reports
    // itself closed.
    EXPECT_FALSE(db->IsOpen());
    EXPECT_TRUE(log.Contains("Database failed to open."));
    EXPECT_FALSE(UPlayerPrefs::HasKey("IPLocationdb_VerInt"));
    // Once the package can be read, the next open copies it.
    Package("IPLocation.db", "ip");
    EXPECT_EQ(EditionOf(SQLite3Factory::OpenToRead("IPLocation.db", false)), "ip");
}

TEST_F(OpeningRuleTest, ArchiveIsCreatedInTheDataFolder) {
    // Removes the folder the constructor made, so OpenToWrite has to create it along with the
    // file.
    fs::remove_all(options_.dataDir);
    auto db = SQLite3Factory::OpenToWrite("Dynamic.db");
    ASSERT_TRUE(db->IsOpen());
    EXPECT_TRUE(db->CreateTable("T", {"Id INTEGER"}, false));
    EXPECT_TRUE(fs::exists(Working("Dynamic.db")));
}

}  // namespace

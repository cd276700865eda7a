// The write-ahead log of the player's databases: the mode and its commits that do not flush, the
// checkpoint that empties the log, and the reading of a log left by a killed game, sound, damaged, cut
// by the kill or lost, each checked against what SQLite itself then reads.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/PlayerPrefs.h"
#include "engine/WriteAheadLog.h"
#include "support/EngineOnlyFixture.h"
#include "support/SyncCounter.h"

using engine::WriteAheadLog;
using lexora::testing::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr size_t kHeader = 32;
constexpr size_t kFrame = 24 + 4096;

sqlite3* Open(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    return db;
}

int64_t Number(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int64_t n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return n;
}

void Overwrite(const fs::path& file, size_t at, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A database whose file holds n = 0 and whose log holds eleven commits of one frame each: the log's
// beginning, then n = 1 .. 10; copied while its connection is open: the files as a killed game leaves them.
class KilledLogTest : public ::testing::Test {
protected:
    KilledLogTest() {
        db_ = Open(dir_.Path() / "live.db");
        std::string problem;
        EXPECT_TRUE(WriteAheadLog::Use(db_, &problem)) << problem;
        sqlite3_exec(db_, "CREATE TABLE t(n INTEGER); INSERT INTO t VALUES(0)", nullptr, nullptr, nullptr);
        EXPECT_TRUE(WriteAheadLog::Checkpoint(db_));
        for (int i = 0; i < 10; ++i) sqlite3_exec(db_, "UPDATE t SET n = n + 1", nullptr, nullptr, nullptr);
    }
    ~KilledLogTest() override { sqlite3_close(db_); }

    // The live files copied under a new name, damaged, inspected; and what SQLite reads from them.
    struct Found {
        WriteAheadLog::Report report;
        int64_t n;
    };
    Found Killed(const std::string& name, const std::function<void(const fs::path& db)>& damage) {
        const fs::path db = dir_.Path() / (name + ".db");
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::copy_file(dir_.Path() / (std::string("live.db") + suffix), db.string() + suffix);
        }
        damage(db);
        Found found{WriteAheadLog::Inspect(db.string()), -1};
        sqlite3* reader = Open(db);
        found.n = Number(reader, "SELECT n FROM t");
        sqlite3_close(reader);
        return found;
    }

    TempDir dir_;
    sqlite3* db_ = nullptr;
};

TEST_F(KilledLogTest, TheModeCommitsWithoutAFlushAndTheCheckpointEmptiesTheLog) {
    EXPECT_EQ(Number(db_, "PRAGMA synchronous"), 1);  // NORMAL: the checkpoints flush, the commits do not
    EXPECT_EQ(fs::file_size(dir_.Path() / "live.db-wal"), kHeader + 11 * kFrame);
    // Emptied, and begun again with one frame that changes nothing.
    ASSERT_TRUE(WriteAheadLog::Checkpoint(db_));
    EXPECT_EQ(fs::file_size(dir_.Path() / "live.db-wal"), kHeader + kFrame);
    const WriteAheadLog::Report report = WriteAheadLog::Inspect((dir_.Path() / "live.db").string());
    EXPECT_EQ(report.state, WriteAheadLog::State::Sound);
    EXPECT_EQ(report.commits, 1);
    EXPECT_EQ(Number(db_, "SELECT n FROM t"), 10);
    // Inside a transaction the log cannot be emptied: said, not forced.
    sqlite3_exec(db_, "BEGIN; UPDATE t SET n = 0", nullptr, nullptr, nullptr);
    std::string problem;
    EXPECT_FALSE(WriteAheadLog::Checkpoint(db_, &problem));
    EXPECT_FALSE(problem.empty());
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

TEST_F(KilledLogTest, ALogLeftByAKillIsReadAsSQLiteReadsIt) {
    using State = WriteAheadLog::State;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        State state;
        int commits;
        int64_t n;
    };
    const std::vector<Case> cases = {
        {"sound", [](const fs::path&) {}, State::Sound, 11, 10},
        // Bytes of the sixth frame's page overwritten: SQLite stops before it; later commits are lost.
        {"frame", [](const fs::path& db) { Overwrite(db.string() + "-wal", kHeader + 5 * kFrame + 24 + 100, std::string(64, '\xA5')); },
         State::Damaged, 5, 4},
        // A damaged header: the whole log is passed over.
        {"header", [](const fs::path& db) { Overwrite(db.string() + "-wal", 0, std::string(8, '\x11')); }, State::Damaged, 0, 0},
        {"short", [](const fs::path& db) { fs::resize_file(db.string() + "-wal", 20); }, State::Damaged, 0, 0},
        // The kill cut the last frame as it was written: that commit never happened.
        {"cut", [](const fs::path& db) { fs::resize_file(db.string() + "-wal", kHeader + 10 * kFrame + 24 + 1000); }, State::Sound, 10, 9},
        {"cut-in-place", [](const fs::path& db) { Overwrite(db.string() + "-wal", kHeader + 10 * kFrame + 24 + 1000, std::string(500, '\xA5')); },
         State::Sound, 10, 9},
        // The log lost and its index left: the file stands as at its last checkpoint.
        {"missing", [](const fs::path& db) { fs::remove(db.string() + "-wal"); }, State::Missing, 0, 0},
        {"both-lost",
         [](const fs::path& db) {
             fs::remove(db.string() + "-wal");
             fs::remove(db.string() + "-shm");
         },
         State::None, 0, 0},
        // The index is rebuilt from the log by the first connection: nothing is lost.
        {"index", [](const fs::path& db) { Overwrite(db.string() + "-shm", 0, std::string(4096, '\x5A')); }, State::Sound, 11, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Found found = Killed(c.name, c.damage);
        EXPECT_EQ(found.report.state, c.state) << found.report.problem;
        EXPECT_EQ(found.report.commits, c.commits);
        EXPECT_EQ(found.n, c.n);
        EXPECT_EQ(c.state == State::Damaged || c.state == State::Missing, !found.report.problem.empty());
    }
}

// A preference save commits without a flush, however often; the checkpoint flushes, and the commits
// after it still do not (the new log's header was flushed by the checkpoint).
TEST(WriteAheadLogSyncTest, CommitsWaitForNoDiskAndTheCheckpointDoes) {
    lexora::testing::SyncCounter counter;
    TempDir dir;
    engine::PlayerPrefsStore prefs((dir.Path() / "prefs.db").string());
    auto save = [&] {
        for (int i = 0; i < 50; ++i) {
            prefs.SetInt("n", i);
            prefs.SetString("text" + std::to_string(i % 7), std::string(3000, static_cast<char>('a' + i % 26)));
            ASSERT_TRUE(prefs.Save());
        }
    };
    const int opened = lexora::testing::SyncCounter::Syncs();
    save();
    EXPECT_EQ(lexora::testing::SyncCounter::Syncs(), opened);
    ASSERT_TRUE(prefs.Checkpoint());
    const int checkpointed = lexora::testing::SyncCounter::Syncs();
    EXPECT_GT(checkpointed, opened);
    save();
    EXPECT_EQ(lexora::testing::SyncCounter::Syncs(), checkpointed);
}

}  // namespace

/*
 * Runs an SQLite database with one main connection, which carries the writes, and a pool of
 * query-only ones for reads. Writers share the transaction begun by Open; in Finish one member
 * commits it and one syncs the log, and the others wait until the work is durable or the group
 * holds an error. A read holds a Lease, which takes a reader, begins a transaction on it and
 * points the thread at it. Prepare and Exec find their connection through Connection, so the same
 * code serves both.
 */
#include "server/Database.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace lexora::server {

namespace {

// Run at each opening. IF NOT EXISTS leaves existing tables as they are, so a column changed here
// does not reach a database that already has the table.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
-- Installations by the SHA-256 of their secret; each owns one cloud user.
CREATE TABLE IF NOT EXISTS installations (secret_hash TEXT PRIMARY KEY, device_id TEXT NOT NULL,
    uid TEXT NOT NULL UNIQUE, registered INTEGER NOT NULL);
-- Sign-in tokens by their SHA-256: kind 0 a custom token (used once), 1 an id token; expires in ms since 1970.
CREATE TABLE IF NOT EXISTS tokens (token_hash TEXT PRIMARY KEY, kind INTEGER NOT NULL, uid TEXT NOT NULL,
    expires INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_by_uid ON tokens (uid);
-- Social accounts ("provider|account") and the cloud user each is bound to; the providers of each user.
CREATE TABLE IF NOT EXISTS social_accounts (account TEXT PRIMARY KEY, uid TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS providers (uid TEXT NOT NULL, provider TEXT NOT NULL, PRIMARY KEY (uid, provider));
CREATE TABLE IF NOT EXISTS deleted_users (id INTEGER PRIMARY KEY, uid TEXT NOT NULL, at INTEGER NOT NULL);
-- The game server's accounts: game ids by device user id, and the players' role info.
CREATE TABLE IF NOT EXISTS game_ids (client_id TEXT PRIMARY KEY, game_id INTEGER NOT NULL UNIQUE,
    cloud_uid TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players (uuid TEXT PRIMARY KEY, profile TEXT NOT NULL, updated INTEGER NOT NULL) WITHOUT ROWID;
-- Published files served under /files/.
CREATE TABLE IF NOT EXISTS files (name TEXT PRIMARY KEY, bytes BLOB NOT NULL) WITHOUT ROWID;
)";

}  // namespace

thread_local const Database* Database::working_ = nullptr;
thread_local Database::Reader* Database::reading_ = nullptr;

Statement::~Statement() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Statement& Statement::Bind(int index, std::string_view text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
}

void Statement::Run() {
    while (Step()) {
    }
}

std::string Statement::Text(int column) const {
    // The blob is fetched before its size because SQLite may convert the value first, and the size
    // counts the converted bytes. NULL and an empty value both give "" here; IsNull tells them
    // apart.
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, 5000);
    try {
        Exec("PRAGMA journal_mode = WAL");
        // SQLite syncs at checkpoints; the commits' own syncs are done by the group that made them (Finish),
        // before any reply that reports them goes out.
        Exec("PRAGMA synchronous = NORMAL");
        Exec("PRAGMA foreign_keys = ON");
        // The log is folded back regularly and does not keep the size of its largest run.
        Exec("PRAGMA wal_autocheckpoint = " + std::to_string(kCheckpointPages));
        Exec("PRAGMA journal_size_limit = " + std::to_string(kLogSizeLimit));
        Exec(kSchema);
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
    // A database in memory has no file name, and a second connection would not see its data.
    readable_ = !Path().empty();
}

Database::Reader* Database::TakeReader() {
    std::unique_lock lock(readersMutex_);
    for (;;) {
        for (auto& reader : readers_) {
            if (!reader->busy) {
                reader->busy = true;
                return reader.get();
            }
        }
        if (static_cast<int>(readers_.size()) < kReaders) break;
        // The search starts over after a wait: another thread may have taken the freed reader, or
        // a dropped one may have left room for a new one.
        readerFree_.wait(lock);
    }
    auto reader = std::make_unique<Reader>();
    reader->busy = true;
    Reader* taken = reader.get();
    readers_.push_back(std::move(reader));
    lock.unlock();
    // Opened outside the lock; the reader is marked taken meanwhile.
    const std::string path = Path();
    if (sqlite3_open_v2(path.c_str(), &taken->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_exec(taken->db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string why = taken->db ? sqlite3_errmsg(taken->db) : "out of memory";
        sqlite3_close(taken->db);
        taken->db = nullptr;
        GiveBack(taken);
        throw std::runtime_error("database: cannot open a reader: " + why);
    }
    sqlite3_busy_timeout(taken->db, 5000);
    return taken;
}

void Database::GiveBack(Reader* reader) {
    {
        std::lock_guard lock(readersMutex_);
        if (!reader->db) {
            // One that could not be opened is dropped, so that the next read tries again.
            for (auto it = readers_.begin(); it != readers_.end(); ++it) {
                if (it->get() == reader) {
                    readers_.erase(it);
                    break;
                }
            }
        } else {
            reader->busy = false;
        }
    }
    readerFree_.notify_one();
}

Database::Lease::Lease(Database& db) : db_(db), reader_(db.TakeReader()), previous_(working_), previousReader_(reading_) {
    working_ = &db_;
    reading_ = reader_;
    try {
        db_.Exec("BEGIN");
    } catch (...) {
        working_ = previous_;
        reading_ = previousReader_;
        db_.GiveBack(reader_);
        throw;
    }
}

Database::Lease::~Lease() {
    // The read's statements have been reset as their uses ended; nothing is left to commit.
    if (sqlite3_exec(reader_->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // A transaction left open would make the next BEGIN on this reader fail.
        sqlite3_exec(reader_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    working_ = previous_;
    reading_ = previousReader_;
    db_.GiveBack(reader_);
}

// Both tests are needed: a call on another Database during a read must go to that one's own
// connection, not to this thread's reader.
sqlite3* Database::Connection() const { return reading_ && working_ == this ? reading_->db : db_; }

std::vector<std::string> Database::Statements() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const auto& [sql, stmt] : statements_) texts.push_back(sql);
    std::lock_guard readers(readersMutex_);
    for (const auto& reader : readers_) {
        if (reader->busy) continue;  // in use: its list may be growing
        for (const auto& [sql, stmt] : reader->statements) {
            if (!statements_.count(sql)) texts.push_back(sql);
        }
    }
    return texts;
}

// Statements go before their connection, since sqlite3_close refuses one that still has some. An
// open group is committed and synced while the main connection still exists.
Database::~Database() {
    for (auto& reader : readers_) {
        for (auto& [sql, stmt] : reader->statements) sqlite3_finalize(stmt);
        sqlite3_close(reader->db);
    }
    if (group_) {
        Commit();
        SyncLog();
    }
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

// Each connection keeps one compiled statement per text until the database closes, so values
// belong in Bind: every new text adds an entry. Preparing a text again resets the shared
// statement, so it must not happen while an earlier Statement of that text is still being stepped.
Statement Database::Prepare(const std::string& sql) {
    sqlite3* db = Connection();
    std::map<std::string, sqlite3_stmt*>& statements = db == db_ ? statements_ : reading_->statements;
    auto it = statements.find(sql);
    if (it == statements.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db) + " in " + sql);
        }
        it = statements.emplace(sql, stmt).first;
    }
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return Statement(db, it->second);
}

std::shared_ptr<Database::Group> Database::Open() {
    if (!group_) {
        // IMMEDIATE takes SQLite's write lock at once, so a conflict shows here, before a write
        // has been done. If it throws, group_ stays empty and the next caller tries again.
        Exec("BEGIN IMMEDIATE");
        group_ = std::make_shared<Group>();
    }
    return group_;
}

// The lock is held on entry and on return. Example: A finishes while arriving_ is 1 and waits; B
// finishes with arriving_ at 0, commits for both and, still holding the lock, goes on to sync; A
// wakes, finds syncing set and waits for durable. A group that reaches kMaxGroup commits without
// waiting for arrivals.
void Database::Finish(std::unique_lock<std::mutex>& lock, Group& group) {
    ++group.members;
    if (!group.committed) {
        // The last writer in commits for the group.
        if (group.members < kMaxGroup && arriving_ > 0) {
            done_.wait(lock, [&] { return group.committed; });
        } else {
            Commit();
        }
    }
    if (group.error) return;
    if (group.syncing) {
        done_.wait(lock, [&] { return group.durable; });
        return;
    }
    group.syncing = true;
    // Unlocked during the slow sync, so that other writers can open and fill the next group
    // meanwhile.
    lock.unlock();
    const bool synced = SyncLog();
    lock.lock();
    if (!synced) group.error = std::make_exception_ptr(std::runtime_error("database: the log could not be synced"));
    // Set after a failed sync too, or the waiting members would never go on; error is stored
    // first, under the same lock, so they find it.
    group.durable = true;
    done_.notify_all();
}

void Database::Commit() {
    // Detached before COMMIT, so that the next Open starts a new transaction even when this commit
    // fails.
    std::shared_ptr<Group> group = std::move(group_);
    group_.reset();
    try {
        Exec("COMMIT");
    } catch (...) {
        group->error = std::current_exception();
        try {
            // A failed COMMIT can leave the transaction open. If SQLite has already rolled it
            // back, ROLLBACK itself fails, and that error is dropped in favour of the first.
            Exec("ROLLBACK");
        } catch (...) {
        }
    }
    group->committed = true;
    done_.notify_all();
}

bool Database::SyncLog() {
    const std::string path = Path();
    if (path.empty()) return true;
    const int fd = open((path + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
    // No log: everything is in the file, which SQLite syncs when it folds the log back.
    if (fd < 0) return errno == ENOENT;
    const bool synced = fdatasync(fd) == 0;
    close(fd);
    return synced;
}

// SQLite gives the full path, so the readers and SyncLog reach the same file even when a relative
// path was passed in; empty for a database without a file.
std::string Database::Path() const {
    const char* file = sqlite3_db_filename(db_, "main");
    return file ? file : "";
}

// Runs every statement in the text, as kSchema needs, and caches none. SQLite allocates the error
// text, so it is copied and then freed.
void Database::Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(Connection(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("database: " + why);
    }
}

}  // namespace lexora::server

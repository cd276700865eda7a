// The server's state: one SQLite file (or ":memory:"), opened with write-ahead logging, so that a
// transaction that has returned survives the process being killed. One connection, shared by
// every request under a lock; statements are prepared once and kept.
//
// Writes commit in groups: a transaction's work runs inside the connection's open transaction (under a
// savepoint of its own, so that a failure undoes only its own changes); the last writer of the group, the
// one that finds nobody else waiting to write, commits the whole group with one COMMIT. The COMMIT only
// writes the log; one of the group's writers then syncs the log to disk outside the lock, while the next
// group runs its work, and every writer of the group returns only once that sync is done. (SQLite syncs
// the log itself before each checkpoint and the file after it, so a checkpoint never loses a commit.)
//
// Reads of a file go through connections of their own (a few, each used by one read at a time), outside
// the writers' lock: each sees the state of the last commit, so a slow read holds no writer back. A
// database in memory has the one connection: there a read takes the lock and first commits the open
// group, so that it never sees a change that may still be undone.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lexora::server {

class Database;

// A prepared statement, bound and stepped by its user; reset when its use ends (when it goes out of
// scope), so that no statement left on a row keeps a read open on an old snapshot.
class Statement {
public:
    Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, int64_t value);
    Statement& BindBlob(int index, std::string_view bytes);
    // True while there is a row.
    bool Step();
    // Runs it to the end.
    void Run();
    std::string Text(int column) const;
    int64_t Int(int column) const;
    bool IsNull(int column) const;

private:
    friend class Database;
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

class Database {
public:
    // The most writers one COMMIT carries.
    static constexpr int kMaxGroup = 256;
    // The write-ahead log is folded back into the file every this many pages, and cut back to this many
    // bytes once it has been.
    static constexpr int kCheckpointPages = 1000;
    static constexpr int64_t kLogSizeLimit = 4 * 1024 * 1024;

    // Opens (and creates) the file and its tables; throws std::runtime_error when it cannot.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs the work in one transaction under the lock: on disk when it returns, undone when it throws
    // (the exception goes on). A transaction inside another's work is part of it.
    template <class F>
    auto Transaction(F&& work) {
        using Result = decltype(work());
        if (working_ == this) {
            if (reading_) throw std::logic_error("database: a write inside a read");
            return work();
        }
        ++arriving_;
        std::unique_lock lock(mutex_);
        --arriving_;
        std::shared_ptr<Group> group;
        std::exception_ptr failed;
        std::optional<std::conditional_t<std::is_void_v<Result>, int, Result>> result;
        try {
            group = Open();
            Exec("SAVEPOINT work");
            try {
                Working inside(this);
                if constexpr (std::is_void_v<Result>) {
                    work();
                    result = 0;
                } else {
                    result.emplace(work());
                }
            } catch (...) {
                failed = std::current_exception();
                Exec("ROLLBACK TO work");
            }
            Exec("RELEASE work");
        } catch (...) {
            if (!failed) failed = std::current_exception();
        }
        if (group) Finish(lock, *group);
        if (failed) std::rethrow_exception(failed);
        if (group && group->error) std::rethrow_exception(group->error);
        if constexpr (!std::is_void_v<Result>) return std::move(*result);
    }
    // Reads in one read transaction of a reader's connection; for a database in memory, under the lock
    // (after the open group has committed). Inside a transaction or read, part of it.
    template <class F>
    auto Read(F&& work) {
        if (working_ == this) return work();
        if (!readable_) {
            std::unique_lock lock(mutex_);
            if (group_) Commit();
            Working inside(this);
            return work();
        }
        Lease lease(*this);
        return work();
    }

    // The statement for the text, prepared at its first use (call inside Transaction or Read).
    Statement Prepare(const std::string& sql);
    void Exec(const std::string& sql);
    // The texts of the statements prepared so far (for tools and tests that look at their query plans).
    std::vector<std::string> Statements();
    // The file's path ("" for a database in memory).
    std::string Path() const;

    // At most this many reads run at once (each on its own connection).
    static constexpr int kReaders = 8;

private:
    // A connection of its own for reads, with its prepared statements.
    struct Reader {
        sqlite3* db = nullptr;
        std::map<std::string, sqlite3_stmt*> statements;
        bool busy = false;
    };
    // A reader taken for one read: its read transaction begun, ended and the reader given back when it goes.
    class Lease {
    public:
        explicit Lease(Database& db);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

    private:
        Database& db_;
        Reader* reader_;
        const Database* previous_;
        Reader* previousReader_;
    };
    Reader* TakeReader();
    void GiveBack(Reader* reader);
    // The calling thread's connection: its reader's in a read, else the writers'.
    sqlite3* Connection() const;
    struct Group {
        int members = 0;
        bool committed = false;
        bool syncing = false;
        bool durable = false;
        std::exception_ptr error;
    };
    // A member's end of its group: committed by it or by a later member, then synced to disk by the first
    // member to see it committed (under the lock, which the sync lets go of).
    void Finish(std::unique_lock<std::mutex>& lock, Group& group);
    // Syncs the write-ahead log's file to disk; false when it cannot.
    bool SyncLog();
    // Marks this thread as inside the database's work while it lives.
    struct Working {
        explicit Working(const Database* db) : previous(working_), previousReader(reading_) {
            working_ = db;
            reading_ = nullptr;
        }
        ~Working() {
            working_ = previous;
            reading_ = previousReader;
        }
        const Database* previous;
        Reader* previousReader;
    };
    // The open group, begun when none is (under the lock).
    std::shared_ptr<Group> Open();
    // Commits the open group and wakes its writers (under the lock); the log is not yet synced.
    void Commit();

    static thread_local const Database* working_;
    static thread_local Reader* reading_;
    sqlite3* db_ = nullptr;
    bool readable_ = false;  // reads have connections of their own (a file)
    std::mutex readersMutex_;
    std::condition_variable readerFree_;
    std::vector<std::unique_ptr<Reader>> readers_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::atomic<int> arriving_{0};
    std::shared_ptr<Group> group_;
    std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace lexora::server

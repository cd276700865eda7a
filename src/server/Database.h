// The server's state: one SQLite file (or ":memory:"), opened with write-ahead logging and full syncs, so
// that a transaction that has committed survives the process being killed. One connection, shared by
// every request under a lock; statements are prepared once and kept.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lexora::server {

class Database;

// A prepared statement, bound and stepped by its user; reset when it is taken again.
class Statement {
public:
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
    // Opens (and creates) the file and its tables; throws std::runtime_error when it cannot.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs the work in one transaction under the lock: committed when it returns, rolled back when it
    // throws (the exception goes on).
    template <class F>
    auto Transaction(F&& work) {
        std::lock_guard lock(mutex_);
        Exec("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                Exec("COMMIT");
            } else {
                auto result = work();
                Exec("COMMIT");
                return result;
            }
        } catch (...) {
            Exec("ROLLBACK");
            throw;
        }
    }
    // Reads under the lock, without a transaction of their own.
    template <class F>
    auto Read(F&& work) {
        std::lock_guard lock(mutex_);
        return work();
    }

    // The statement for the text, prepared at its first use (call inside Transaction or Read).
    Statement Prepare(const std::string& sql);
    void Exec(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
    std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace lexora::server

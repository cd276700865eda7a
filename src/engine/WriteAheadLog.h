// SQLite's write-ahead log for the player's own databases (the preferences and the archive).
//
// A database in this mode commits by appending to "<file>-wal" without a flush to disk: a committed
// transaction survives a killed process, and only a power loss may roll back the last commits. The
// log is copied into the database file (a checkpoint, which flushes to disk) only when asked: when the
// game goes to the background, at the archive's backup and when the database closes at quit. Nothing
// else waits for the disk, so a commit never stalls a frame. "<file>-shm" is the log's index, which
// SQLite rebuilds when the first connection opens the database.
#pragma once

#include <sqlite3.h>

#include <string>

namespace engine {

class WriteAheadLog {
public:
    static std::string LogPath(const std::string& database) { return database + "-wal"; }
    static std::string IndexPath(const std::string& database) { return database + "-shm"; }

    // Puts the open connection in write-ahead-log mode with commits that do not flush, and turns off
    // SQLite's own checkpoints (they would flush inside a commit). False with SQLite's message in
    // *problem when the mode cannot be set. The log is begun at once: SQLite flushes the header of a
    // new log at its first commit, so that commit is made here (a write that changes nothing).
    static bool Use(sqlite3* db, std::string* problem);
    // Copies the whole log into the database file, flushes it, empties the log and begins the new one
    // (as Use). False with the reason when it could not (a transaction open on the connection).
    static bool Checkpoint(sqlite3* db, std::string* problem = nullptr);

    // What the log beside a database file holds, read before the database is opened.
    enum class State {
        None,     // no log, or an empty one
        Sound,    // a log that SQLite will read whole
        Damaged,  // commits stand in the log after a break: SQLite keeps those before it only
        Missing,  // the database is in this mode and its index stands without the log it indexed
    };
    struct Report {
        State state = State::None;
        std::string problem;  // what is wrong, for the log
        int commits = 0;      // commits SQLite will take from the log
    };
    static Report Inspect(const std::string& database);
};

}  // namespace engine

// The player archive's health and its backup.
//
// The archive runs in write-ahead-log mode (engine/WriteAheadLog.h): its commits go to "<archive>-wal"
// without waiting for the disk, and its file takes them in at the backup, in the background and at quit.
//
// Opening first moves aside a folder or another entry that is no file in the place of the log, the index
// or a journal, then reads the log: a damaged log is copied aside and said (SQLite keeps the commits
// before the damage), a missing one is said. Then it checks the archive as the log leaves it (PRAGMA
// quick_check and the player row). A sound archive is used as it is. An archive that is unreadable, that
// holds no player data, or that is no file at all (a folder, a link to nothing, a pipe: never opened) is
// moved aside with its log and index (never deleted; a file of 0 bytes holds nothing and is simply
// replaced, its companion files moved aside) and the backup is restored in its place, with one line
// saying so and how old the backup is. Only when there is no usable backup does a new player start,
// which is said as well. A log left without its archive never meets a new one. These lines reach the
// terminal too (engine/DebugTerminal.h).
//
// The backup "<archive>.bak" is written, after the archive's file took in its log, with SQLite's online
// backup into a temporary file that is turned into a plain file (no log of its own), checked, flushed
// and renamed over the old backup, so it is always one whole, sound archive: a copy that fails the check
// (an archive damaged while the game ran) leaves the previous backup in place. A folder in the backup's
// place is moved aside first.
#pragma once

#include <memory>
#include <string>

#include "data/sqlite/SQLite3Operate.h"

namespace lexora {

class ArchiveBackup {
public:
    enum class State {
        Missing,      // no file
        Empty,        // a file without tables (0 bytes, or a first run cut off)
        NoPlayerRow,  // the player table without its row
        Unreadable,   // cannot be opened or checked, fails the check, or has tables but no player table
        Good,
    };
    struct Report {
        State state = State::Missing;
        std::string problem;  // what is wrong, for the log (escaped)
    };

    static std::string BackupPath(const std::string& archivePath) { return archivePath + ".bak"; }

    // Checks an open connection (logs nothing).
    static Report Inspect(SQLite3Operate& db);
    // Opens the file read-only and checks it.
    static Report InspectFile(const std::string& path);
    // Opens the archive read-write, ready for use (see above). Throws std::runtime_error when no archive
    // can be opened or a damaged one cannot be moved out of the way.
    static std::shared_ptr<SQLite3Operate> Open(const std::string& archivePath);
    // Writes the backup of the open archive; false (logged) on failure, the old backup then stays. Not
    // inside a transaction (its changes are not committed yet).
    static bool Write(SQLite3Operate& db, const std::string& backupPath);
};

}  // namespace lexora

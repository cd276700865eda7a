// The player archive's health and its backup.
//
// Opening checks the archive (PRAGMA quick_check and the player row). A sound archive is used as it is.
// An archive that is unreadable, or that holds no player data, is moved aside (never deleted; a file of
// 0 bytes holds nothing and is simply replaced) and the backup is restored in its place, with one line
// saying so and how old the backup is. Only when there is no usable backup does a new player start,
// which is logged as well.
//
// The backup "<archive>.bak" is written with SQLite's online backup into a temporary file that is
// checked, flushed and renamed over the old backup, so it is always one whole, sound archive: a copy
// that fails the check (an archive damaged while the game ran) leaves the previous backup in place.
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
    // Writes the backup of the open archive; false (logged) on failure, the old backup then stays.
    static bool Write(SQLite3Operate& db, const std::string& backupPath);
};

}  // namespace lexora

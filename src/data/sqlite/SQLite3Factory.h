// Where database files live, and the working copies of the packaged databases.
//
// A packaged database ships in the assets folder and is used from a working copy of the same name in
// the data folder. Opening rule (OpenToRead by name): the working copy needs a refresh when it is
// missing, or, with the check on, when the "SQLite3Version" asset cannot be loaded or the copy's MD5
// differs from the packaged one. A missing copy is always restored; a differing copy is refreshed once
// per app version. The version (the app's version text without dots, as an integer) is recorded under
// "<file name without dots>_VerInt" only after a copy was written, so a failed copy is tried again at the
// next start.
#pragma once

#include <memory>
#include <string>

#include "data/sqlite/SQLite3Operate.h"

namespace lexora {

class SQLite3Factory {
public:
    static std::shared_ptr<SQLite3Operate> OpenToRead(const std::string& dbName, bool needCheck);
    // Opens the file at the full path read-only: no copy, no check.
    static std::shared_ptr<SQLite3Operate> OpenToReadPath(const std::string& dbPath);
    // Opens (creating when missing) the file of that name in the data folder, read-write.
    static std::shared_ptr<SQLite3Operate> OpenToWrite(const std::string& dbName);
    static std::shared_ptr<SQLite3Operate> OpenToWriteSpecialFile(const std::string& dbPath);

    // "Static.db" -> "Staticdb_VerInt".
    static std::string VersionKey(const std::string& dbName);
    // The application's version text without dots as an integer; 0 when it does not parse.
    static int CurrentVersion();
    static std::string WorkingCopyPath(const std::string& dbName);
    static std::string PackagedPath(const std::string& dbName);
    // 32 lower-case hexadecimal digits; "" when the file does not exist.
    static std::string FileMd5(const std::string& path);
};

}  // namespace lexora

// Where database files live, and the working copies of the packaged databases.
//
// A packaged database ships in the assets folder and is used from a working copy of the same name in
// the data folder. Opening rule (OpenToRead by name): a missing working copy is always restored. With the
// check on, an existing copy is replaced by the packaged one whenever its MD5 differs from the packaged
// MD5 of the "SQLite3Version" asset, whatever the app version (a damaged or planted copy never stays);
// when the asset has no MD5 for the file, the copy is refreshed once per app version. A copy that the
// check could not judge and that cannot be read as a database is replaced as well. Each replacement of
// an existing copy is logged. The version (the app's version text without dots, as an integer) is
// recorded under "<file name without dots>_VerInt" only after a copy was written, so a failed copy is
// tried again at the next start.
//
// The MD5 of a working copy is kept with the file's size, times and inode under
// "<file name without dots>_Md5Stat", so an unchanged file is not read again at every start.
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
    // The working copy's MD5, from the kept record when the file is unchanged since, else computed
    // (and kept); "" when the file cannot be read.
    static std::string WorkingCopyMd5(const std::string& dbName);

private:
    // Writes the packaged file over the working copy and records the version; false (logged) when the
    // package cannot be read or the copy cannot be written.
    static bool CopyPackaged(const std::string& dbName);
};

}  // namespace lexora

/*
 * Resolves database names to files and hands out connections to them. For reading, the working
 * copy is compared with the expected MD5, replaced from the package when it does not match, and
 * opened read-only, with the packaged file as the last resort. The class holds no state of its
 * own: the recorded version and the stamped digest of a copy live in the player preferences and
 * carry over to the next start. Opening for writing skips these checks and only makes sure that
 * the folder is there.
 */
#include "data/sqlite/SQLite3Factory.h"

#include <filesystem>

#include "app/helpers/FileUtils.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Version.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/DebugTerminal.h"
#include "engine/FileRead.h"
#include "engine/Md5.h"
#include "engine/Number.h"

namespace lexora {

std::string SQLite3Factory::FileMd5(const std::string& path) {
    if (!FileUtils::Exists(path)) return "";
    auto digest = engine::Md5::OfFile(path);
    // A file that exists but gives no digest is answered like a missing one, with "", so callers
    // test for an empty result before they keep or compare it.
    return digest ? engine::Md5::ToHex(*digest) : "";
}

std::string SQLite3Factory::VersionKey(const std::string& dbName) {
    std::string key;
    for (char c : dbName) {
        if (c != '.') key += c;
    }
    return key + "_VerInt";
}

int SQLite3Factory::CurrentVersion() {
    std::string digits;
    // Version "2.14.3" leaves the digits "2143" and gives the number 2143.
    for (char c : engine::Application::Version()) {
        if (c != '.') digits += c;
    }
    int32_t v = 0;
    return engine::Number::TryParseInt32(digits, v) ? v : 0;
}

std::string SQLite3Factory::WorkingCopyPath(const std::string& dbName) {
    return engine::Application::PersistentDataPath() + "/" + dbName;
}

std::string SQLite3Factory::PackagedPath(const std::string& dbName) { return engine::Application::AssetsPath() + "/" + dbName; }

namespace {

// "<name without dots>_Md5Stat".
std::string DigestKey(const std::string& dbName) {
    // Built from VersionKey so that both keys strip dots the same way: "Static.db" gives
    // "Staticdb_VerInt", the seven characters of the suffix are cut, and "Staticdb_Md5Stat"
    // results. A changed suffix in VersionKey has to be changed here too.
    std::string key = SQLite3Factory::VersionKey(dbName);
    return key.substr(0, key.size() - std::string("_VerInt").size()) + "_Md5Stat";
}

}  // namespace

std::string SQLite3Factory::WorkingCopyMd5(const std::string& dbName) {
    const std::string path = WorkingCopyPath(dbName);
    const std::string stamp = engine::AtomicFile::Stamp(path);
    if (stamp.empty()) return "";
    const std::string key = DigestKey(dbName);
    const std::string kept = UPlayerPrefs::GetString(key, "");
    // A record reads "<stamp>=<md5>", and 33 is the "=" plus 32 hexadecimal digits. With a stamp
    // of 40 characters the record must be 73 long. The length is tested first, which keeps the
    // index of the "=" inside the text.
    if (kept.size() == stamp.size() + 33 && kept.compare(0, stamp.size(), stamp) == 0 && kept[stamp.size()] == '=') {
        return kept.substr(stamp.size() + 1);
    }
    const std::string md5 = FileMd5(path);
    // A failed digest is not kept, so the next call tries the file again.
    if (!md5.empty()) UPlayerPrefs::SetString(key, stamp + "=" + md5);
    return md5;
}

bool SQLite3Factory::CopyPackaged(const std::string& dbName) {
    auto bytes = FileUtils::LoadByteFileByPath(PackagedPath(dbName));
    if (!bytes) {
        engine::Debug::LogError("SQLite3Factory: the packaged database " + dbName + " cannot be read");
        return false;
    }
    const std::string working = WorkingCopyPath(dbName);
    if (!FileUtils::CreateFile(working, *bytes)) return false;
    UPlayerPrefs::SetInt(VersionKey(dbName), CurrentVersion());
    // The stamp has to be taken after the write, since it describes the new file. The digest comes
    // from the bytes already in memory, so the next WorkingCopyMd5 finds a matching record and
    // need not read the copy.
    const std::string stamp = engine::AtomicFile::Stamp(working);
    if (!stamp.empty()) UPlayerPrefs::SetString(DigestKey(dbName), stamp + "=" + engine::Md5::Hex(std::span<const uint8_t>(*bytes)));
    return true;
}

std::shared_ptr<SQLite3Operate> SQLite3Factory::OpenToRead(const std::string& dbName, bool needCheck) {
    const int recorded = UPlayerPrefs::GetInt(VersionKey(dbName), 0);
    const int current = CurrentVersion();
    const std::string working = WorkingCopyPath(dbName);

    // Why an existing working copy is replaced; "" when it is kept.
    std::string damage;
    // This runs before the Exists test below: once the entry is moved away, the path is free and
    // counts as missing. If the move fails, the damage text is still set and the copy is attempted
    // all the same.
    if (const std::string odd = engine::OddEntry(working); !odd.empty()) {
        // A folder or another entry in the copy's place is kept aside; the packaged copy takes its place.
        const std::string aside = FileUtils::DamagedName(working);
        std::error_code ec;
        std::filesystem::rename(working, aside, ec);
        damage = "it is " + odd + (ec ? ", and moving it aside failed: " + ec.message()
                                      : ", moved to " + std::filesystem::path(aside).filename().string());
    }
    bool refresh = !FileUtils::Exists(working);
    if (!refresh && needCheck) {
        auto version = SQLite3Version::Load();
        const std::string expected = version ? version->GetMD5byName(dbName) : "";
        if (!expected.empty()) {
            // An unreadable copy yields "", which differs from the non-empty expected value, so it
            // is replaced as well.
            if (WorkingCopyMd5(dbName) != expected) damage = "its MD5 differs from the packaged one";
        } else {
            // Nothing to compare with: refreshed once per app version.
            refresh = recorded != current;
        }
    }
    bool copied = false;
    if (refresh || !damage.empty()) copied = CopyPackaged(dbName);
    auto db = std::make_shared<SQLite3Operate>(working, SQLite3OpenFlags::ReadOnly);
    std::string problem;
    // SQLite opens a file without reading it, so IsOpen says nothing about the content; only the
    // probe does. A copy written a moment ago, or already judged damaged, is not probed.
    if (damage.empty() && !copied && db->IsOpen() && !db->Probe(&problem)) {
        // A copy the MD5 could not judge, and not a database.
        damage = "it cannot be read: " + problem;
        // The connection is dropped first, so that it does not hold the file while the file is
        // replaced.
        db.reset();
        copied = CopyPackaged(dbName);
        db = std::make_shared<SQLite3Operate>(working, SQLite3OpenFlags::ReadOnly);
    }
    if (!damage.empty()) {
        engine::LogErrorOnTerminal("SQLite3Factory: the working copy " + dbName + " is damaged or replaced (" +
                                   engine::Debug::Escape(damage) + "); " +
                                   (copied ? "the packaged copy was restored" : "the packaged copy could not be restored"));
    }
    if (!db->IsOpen() && FileUtils::Exists(PackagedPath(dbName))) {
        // No working copy can be had (a data folder that cannot be written): the packaged database is read.
        engine::LogErrorOnTerminal("SQLite3Factory: the working copy " + dbName +
                                   " cannot be opened; the packaged database is read instead");
        db = std::make_shared<SQLite3Operate>(PackagedPath(dbName), SQLite3OpenFlags::ReadOnly);
    }
    // The pointer is not null even when nothing could be opened; callers have to ask IsOpen.
    return db;
}

std::shared_ptr<SQLite3Operate> SQLite3Factory::OpenToReadPath(const std::string& dbPath) {
    return std::make_shared<SQLite3Operate>(dbPath, SQLite3OpenFlags::ReadOnly);
}

std::shared_ptr<SQLite3Operate> SQLite3Factory::OpenToWrite(const std::string& dbName) {
    return OpenToWriteSpecialFile(engine::Application::PersistentDataPath() + "/" + dbName);
}

std::shared_ptr<SQLite3Operate> SQLite3Factory::OpenToWriteSpecialFile(const std::string& dbPath) {
    auto slash = dbPath.find_last_of('/');
    // SQLite creates a missing file but not its folder. A path without a slash, or directly under
    // the root such as "/a.db", has no folder to create.
    if (slash != std::string::npos && slash > 0) FileUtils::CreateDirectory(dbPath.substr(0, slash));
    return std::make_shared<SQLite3Operate>(dbPath, SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
}

}  // namespace lexora

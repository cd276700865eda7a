#include "data/archive/ArchiveBackup.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "app/core/Log.h"
#include "app/helpers/FileUtils.h"
#include "data/sqlite/SQLite3Factory.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/DebugTerminal.h"
#include "engine/FileRead.h"
#include "engine/WriteAheadLog.h"

namespace lexora {

namespace fs = std::filesystem;

namespace {

// SQLite's companion files of a database.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

// What became of a damaged archive, its log or its backup: a line of the log the terminal shows too.
void Notice(const std::string& line) { engine::LogErrorOnTerminal(line); }

uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// How long ago the file was written, in words.
std::string AgeOf(const std::string& path) {
    std::error_code ec;
    auto written = fs::last_write_time(path, ec);
    if (ec) return "of unknown age";
    auto minutes = std::chrono::duration_cast<std::chrono::minutes>(fs::file_time_type::clock::now() - written).count();
    if (minutes < 1) return "written under a minute ago";
    if (minutes < 120) return "written " + std::to_string(minutes) + " minutes ago";
    if (minutes < 48 * 60) return "written " + std::to_string(minutes / 60) + " hours ago";
    return "written " + std::to_string(minutes / (24 * 60)) + " days ago";
}

// Moves the companion files of the archive beside the name the archive was (or would be) moved to: a
// log left beside a replaced file would be played into it.
void MoveCompanions(const std::string& path, const std::string& aside) {
    std::error_code ec;
    for (const char* companion : kCompanions) {
        if (fs::exists(path + companion, ec)) fs::rename(path + companion, aside + companion, ec);
    }
}

// Moves the archive and its companion files to "<archive>.damaged-<UTC time>"; the new name, or a throw.
std::string MoveAside(const std::string& path) {
    const std::string aside = FileUtils::DamagedName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        throw std::runtime_error("the damaged archive " + NameOf(path) + " could not be moved aside: " + ec.message());
    }
    MoveCompanions(path, aside);
    return aside;
}

// Before a file takes the archive's place where it was missing or empty: its leftover companions go.
void ClearCompanions(const std::string& path) {
    std::error_code ec;
    bool any = false;
    for (const char* companion : kCompanions) any |= fs::exists(path + companion, ec);
    if (!any) return;
    const std::string aside = FileUtils::DamagedName(path);
    MoveCompanions(path, aside);
    Notice("DataManager: the log files of the archive " + NameOf(path) + " stood without its data; they were moved to " +
           engine::Debug::Escape(NameOf(aside)) + "-*");
}

// A folder or another entry in the place of a companion file would keep SQLite from opening the sound
// archive, or from writing it: it is moved beside the name the archive would be moved to.
void SetAsideOddCompanions(const std::string& path) {
    for (const char* companion : kCompanions) {
        const std::string odd = engine::OddEntry(path + companion);
        if (odd.empty()) continue;
        const std::string aside = FileUtils::DamagedName(path) + companion;
        std::error_code ec;
        fs::rename(path + companion, aside, ec);
        if (ec) {
            throw std::runtime_error("the file " + NameOf(path + companion) + " of the archive is " + odd +
                                     " and could not be moved aside: " + ec.message());
        }
        Notice("DataManager: the file " + NameOf(path + companion) + " of the archive " + NameOf(path) + " is " + odd +
               "; it was moved to " + engine::Debug::Escape(NameOf(aside)));
    }
}

// The archive's log as found before the archive opens: a damaged one is copied aside (SQLite keeps
// the commits before the damage), a missing one is said.
void CheckLog(const std::string& path) {
    const engine::WriteAheadLog::Report log = engine::WriteAheadLog::Inspect(path);
    if (log.state == engine::WriteAheadLog::State::Missing) {
        Notice("DataManager: the log " + NameOf(engine::WriteAheadLog::LogPath(path)) + " of the archive " + NameOf(path) +
               " is missing; the archive stands as it was at its last checkpoint");
    } else if (log.state == engine::WriteAheadLog::State::Damaged) {
        const std::string copy = FileUtils::DamagedName(path) + "-wal";
        std::error_code ec;
        fs::copy_file(engine::WriteAheadLog::LogPath(path), copy, ec);
        Notice("DataManager: the log " + NameOf(engine::WriteAheadLog::LogPath(path)) + " of the archive " + NameOf(path) +
               " is damaged (" + log.problem + "); the archive keeps the " + std::to_string(log.commits) +
               " commits before the damage" + (ec ? "" : "; the log was copied to " + engine::Debug::Escape(NameOf(copy))));
    }
}

std::string Describe(const ArchiveBackup::Report& r) {
    switch (r.state) {
        case ArchiveBackup::State::Missing: return "is missing";
        case ArchiveBackup::State::Empty: return "holds no player data";
        case ArchiveBackup::State::NoPlayerRow: return "has no player row";
        case ArchiveBackup::State::Unreadable: return "is unreadable (" + r.problem + ")";
        case ArchiveBackup::State::Good: return "is sound";
    }
    return "";
}

std::shared_ptr<SQLite3Operate> OpenReadWrite(const std::string& path) {
    auto db = SQLite3Factory::OpenToWriteSpecialFile(path);
    if (!db->IsOpen()) throw std::runtime_error("the archive " + NameOf(path) + " cannot be opened");
    return db;
}

// The archive as the game uses it: commits that do not wait for the disk.
std::shared_ptr<SQLite3Operate> Ready(std::shared_ptr<SQLite3Operate> db) {
    db->UseWriteAheadLog();
    return db;
}

}  // namespace

ArchiveBackup::Report ArchiveBackup::Inspect(SQLite3Operate& db) {
    if (!db.IsOpen()) return {State::Unreadable, "it cannot be opened"};
    std::string problem;
    if (!db.QuickCheck(&problem)) return {State::Unreadable, problem};
    std::vector<std::string> tables;
    if (!db.QuietRows("SELECT name FROM sqlite_master WHERE type = 'table'", &tables, &problem)) {
        return {State::Unreadable, problem};
    }
    if (tables.empty()) return {State::Empty, ""};
    std::vector<std::string> rows;
    if (!db.QuietRows("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'PlayerData'", &rows, &problem)) {
        return {State::Unreadable, problem};
    }
    if (rows.empty()) return {State::Unreadable, "it has tables but no PlayerData table"};
    rows.clear();
    if (!db.QuietRows("SELECT Id FROM PlayerData WHERE Id = 0", &rows, &problem)) return {State::Unreadable, problem};
    return {rows.empty() ? State::NoPlayerRow : State::Good, ""};
}

ArchiveBackup::Report ArchiveBackup::InspectFile(const std::string& path) {
    if (const std::string odd = engine::OddEntry(path); !odd.empty()) return {State::Unreadable, "it is " + odd};
    if (!FileUtils::Exists(path)) return {State::Missing, ""};
    if (SizeOf(path) == 0) return {State::Empty, ""};
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string problem = raw ? engine::Debug::Escape(sqlite3_errmsg(raw)) : "it cannot be opened";
        sqlite3_close(raw);
        return {State::Unreadable, problem};
    }
    sqlite3_close(raw);
    SQLite3Operate db(path, SQLite3OpenFlags::ReadOnly);
    Report r = Inspect(db);
    db.CloseDb();
    return r;
}

std::shared_ptr<SQLite3Operate> ArchiveBackup::Open(const std::string& path) {
    const std::string name = NameOf(path);
    // A folder or another entry in the archive's place is never opened: it is moved aside like an
    // unreadable archive.
    const std::string odd = engine::OddEntry(path);
    const bool exists = FileUtils::Exists(path);
    std::shared_ptr<SQLite3Operate> db;
    Report report;
    if (!odd.empty()) report = {State::Unreadable, "it is " + odd};
    SetAsideOddCompanions(path);
    if (exists) {
        CheckLog(path);
        db = OpenReadWrite(path);
        report = Inspect(*db);
        if (report.state == State::Good) return Ready(db);
    }
    const std::string backup = BackupPath(path);
    const Report saved = InspectFile(backup);
    const std::string backupState = saved.state == State::Missing ? "there is no backup" : "the backup " + Describe(saved);

    if (saved.state == State::Good) {
        db.reset();
        std::string aside;
        if (!odd.empty() || (exists && SizeOf(path) > 0)) {
            aside = MoveAside(path);
        } else {
            ClearCompanions(path);
        }
        auto bytes = FileUtils::LoadByteFileByPath(backup);
        if (bytes && FileUtils::CreateFile(path, *bytes)) {
            auto restored = OpenReadWrite(path);
            if (Inspect(*restored).state == State::Good) {
                Notice("DataManager: the archive " + name + " " + Describe(report) +
                       (aside.empty() ? "" : "; it was moved to " + engine::Debug::Escape(NameOf(aside))) +
                       "; the backup " + AgeOf(backup) + " was restored");
                return Ready(restored);
            }
        }
        // The copy did not take: a new player, as without a backup.
        if (FileUtils::Exists(path)) {
            db = OpenReadWrite(path);
            report = Inspect(*db);
        } else {
            report = {State::Missing, ""};
        }
    }

    switch (report.state) {
        case State::Missing:
            if (saved.state == State::Missing) {
                engine::Debug::Log("DataManager: there is no archive yet; a new player starts");
            } else {
                Notice("DataManager: the archive " + name + " is missing and " + backupState + "; a new player starts");
            }
            ClearCompanions(path);
            return Ready(OpenReadWrite(path));
        case State::Empty:
            Notice("DataManager: the archive " + name + " holds no player data and " + backupState + "; a new player starts");
            return Ready(db ? db : OpenReadWrite(path));
        case State::NoPlayerRow:
            Notice("DataManager: the archive " + name + " has no player row and " + backupState + "; a new one is made");
            return Ready(db);
        case State::Unreadable: {
            db.reset();
            const std::string aside = MoveAside(path);
            Notice("DataManager: the archive " + name + " " + Describe(report) + " and " + backupState +
                   "; it was moved to " + engine::Debug::Escape(NameOf(aside)) + " and a new player starts");
            return Ready(OpenReadWrite(path));
        }
        case State::Good:
            break;
    }
    return Ready(db);
}

bool ArchiveBackup::Write(SQLite3Operate& db, const std::string& backupPath) {
    if (!db.IsOpen()) return false;
    if (db.InTransaction()) {
        Log::Error("DataManager: the archive backup " + NameOf(backupPath) + " is not written inside a transaction");
        return false;
    }
    // The archive's file first takes in its log, so that a lost log never leaves it older than its backup.
    db.Checkpoint();
    const std::string temp = engine::AtomicFile::TempPathFor(backupPath);
    std::error_code ec;
    fs::remove(temp, ec);
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // The file is renamed into place only when whole: it needs no journal of its own.
        sqlite3_exec(dest, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", db.Handle(), "main");
        if (!backup) {
            rc = sqlite3_errcode(dest);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    if (rc == SQLITE_OK) {
        // The copied header names the archive's log mode: the backup becomes a plain file that opens
        // without companion files (read-only too).
        sqlite3_stmt* mode = nullptr;
        rc = sqlite3_prepare_v2(dest, "PRAGMA journal_mode=DELETE", -1, &mode, nullptr);
        if (rc == SQLITE_OK && sqlite3_step(mode) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(mode, 0);
            if (!text || std::string(reinterpret_cast<const char*>(text)) != "delete") rc = SQLITE_ERROR;
        } else if (rc == SQLITE_OK) {
            rc = sqlite3_errcode(dest);
        }
        sqlite3_finalize(mode);
    }
    std::string problem = rc == SQLITE_OK ? "" : (dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc));
    if (sqlite3_close(dest) != SQLITE_OK && problem.empty()) problem = "the copy could not be closed";
    if (problem.empty() && !engine::AtomicFile::SyncFile(temp)) problem = "the copy could not be flushed to disk";
    if (problem.empty()) {
        // An archive damaged or emptied while the game ran must not replace a good backup.
        const Report copy = InspectFile(temp);
        if (copy.state != State::Good) problem = "the archive " + Describe(copy);
    }
    if (const std::string odd = engine::OddEntry(backupPath); problem.empty() && !odd.empty()) {
        // A folder in the backup's place would refuse every backup: it is moved aside first.
        try {
            const std::string aside = MoveAside(backupPath);
            Notice("DataManager: the archive backup " + NameOf(backupPath) + " is " + odd + "; it was moved to " +
                   engine::Debug::Escape(NameOf(aside)));
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    if (problem.empty() && !engine::AtomicFile::CommitTemp(temp, backupPath, &problem)) {
        problem = "the copy could not be renamed into place: " + problem;
    }
    if (!problem.empty()) {
        fs::remove(temp, ec);
        Log::Error("DataManager: the archive backup " + NameOf(backupPath) + " could not be written (" +
                   engine::Debug::Escape(problem) + "); the previous backup stays");
        return false;
    }
    return true;
}

}  // namespace lexora

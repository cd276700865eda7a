#include "data/archive/InstallIdentity.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "app/core/ClassState.h"
#include "data/archive/ArchiveBackup.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3.h"
#include "engine/DebugTerminal.h"
#include "engine/FileRead.h"
#include "engine/Number.h"
#include "engine/WriteAheadLog.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

constexpr const char* kOffsetKey = "LocalTimeOffsetHoursToUTC";

// The texts of the identity keys and the offset in the archive file's key-value table; none when the
// file cannot be read (nothing is logged: the archive's own check reports it later).
// "file:" address of the path that opens it as a file no one writes: nothing beside it is read or made.
std::string ImmutableAddress(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

std::optional<std::map<std::string, std::string>> ReadKeys(const std::string& path) {
    // A folder or a pipe in the file's place is not opened (a pipe would hold the start up).
    if (!engine::OddEntry(path).empty()) return std::nullopt;
    sqlite3* db = nullptr;
    // Without a log the file holds everything; read so, a read-only connection leaves no empty log and
    // index behind (which would hide a lost log from the archive's check).
    const bool logged = std::filesystem::exists(engine::WriteAheadLog::LogPath(path));
    const int opened = logged ? sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)
                              : sqlite3_open_v2(ImmutableAddress(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (opened != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    std::optional<std::map<std::string, std::string>> found;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT PrefsKey, TextValue FROM PlayerPrefsData", -1, &raw, nullptr) == SQLITE_OK) {
        Statement stmt(raw);
        std::map<std::string, std::string> rows;
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            auto text = [&](int i) {
                const unsigned char* t = sqlite3_column_text(stmt.get(), i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            std::string key = text(0);
            if (key == kOffsetKey || std::find(InstallIdentity::Keys().begin(), InstallIdentity::Keys().end(), key) !=
                                         InstallIdentity::Keys().end()) {
                rows[key] = text(1);
            }
        }
        if (rc == SQLITE_DONE) found = std::move(rows);
    }
    sqlite3_close(db);
    return found;
}

// "HH:MM" of local time minus UTC (both parts negative when behind), as the archive writes it.
std::optional<engine::TimeSpan> ParseOffset(const std::string& text) {
    const size_t colon = text.find(':');
    int32_t hours = 0, minutes = 0;
    if (colon == std::string::npos || !engine::Number::TryParseInt32(text.substr(0, colon), hours) ||
        !engine::Number::TryParseInt32(text.substr(colon + 1), minutes) || hours < -18 || hours > 18 || minutes < -59 ||
        minutes > 59) {
        return std::nullopt;
    }
    return engine::TimeSpan::FromMinutes(hours * 60 + minutes);
}

}  // namespace

const std::vector<std::string>& InstallIdentity::Keys() {
    static const std::vector<std::string> keys = {"InstallApkTimeNew", "InstallAppLocalTick",
                                                  platform::NativeBridge::kDeviceIdKey};
    return keys;
}

void InstallIdentity::RestoreFromArchive() {
    installOffset_.reset();
    const std::string archive = DataManager::ArchivePath();
    std::optional<std::map<std::string, std::string>> rows;
    std::string source;
    for (const std::string& file : {archive, ArchiveBackup::BackupPath(archive)}) {
        rows = ReadKeys(file);
        if (rows && !rows->empty()) {
            source = file == archive ? "the archive" : "the archive's backup";
            break;
        }
    }
    if (!rows || rows->empty()) return;
    if (auto it = rows->find(kOffsetKey); it != rows->end()) installOffset_ = ParseOffset(it->second);
    std::string restored;
    for (const std::string& key : Keys()) {
        auto it = rows->find(key);
        if (it == rows->end() || it->second.empty() || !UPlayerPrefs::GetString(key, "").empty()) continue;
        UPlayerPrefs::SetString(key, it->second);
        restored += (restored.empty() ? "" : ", ") + key;
    }
    if (!restored.empty()) {
        engine::LogErrorOnTerminal("InstallIdentity: the preferences had lost " + restored + "; they were restored from " + source);
    }
}

void InstallIdentity::SaveToArchive(DataManager& data) {
    for (const std::string& key : Keys()) {
        const std::string value = UPlayerPrefs::GetString(key, "");
        if (!value.empty() && data.GetString(key, "") != value) data.SetString(key, value);
    }
}

namespace {
// Read from the archive at each start, so a restart forgets it.
const bool kOffsetListed = (Registrations::AddPlayReset(&InstallIdentity::ForgetOffset),
                            WatchStateBy("InstallIdentity::installOffset_", [] { return !InstallIdentity::InstallOffset(); }), true);
}  // namespace

}  // namespace lexora

/*
 * Keeps typed key-value preferences in memory and writes the changed ones to an SQLite table.
 * Opening reads the table into values_, judging every entry by the type rules of ReadValue, and
 * may then merge in an older JSON file. Setters change values_ and mark the key; a save writes
 * only the marked keys, in one transaction, and drops the marks once it has committed. When the
 * database cannot be used, db_ stays null and the same calls go on working in memory. The static
 * functions at the end forward to the store of the current engine.
 */
#include "engine/PlayerPrefs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/DebugTerminal.h"
#include "engine/Engine.h"
#include "engine/FileRead.h"
#include "engine/WriteAheadLog.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The "version" that a JSON preferences file must carry; ReadPrefsJson refuses a file with another
// one.
constexpr int kFormatVersion = 1;
// PRAGMA user_version of a database whose previous-version file, if any, has been taken over.
constexpr int kTakenOver = 1;

// One stored value as it was found, whatever the file: what the type rules below judge.
struct RawValue {
    // Unsigned comes only from JSON, whose numbers can pass the int64 range; a whole number from
    // SQLite is always Integer. Null is also what a default-built value means, so the readers
    // below leave it untouched for a missing value.
    enum class Kind { Null, Integer, Unsigned, Real, Text, Other } kind = Kind::Null;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    double real = 0;
    std::string text;  // the text, or how an Other value reads
};

std::string Shown(const RawValue& v) {
    switch (v.kind) {
        case RawValue::Kind::Null: return "null";
        case RawValue::Kind::Integer: return std::to_string(v.integer);
        case RawValue::Kind::Unsigned: return std::to_string(v.unsignedInteger);
        case RawValue::Kind::Real: return json(v.real).dump();
        case RawValue::Kind::Text: return json(v.text).dump();
        case RawValue::Kind::Other: return v.text;
    }
    return "";
}

// The value of one stored entry of the type ("i", "f" or "s"), or the reason it cannot be taken as
// it stands.
std::variant<PrefsValue, std::string> ReadValue(const std::string& type, const RawValue& v) {
    using Kind = RawValue::Kind;
    // The type letter decides which kinds are accepted, and no text is ever turned into a number.
    // An "i" entry needs a whole number, so 5.0, which arrives as Real, is refused.
    if (type == "i") {
        if (v.kind != Kind::Integer && v.kind != Kind::Unsigned) return std::string("an int entry without a whole number");
        // A number outside 32 bits would be cut silently by the conversion.
        if (v.kind == Kind::Unsigned ? v.unsignedInteger > uint64_t(INT32_MAX) : (v.integer < INT32_MIN || v.integer > INT32_MAX)) {
            return "the int " + Shown(v) + " is outside 32 bits";
        }
        // The range check above makes both casts exact: 2147483647 passes, while 3000000000 was
        // refused there. The unsigned case has its own comparison because a number past the int64
        // range would turn negative if it were converted first.
        return PrefsValue(static_cast<int32_t>(v.kind == Kind::Unsigned ? int64_t(v.unsignedInteger) : v.integer));
    }
    // Whole numbers are accepted too, since a float such as 3 may have been written without a
    // fraction. The result is rounded to float precision: 16777217 becomes 16777216.
    if (type == "f") {
        double d = 0;
        switch (v.kind) {
            case Kind::Integer: d = static_cast<double>(v.integer); break;
            case Kind::Unsigned: d = static_cast<double>(v.unsignedInteger); break;
            case Kind::Real: d = v.real; break;
            default: return "a float entry holding " + Shown(v);
        }
        // Checked before the cast, as converting a double beyond the float range is undefined in
        // C++. 1e39, for example, is finite as a double but ends up among the skipped entries.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return "the float " + Shown(v) + " is out of range";
        return PrefsValue(static_cast<float>(d));
    }
    if (type == "s") {
        if (v.kind != Kind::Text) return std::string("a string entry without a text");
        return PrefsValue(v.text);
    }
    return "the unknown type \"" + type + "\"";
}

// Sorts one entry into read.values or, with the reason, into read.skipped, so a bad entry never
// stops the reading of the others.
void Take(PrefsRead& read, const std::string& key, const std::string& type, const RawValue& raw) {
    auto value = ReadValue(type, raw);
    if (auto* v = std::get_if<PrefsValue>(&value)) {
        read.values[key] = std::move(*v);
    } else {
        read.skipped.emplace_back(key, std::get<std::string>(value));
    }
}

RawValue FromJson(const json& v) {
    RawValue raw;
    if (v.is_null()) return raw;
    // Must come before the integer test: the JSON library answers true to is_number_integer() for
    // unsigned numbers as well. It parses 5 as unsigned and -5 as signed.
    if (v.is_number_unsigned()) {
        raw.kind = RawValue::Kind::Unsigned;
        raw.unsignedInteger = v.get<uint64_t>();
    } else if (v.is_number_integer()) {
        raw.kind = RawValue::Kind::Integer;
        raw.integer = v.get<int64_t>();
    } else if (v.is_number()) {
        raw.kind = RawValue::Kind::Real;
        raw.real = v.get<double>();
    } else if (v.is_string()) {
        raw.kind = RawValue::Kind::Text;
        raw.text = v.get<std::string>();
    } else {
        raw.kind = RawValue::Kind::Other;
        raw.text = v.dump();
    }
    return raw;
}

RawValue FromColumn(sqlite3_stmt* stmt, int i) {
    RawValue raw;
    // The stored type is asked for before any value is fetched, because fetching a column as
    // another type may convert it and leave the type undefined. NULL falls to the default branch
    // and keeps Kind::Null.
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            raw.kind = RawValue::Kind::Integer;
            raw.integer = sqlite3_column_int64(stmt, i);
            break;
        case SQLITE_FLOAT:
            raw.kind = RawValue::Kind::Real;
            raw.real = sqlite3_column_double(stmt, i);
            break;
        case SQLITE_TEXT: {
            raw.kind = RawValue::Kind::Text;
            const unsigned char* t = sqlite3_column_text(stmt, i);
            // The length comes from SQLite rather than from a terminator, so a text with a zero
            // byte inside is kept whole. sqlite3_column_bytes is called after sqlite3_column_text,
            // so that it counts the bytes of that same UTF-8 form.
            raw.text.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
            break;
        }
        case SQLITE_BLOB:
            raw.kind = RawValue::Kind::Other;
            raw.text = "a blob";
            break;
        default:
            break;
    }
    return raw;
}

std::string ColumnText(sqlite3_stmt* stmt, int i) {
    const unsigned char* t = sqlite3_column_text(stmt, i);
    // SQLite returns a null pointer for a NULL column, which reads as an empty text here.
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt, i))) : "";
}

bool Exec(sqlite3* db, const char* sql, std::string* problem = nullptr) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // SQLite allocates the message and the caller must free it; it may be null, and then the
    // connection's own message serves. Freeing null does nothing.
    if (problem) *problem = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// The first column of the statement's rows as texts; false with SQLite's message.
bool Rows(sqlite3* db, const char* sql, std::vector<std::string>* rows, std::string* problem) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // A row sets rc to SQLITE_ROW, so the body puts SQLITE_OK back to pass the loop's first test
    // again. The loop ends with SQLITE_DONE after the last row or with an error code, and a failed
    // prepare skips it altogether. Rows are appended, so a caller that uses the vector again
    // clears it first.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rows->push_back(ColumnText(stmt, 0));
        rc = SQLITE_OK;
    }
    // Read before the statement is finalized, while the message still belongs to the failed step.
    if (rc != SQLITE_DONE) *problem = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// The letters must match those that ReadValue understands, and each must stay one byte long, as
// Write binds them with length 1.
const char* TypeOf(const PrefsValue& v) {
    if (std::holds_alternative<int32_t>(v)) return "i";
    if (std::holds_alternative<float>(v)) return "f";
    return "s";
}

// Whether the text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF):
// the store's JSON view (ToJson, the previous version's file) holds only such texts. Checked byte by
// byte, as the in-level save of every found word is a long text.
bool Writable(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xbf;  // the allowed range of the second byte
        // The first byte gives the sequence length, and for four lead bytes it also narrows the
        // second byte. ED A0 80, a surrogate, fails because A0 is above the limit 9F; E0 80 80, an
        // overlong form, fails because 80 is below A0. C0 and C1 could only start overlong forms
        // and are refused as lead bytes.
        if (c >= 0xc2 && c <= 0xdf) {
            length = 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3;
            if (c == 0xe0) low = 0xa0;
            if (c == 0xed) high = 0x9f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4;
            if (c == 0xf0) low = 0x90;
            if (c == 0xf4) high = 0x8f;
        } else {
            return false;
        }
        // The length test comes first, so p[1] and the bytes after it are read only when they lie
        // inside the text. A lone C3 at the end has one byte left where two are needed, and fails.
        if (end - p < length || p[1] < low || p[1] > high) return false;
        for (int k = 2; k < length; ++k) {
            if ((p[k] & 0xc0) != 0x80) return false;
        }
        p += length;
    }
    return true;
}

// True when the entry must not be stored, after logging why. A null value means that only the key
// needs checking, as for numbers.
bool Refused(const std::string& key, const std::string* value) {
    if (Writable(key) && (!value || Writable(*value))) return false;
    Debug::LogError("PlayerPrefs: the " + std::string(Writable(key) ? "text" : "key") + " for \"" + Debug::Escape(key) +
                    "\" is not UTF-8 and is not stored");
    return true;
}

}  // namespace

PrefsRead ReadPrefsJson(std::string_view text) {
    PrefsRead read;
    json doc;
    try {
        // The expected layout is {"version": 1, "entries": {"coins": ["i", 12]}}. A syntax error
        // and a wrong layout both end in the catch below and make the whole file unreadable,
        // whereas a bad single entry is only skipped.
        doc = json::parse(text);
        // The version is compared as a number, never converted: a real out of int range has no int value.
        const auto version = doc.is_object() ? doc.find("version") : doc.end();
        if (!doc.is_object() || version == doc.end() || !version->is_number() ||
            *version != kFormatVersion || !doc.contains("entries") || !doc["entries"].is_object()) {
            throw std::runtime_error("unexpected layout");
        }
    } catch (const std::exception& e) {
        read.readable = false;
        read.problem = e.what();
        return read;
    }
    for (auto& [key, entry] : doc["entries"].items()) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) {
            read.skipped.emplace_back(key, "not a [type, value] pair");
            continue;
        }
        Take(read, key, entry[0].get<std::string>(), FromJson(entry[1]));
    }
    return read;
}

PrefsRead ReadPrefsRows(sqlite3* db) {
    PrefsRead read;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT Key, Type, Value FROM Prefs", -1, &stmt, nullptr);
    // Same stepping as in Rows: rc goes back to SQLITE_OK after each row, and only SQLITE_DONE
    // counts as a full read.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Take(read, ColumnText(stmt, 0), ColumnText(stmt, 1), FromColumn(stmt, 2));
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) {
        read.readable = false;
        read.problem = sqlite3_errmsg(db);
        // The rows read before the error are dropped, so a caller can't mistake part of the table
        // for all of it.
        read.values.clear();
    }
    sqlite3_finalize(stmt);
    return read;
}

PlayerPrefsStore::PlayerPrefsStore(std::string path, std::string legacyJson) : path_(std::move(path)) { Open(legacyJson); }

PlayerPrefsStore::~PlayerPrefsStore() { Close(); }

void PlayerPrefsStore::Open(const std::string& legacyJson) {
    // An empty path means a store in memory only; the older file is not looked at either.
    if (path_.empty()) return;
    std::string problem;
    // Only Unusable leads to a second try, on a fresh file. After Unavailable the file is left
    // where it is, and db_ is null.
    if (OpenDatabase(&problem) == Opened::Unusable) {
        // Kept for inspection; a new, empty database takes its place.
        SetAside(path_, problem);
        values_.clear();
        marked_.clear();
        OpenDatabase(&problem);
    }
    if (!db_) {
        LogErrorOnTerminal("PlayerPrefs: the preferences cannot be stored in " + Debug::Escape(path_) + " (" + Debug::Escape(problem) +
                           "); they are kept for this run only");
    }
    if (legacyJson.empty()) return;
    std::vector<std::string> version;
    // user_version is 0 in a new database, so any other value says that the older file has been
    // dealt with.
    const bool takenOver = db_ && Rows(db_, "PRAGMA user_version", &version, &problem) && !version.empty() && version[0] != "0";
    std::error_code ec;
    if (!fs::exists(legacyJson, ec)) {
        // With no older file there is nothing to merge, and the mark settles that for good: a file
        // that turns up at that path later is removed by the branch below instead of being merged.
        if (db_ && !takenOver) Exec(db_, "PRAGMA user_version = 1");
        return;
    }
    if (takenOver) {
        // A take-over cut off after its commit: the database holds the file's entries already.
        fs::remove(legacyJson, ec);
        Debug::LogWarning("PlayerPrefs: removed " + Debug::Escape(legacyJson) + ", whose entries " + Debug::Escape(path_) +
                          " holds already");
        return;
    }
    TakeOver(legacyJson);
}

// Ready leaves db_, put_ and erase_ set and values_ filled. Unusable means the file itself is bad
// and may be moved away; Unavailable means it can't be used now and must stay. Both failures leave
// db_ null, with the reason in problem.
PlayerPrefsStore::Opened PlayerPrefsStore::OpenDatabase(std::string* problem) {
    // A folder or another entry in the place of the log, its index or a journal would keep SQLite from
    // reading or writing the file: it is set aside as "<name>.corrupt".
    for (const std::string& companion : {WriteAheadLog::LogPath(path_), WriteAheadLog::IndexPath(path_), path_ + "-journal"}) {
        const std::string odd = OddEntry(companion);
        if (odd.empty()) continue;
        std::error_code ec;
        fs::path aside = companion + ".corrupt";
        // symlink_status looks at the entry itself, so a link to nowhere also counts as a taken
        // name. For "prefs.db-journal" the names tried are "prefs.db-journal.corrupt", then
        // "prefs.db-journal.corrupt1" and so on. A failed move is only logged, and opening goes
        // on.
        for (int i = 1; fs::exists(fs::symlink_status(aside, ec)); ++i) aside = companion + ".corrupt" + std::to_string(i);
        fs::rename(companion, aside, ec);
        LogErrorOnTerminal("PlayerPrefs: the file " + Debug::Escape(companion) + " of the preferences is " + odd +
                           (ec ? "; moving it to " + Debug::Escape(aside.string()) + " failed (" + ec.message() + ")"
                               : "; it was moved to " + Debug::Escape(aside.string())));
    }
    // Inspected before SQLite opens the file, because SQLite ignores the damaged end of a log
    // without reporting an error.
    const WriteAheadLog::Report log = WriteAheadLog::Inspect(path_);
    if (log.state == WriteAheadLog::State::Damaged || log.state == WriteAheadLog::State::Missing) {
        LogErrorOnTerminal("PlayerPrefs: the log of " + Debug::Escape(path_) + " is " +
                           (log.state == WriteAheadLog::State::Missing ? "missing" : "damaged (" + log.problem + ")") +
                           "; the preferences keep the writes before it");
    }
    // Closes the connection and turns Unusable into Unavailable when SQLite's last error is about
    // access rather than content. The mask strips extended codes down to their primary one. The
    // code is read before CloseDatabase, which sets db_ to null; why is a string of its own, so it
    // outlives the connection's message buffer.
    auto fail = [&](Opened how, std::string why) {
        // A file that is busy or cannot be read now is not judged: only a bad file is set aside.
        const int rc = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_CANTOPEN;
        if (how == Opened::Unusable && (rc == SQLITE_BUSY || rc == SQLITE_LOCKED || rc == SQLITE_IOERR || rc == SQLITE_NOMEM ||
                                        rc == SQLITE_CANTOPEN || rc == SQLITE_PERM)) {
            how = Opened::Unavailable;
        }
        *problem = std::move(why);
        CloseDatabase();
        return how;
    };
    // A folder or another entry in the file's place is set aside like a file that is no database.
    if (const std::string odd = OddEntry(path_); !odd.empty()) {
        *problem = "it is " + odd;
        return Opened::Unusable;
    }
    // SQLite usually hands back a connection even when opening fails, which is why fail can still
    // ask it for the message and has to close it.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        return fail(Opened::Unavailable, db_ ? sqlite3_errmsg(db_) : "it cannot be opened");
    }
    std::vector<std::string> rows;
    std::string why;
    // Opening alone does not read the file, so one that is no database shows up here at the
    // earliest.
    if (!Rows(db_, "PRAGMA quick_check", &rows, &why)) return fail(Opened::Unusable, why);
    // A sound database answers with the single row "ok"; otherwise the rows describe the damage,
    // and the first one goes into the message.
    if (rows.size() != 1 || rows[0] != "ok") {
        return fail(Opened::Unusable, rows.empty() ? "the check gave no answer" : "the check found: " + rows[0]);
    }
    rows.clear();
    if (!Rows(db_, "SELECT name FROM sqlite_master WHERE type = 'table'", &rows, &why)) return fail(Opened::Unusable, why);
    const bool hasTable = std::find(rows.begin(), rows.end(), "Prefs") != rows.end();
    // A new file has no tables and passes. One that holds other tables but no Prefs belongs to
    // something else, and nothing is added to it.
    if (!hasTable && !rows.empty()) return fail(Opened::Unusable, "it has tables but no Prefs table");
    if (hasTable) {
        PrefsRead read = ReadPrefsRows(db_);
        if (!read.readable) return fail(Opened::Unusable, read.problem);
        // Must come before LogSkipped, which looks in values_ to decide whether a skipped key is
        // to be marked.
        values_ = std::move(read.values);
        // One bad entry costs only itself: the good ones are kept, and the next save drops it.
        LogSkipped(path_, read);
    }
    // The table has to exist before the two statements are prepared, since SQLite resolves table
    // names at that point. Value has no declared type, so integers, reals and texts are stored as
    // they were bound, which the kinds in FromColumn rely on.
    if (!WriteAheadLog::Use(db_, &why) ||
        !Exec(db_, "CREATE TABLE IF NOT EXISTS Prefs(Key TEXT PRIMARY KEY NOT NULL, Type TEXT NOT NULL, Value) WITHOUT ROWID", &why) ||
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO Prefs(Key, Type, Value) VALUES(?, ?, ?)", -1, &put_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM Prefs WHERE Key = ?", -1, &erase_, nullptr) != SQLITE_OK) {
        // The values read stay for this run.
        return fail(Opened::Unavailable, why.empty() ? sqlite3_errmsg(db_) : why);
    }
    return Opened::Ready;
}

// Merges the older JSON file into the store. An unreadable file is moved away and counts as taken
// over, so it is not tried again at the next start.
void PlayerPrefsStore::TakeOver(const std::string& legacyJson) {
    std::string text, problem;
    PrefsRead read;
    if (ReadWholeFile(legacyJson, &text, &problem)) {
        read = ReadPrefsJson(text);
    } else {
        read.readable = false;
        read.problem = problem;
    }
    if (!read.readable) {
        SetAside(legacyJson, read.problem);
        if (db_) Exec(db_, "PRAGMA user_version = 1");
        return;
    }
    LogSkipped(legacyJson, read);
    for (auto& [key, value] : read.values) {
        // What the database already holds wins: with coins at 20 there and 12 in the file, 20
        // stays. Only keys that are really added get marked for writing.
        if (!values_.count(key)) {
            values_[key] = value;
            Mark(key);
        }
    }
    if (!db_) return;  // kept for this run; the file stays for the next
    // The entries, and the mark that they are in, commit together and reach the disk before the file
    // goes: an interruption leaves the file to take over again, or the database that holds it.
    if (!Exec(db_, "BEGIN") || !Write() || !Exec(db_, "PRAGMA user_version = 1") || !Exec(db_, "COMMIT") || !Checkpoint()) {
        // Fetched before the rollback, which would replace the connection's last message. The
        // marks are kept on this path, so a later save tries the entries again.
        const std::string message = sqlite3_errmsg(db_);
        Exec(db_, "ROLLBACK");
        Debug::LogError("PlayerPrefs: the entries of " + Debug::Escape(legacyJson) + " could not be moved into " +
                        Debug::Escape(path_) + " (" + Debug::Escape(message) + "); the file is kept");
        return;
    }
    marked_.clear();
    std::error_code ec;
    fs::remove(legacyJson, ec);
    AtomicFile::SyncDirectory(fs::path(legacyJson).parent_path().string());
    Debug::Log("PlayerPrefs: " + std::to_string(read.values.size()) + " entries of " + Debug::Escape(legacyJson) +
               " moved into " + Debug::Escape(path_));
}

void PlayerPrefsStore::LogSkipped(const std::string& file, const PrefsRead& read) {
    for (const auto& [key, why] : read.skipped) {
        Debug::LogWarning("PlayerPrefs: the entry \"" + Debug::Escape(key) + "\" of " + Debug::Escape(file) +
                          " is skipped: " + Debug::Escape(why));
        // A marked key without a value makes the next Write delete its row. A key that has a good
        // value in the store is left alone, so a bad entry in the older file can't remove it.
        if (!values_.count(key)) Mark(key);
    }
}

void PlayerPrefsStore::SetAside(const std::string& file, const std::string& reason) {
    // Keep the broken file (with its log) for inspection and start empty.
    std::error_code ec;
    fs::path aside = file + ".corrupt";
    // Takes the first free name, so files set aside earlier are never overwritten.
    for (int i = 1; fs::exists(aside, ec); ++i) aside = file + ".corrupt" + std::to_string(i);
    fs::rename(file, aside, ec);
    if (!ec) {
        // The log has to follow its database: a new database at the old path must not meet the old
        // log, and the moved one needs it for its last writes. The part after the file's name is
        // carried over, so "prefs.db-wal" becomes "prefs.db.corrupt-wal" beside
        // "prefs.db.corrupt".
        for (const std::string& companion : {WriteAheadLog::LogPath(file), WriteAheadLog::IndexPath(file)}) {
            std::error_code moved;
            if (fs::exists(companion, moved)) fs::rename(companion, aside.string() + companion.substr(file.size()), moved);
        }
    }
    const std::string what = "PlayerPrefs: the preferences file " + Debug::Escape(file) + " is unreadable (" +
                             Debug::Escape(reason) + ")";
    if (ec) {
        LogErrorOnTerminal(what + "; moving it to " + Debug::Escape(aside.string()) + " failed (" + ec.message() +
                           "); the preferences start empty");
    } else {
        LogErrorOnTerminal(what + "; it was moved to " + Debug::Escape(aside.string()) + " and the preferences start empty");
    }
}

// Replaces whatever the key held, of any type. Nothing reaches the database until a save.
void PlayerPrefsStore::SetInt(const std::string& key, int32_t value) {
    if (Refused(key, nullptr)) return;
    values_[key] = value;
    Mark(key);
}

int32_t PlayerPrefsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A value of another type gives the default and is not converted: after SetFloat("x", 2),
    // GetInt("x", 7) returns 7. The other getters follow the same rule.
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

// False when the value was refused; the key then keeps what it held before.
bool PlayerPrefsStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        // It could not be read back as a number (nor shown as JSON).
        Debug::LogError("PlayerPrefs: the float for \"" + Debug::Escape(key) + "\" is not a finite number and is not stored");
        return false;
    }
    if (Refused(key, nullptr)) return false;
    values_[key] = value;
    Mark(key);
    return true;
}

float PlayerPrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

void PlayerPrefsStore::SetString(const std::string& key, const std::string& value) {
    if (Refused(key, &value)) return;
    values_[key] = value;
    Mark(key);
}

std::string PlayerPrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

bool PlayerPrefsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PlayerPrefsStore::DeleteKey(const std::string& key) {
    // The mark outlives the value and tells Write to delete the row. A key that was not there
    // needs no write.
    if (values_.erase(key)) Mark(key);
}

void PlayerPrefsStore::DeleteAll() {
    values_.clear();
    // The earlier marks are no longer needed, since cleared_ makes the next Write empty the table
    // first. Keys set after this call are marked anew and written after that deletion, so they
    // survive it.
    marked_.clear();
    cleared_ = true;
}

void PlayerPrefsStore::EndBatch() {
    // Stops at 0, so an extra call can't make the depth negative. Nothing is written here; the
    // marks wait for the next save.
    if (batchDepth_ > 0) --batchDepth_;
}

std::string PlayerPrefsStore::ToJson() const {
    json out = json::object();
    for (auto& entry : values_) {
        const std::string& key = entry.first;
        // Values appear without type letters, as in {"coins":12,"name":"A"}, so this is not the
        // layout that ReadPrefsJson accepts. A float is widened to double first, and 0.1f shows as
        // 0.10000000149011612.
        std::visit([&](auto&& v) { out[key] = v; }, entry.second);
    }
    return out.dump();
}

bool PlayerPrefsStore::Save() {
    // True here means postponed, not written.
    if (batchDepth_ > 0) return true;  // at the batch's end
    return SaveNow();
}

bool PlayerPrefsStore::SaveNow() {
    if (!Dirty()) return true;
    if (!db_) {
        // In memory only (no path), or a file that could not be opened (logged when it was).
        if (!path_.empty()) return false;
        marked_.clear();
        cleared_ = false;
        return true;
    }
    if (!Exec(db_, "BEGIN") || !Write() || !Exec(db_, "COMMIT")) {
        const std::string message = sqlite3_errmsg(db_);
        Exec(db_, "ROLLBACK");
        // Tried again at every save; said once until a save succeeds.
        if (!failing_) Debug::LogError("PlayerPrefs: saving " + Debug::Escape(path_) + " failed: " + Debug::Escape(message));
        failing_ = true;
        return false;
    }
    marked_.clear();
    cleared_ = false;
    failing_ = false;
    return true;
}

// Writes the pending changes inside the transaction that the caller has begun. It leaves the marks
// and cleared_ alone, because only a successful commit makes them obsolete; after a rollback the
// same changes can be written again.
bool PlayerPrefsStore::Write() {
    if (cleared_ && !Exec(db_, "DELETE FROM Prefs")) return false;
    for (const std::string& key : marked_) {
        auto it = values_.find(key);
        sqlite3_stmt* stmt = it == values_.end() ? erase_ : put_;
        // SQLITE_STATIC makes SQLite use the bytes of the key and value in place. They belong to
        // marked_ and values_, which don't change during the loop, and the bindings are cleared
        // after the step so that the statement keeps no pointer to them.
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values_.end()) {
            sqlite3_bind_text(stmt, 2, TypeOf(it->second), 1, SQLITE_STATIC);
            if (auto* i = std::get_if<int32_t>(&it->second)) {
                sqlite3_bind_int(stmt, 3, *i);
            } else if (auto* f = std::get_if<float>(&it->second)) {
                // Every float fits a double exactly, so the cast back in ReadValue gives the same
                // float.
                sqlite3_bind_double(stmt, 3, *f);
            } else {
                const std::string& s = std::get<std::string>(it->second);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) return false;
    }
    return true;
}

bool PlayerPrefsStore::Checkpoint() {
    if (!db_) return true;
    std::string problem;
    if (WriteAheadLog::Checkpoint(db_, &problem)) return true;
    Debug::LogError("PlayerPrefs: the log of " + Debug::Escape(path_) + " could not be copied into it: " + Debug::Escape(problem));
    return false;
}

void PlayerPrefsStore::Close() {
    // Uses SaveNow and not Save, so that an open batch can't hold back the last changes.
    SaveNow();
    CloseDatabase();
}

void PlayerPrefsStore::CloseDatabase() {
    // The statements go before the connection, which SQLite would otherwise keep half open until
    // they are finalized. Finalizing null does nothing, and the pointers are reset, so the
    // function may run after a partly failed open or a second time.
    sqlite3_finalize(put_);
    sqlite3_finalize(erase_);
    put_ = erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Engine::Current().Prefs().SetInt(key, value); }
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t d) { return Engine::Current().Prefs().GetInt(key, d); }
// The store's answer is dropped here, so a caller learns of a refused value only from the log.
void PlayerPrefs::SetFloat(const std::string& key, float value) { Engine::Current().Prefs().SetFloat(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float d) { return Engine::Current().Prefs().GetFloat(key, d); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Engine::Current().Prefs().SetString(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
    return Engine::Current().Prefs().GetString(key, d);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Engine::Current().Prefs().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Engine::Current().Prefs().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Engine::Current().Prefs().DeleteAll(); }
void PlayerPrefs::Save() {
    // Does nothing when there is no current engine, unlike the functions above, which ask for it
    // without checking.
    if (Engine::HasCurrent()) Engine::Current().Prefs().Save();
}

}  // namespace engine

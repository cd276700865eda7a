// Player preferences: typed int, float and string values, kept in one key-value table of an SQLite
// database in the data folder ("prefs.db"), in write-ahead-log mode (see WriteAheadLog).
//
// Reads come from memory. A write changes memory and marks its key; Save() writes the marked keys in
// one transaction, so a write costs the same however many keys the store holds, and the engine saves
// at the end of every frame: the writes of one frame commit together, without waiting for the disk.
// Writes made while a batch is open (BeginBatch .. EndBatch) commit together: a Save() inside a batch
// waits for its end (only the quit and the move to the background save at once).
//
// A missing file is an empty store. A file that is not a preferences database (or fails SQLite's
// check) is logged as an error, kept aside under a new name with its log, and the store starts empty;
// an entry that cannot be read as it stands (an unknown type, a float out of range, an int outside 32
// bits, a null) is skipped with one error line naming it, every other entry is kept, and the next save
// drops it. Values that could not be stored and read back are refused when set (logged): a float
// that is not finite, a key or text that is not UTF-8.
//
// The previous version kept the preferences as a JSON file ("prefs.json", ReadPrefsJson): a store
// opened with that file's path and no database of its own yet takes over the file's good entries under
// the same rules, once, and removes the file.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The preferences' file in the data folder, and the previous version's.
inline constexpr const char* kPrefsFileName = "prefs.db";
inline constexpr const char* kLegacyPrefsFileName = "prefs.json";

using PrefsValue = std::variant<int32_t, float, std::string>;

// The entries read from a preferences file, and what could not be read.
struct PrefsRead {
    bool readable = true;              // false: the file as a whole is not a preferences file
    std::string problem;               // why it is not (readable false)
    std::map<std::string, PrefsValue> values;
    std::vector<std::pair<std::string, std::string>> skipped;  // key, why the entry was skipped
};

// The previous version's file: {"version": 1, "entries": {"key": ["i"|"f"|"s", value], ...}}.
PrefsRead ReadPrefsJson(std::string_view text);
// The rows of an open preferences database (its table "Prefs": Key, Type "i"/"f"/"s", Value).
PrefsRead ReadPrefsRows(sqlite3* db);

class PlayerPrefsStore {
public:
    // An empty path keeps the store in memory only. legacyJson names the previous version's file to
    // take over when the database has not been made yet ("" for none).
    explicit PlayerPrefsStore(std::string path, std::string legacyJson = "");
    // Saves what is pending and closes the file.
    ~PlayerPrefsStore();
    PlayerPrefsStore(const PlayerPrefsStore&) = delete;
    PlayerPrefsStore& operator=(const PlayerPrefsStore&) = delete;

    void SetInt(const std::string& key, int32_t value);
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    // A non-finite value is refused (false, logged) and the stored value stays.
    bool SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits the writes made since the last save in one transaction (nothing when there are none);
    // inside a batch it waits for the batch's end. Returns false (and logs) on failure; the writes
    // then stay marked for the next save.
    bool Save();
    // Saves now, also inside a batch (the quit and the move to the background).
    bool SaveNow();
    bool Dirty() const { return !marked_.empty() || cleared_; }
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    bool InBatch() const { return batchDepth_ > 0; }
    // Copies the log into the database file and flushes it (see WriteAheadLog); false when it could not.
    bool Checkpoint();
    // Saves, then closes the database (which empties and removes its log). Later writes stay in memory.
    void Close();
    const std::string& Path() const { return path_; }
    // The open database (nullptr in memory only or once closed), for tools that watch its statements.
    sqlite3* Handle() const { return db_; }

    // The whole store as a JSON object text: {"key": value, ...} (numbers for int and float, texts for strings).
    std::string ToJson() const;

    using Value = PrefsValue;

private:
    enum class Opened { Ready, Unusable, Unavailable };
    void Open(const std::string& legacyJson);
    // Opens the file, checks it and reads its rows. Unusable: not a preferences database (to be set
    // aside); Unavailable: it cannot be opened or written (the values read, if any, stay for this run).
    Opened OpenDatabase(std::string* problem);
    // Takes the previous version's file over into the empty database.
    void TakeOver(const std::string& legacyJson);
    // Moves an unreadable file aside with the reason logged (also when the move fails).
    void SetAside(const std::string& file, const std::string& reason);
    void LogSkipped(const std::string& file, const PrefsRead& read);
    bool Write();
    void CloseDatabase();
    void Mark(const std::string& key) { marked_.insert(key); }

    std::string path_;
    std::map<std::string, Value> values_;
    std::set<std::string> marked_;  // keys written since the last save
    bool cleared_ = false;          // DeleteAll since the last save
    int batchDepth_ = 0;
    bool failing_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

// Static access to the running engine's store.
class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits the pending writes (see PlayerPrefsStore::Save); nothing without a running engine.
    static void Save();
};

}  // namespace engine

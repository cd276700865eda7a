// Player preferences: typed int, float and string values kept in one file in the data folder.
//
// Save() writes the file whole through AtomicFile, so a crash at any moment leaves either the old or the
// new file. A missing file is an empty store. A file that is not a preferences file at all is logged as
// an error, kept aside under a new name, and the store starts empty; an entry that cannot be read as it
// stands (a float out of range, an int outside 32 bits, a null) is skipped with one error line naming
// it, and every other entry is kept. Values that could not be stored and read back are refused when set
// (logged): a float that is not finite, a key or text that is not UTF-8.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

class PlayerPrefsStore {
public:
    // An empty path keeps the store in memory only.
    explicit PlayerPrefsStore(std::string path);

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
    // Writes the store when it changed since the last save. Returns false (and logs) on failure.
    bool Save();
    bool Dirty() const { return dirty_; }
    const std::string& Path() const { return path_; }

    // The whole store as a JSON object text: {"key": value, ...} (numbers for int and float, texts for strings).
    std::string ToJson() const;

    using Value = std::variant<int32_t, float, std::string>;

private:
    void Load();
    // Moves an unreadable file aside (logged, also when the move fails) and starts empty.
    void SetAside(const std::string& reason);

    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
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
    static void Save();
};

}  // namespace engine

// Typed access to the engine's player preferences with defaults; numbers other than 32-bit integers are
// kept as invariant text, objects as JSON.
//
// A write reaches the preferences file at the end of the frame, in one transaction with the frame's
// other writes, or earlier, just before the archive commits a change (so the preferences never lag
// behind an archive change made after them). Writes made while a SaveBatch lives reach the file
// together, once the last batch has ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Debug.h"

namespace lexora {

class UPlayerPrefs {
public:
    // Writes made while a batch lives reach the file together: none of them is saved before the
    // outermost batch ends.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits the pending writes now (after the outermost batch when one lives).
    static void Save();

    static void SetInt(const std::string& key, int32_t val);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetString(const std::string& key, const std::string& val);
    static std::string GetString(const std::string& key, const std::string& defaultStr = "");
    static void SetDouble(const std::string& key, double value);
    static double GetDouble(const std::string& key, double defaultValue = 0);
    static std::string DoubleToString(double target);
    // 0 for an empty text; a ',' is read as the decimal point. Throws std::invalid_argument for a text
    // that is not a number.
    static double StringToDouble(const std::string& target);
    static void SetFloat(const std::string& key, float num);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetLong(const std::string& key, int64_t val);
    static int64_t GetLong(const std::string& key, int64_t val = 0);
    static void SetDate(const std::string& key, const engine::DateTime& date);

    // The two object calls are defined in UPlayerPrefsObject.h, which brings in the JSON library: include
    // it where they are used.
    // JSON of the object (to_json of M); a null object stores the empty text; an empty key stores nothing.
    template <class M>
    static void SetObject(const std::string& key, const M* obj);
    // The stored JSON read as M; the default when the key is missing, holds null or does not parse.
    template <class M>
    static M GetObject(const std::string& key, M defVal);

    static bool HasFile(const std::string& filename);
    static std::string LoadFile(const std::string& filename);
    static std::vector<uint8_t> LoadFileByBytes(const std::string& filename);
    // The data folder followed by "/".
    static std::string SavePath();
};

}  // namespace lexora

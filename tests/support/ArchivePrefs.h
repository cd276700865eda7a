// Preference rows written into a stopped game's archive by the driver tests' set-up.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "data/sqlite/SQLite3Operate.h"

namespace lexora::testing {

struct ArchivePref {
    ArchivePref(std::string k, double n, std::string t = "") : key(std::move(k)), num(n), text(std::move(t)) {}
    std::string key;
    double num;
    std::string text;
};

// The preference table has no unique key: an INSERT OR REPLACE adds a second row beside one the game
// already wrote, and the game goes on reading the first. Each key's old rows are deleted first.
inline bool PutArchivePrefs(SQLite3Operate& archive, std::initializer_list<ArchivePref> rows) {
    bool ok = true;
    for (const ArchivePref& row : rows) {
        ok = archive.Exec("DELETE FROM PlayerPrefsData WHERE PrefsKey = ?", {Value(row.key)}) && ok;
        ok = archive.Exec("INSERT INTO PlayerPrefsData (PrefsKey, NumValue, TextValue) VALUES (?, ?, ?)",
                          {Value(row.key), Value(row.num), Value(row.text)}) &&
             ok;
    }
    return ok;
}

}  // namespace lexora::testing

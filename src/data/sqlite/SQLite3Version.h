// The "SQLite3Version" data asset: the MD5 text of every database as packaged, by file name. Generated
// at build time next to the databases as assets/SQLite3Version.json: {"DBMd5Dic": {"Static.db": "<md5>"}}.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace lexora {

class SQLite3Version {
public:
    static constexpr const char* kAssetFile = "SQLite3Version.json";

    // Loads the asset from the assets folder; none (logged) when it is missing or unreadable.
    static std::optional<SQLite3Version> Load();
    static std::optional<SQLite3Version> FromJson(const std::string& text);
    std::string ToJson() const;

    // The entry, or "" when there is none.
    std::string GetMD5byName(const std::string& name) const;
    void AddDBMD5(const std::string& name, const std::string& md5) { DBMd5Dic[name] = md5; }

    std::map<std::string, std::string> DBMd5Dic;
};

}  // namespace lexora

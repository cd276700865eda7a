/*
 * Turns a table of database names and MD5 texts into JSON and back, and answers lookups by name.
 * Load reads the asset's text and hands it to FromJson; both log a failure and give nullopt, so a
 * caller gets a whole table or none.
 */
#include "data/sqlite/SQLite3Version.h"

#include <nlohmann/json.hpp>

#include "app/helpers/FileUtils.h"
#include "engine/Application.h"
#include "engine/Debug.h"

namespace lexora {

std::optional<SQLite3Version> SQLite3Version::FromJson(const std::string& text) {
    try {
        auto j = nlohmann::json::parse(text);
        SQLite3Version v;
        // A missing key or a value that is not a string throws here, so the partly filled v is
        // dropped.
        for (auto& [name, md5] : j.at("DBMd5Dic").items()) v.DBMd5Dic[name] = md5.get<std::string>();
        return v;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("SQLite3Version: the data asset is unreadable: ") + e.what());
        return std::nullopt;
    }
}

std::string SQLite3Version::ToJson() const {
    nlohmann::json j;
    j["DBMd5Dic"] = DBMd5Dic;
    return j.dump(1);
}

std::optional<SQLite3Version> SQLite3Version::Load() {
    std::string path = engine::Application::AssetsPath() + "/" + kAssetFile;
    auto text = FileUtils::LoadWholeTextFile(path);
    if (!text) {
        engine::Debug::LogError("SQLite3Version: the data asset " + path + " is missing");
        return std::nullopt;
    }
    return FromJson(*text);
}

std::string SQLite3Version::GetMD5byName(const std::string& name) const {
    auto it = DBMd5Dic.find(name);
    // An entry stored as "" looks the same to the caller as an absent one.
    return it == DBMd5Dic.end() ? "" : it->second;
}

}  // namespace lexora

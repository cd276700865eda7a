// The data hub (placeholder until the data layer provides it): the player record and the archive's
// key-value table, kept in memory.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/core/Singleton.h"
#include "data/archive/PlayerData.h"

namespace lexora {

class DataManager : public Singleton<DataManager> {
public:
    void Init() {
        if (!Player) Player = std::make_unique<PlayerData>();
    }
    void CloseDb() {}
    void Dispose() override {
        Singleton::Dispose();
        Player.reset();
    }

    void SetInt(const std::string& key, int value) { ints_[key] = value; }
    int GetInt(const std::string& key, int defaultValue) const {
        auto it = ints_.find(key);
        return it == ints_.end() ? defaultValue : it->second;
    }
    void SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
    bool GetBool(const std::string& key, bool defaultValue) const { return GetInt(key, defaultValue ? 1 : 0) != 0; }
    void SetString(const std::string& key, const std::string& value) { strings_[key] = value; }
    std::string GetString(const std::string& key, const std::string& defaultValue) const {
        auto it = strings_.find(key);
        return it == strings_.end() ? defaultValue : it->second;
    }
    // A text of the description table; empty while the configuration databases are not open.
    std::string SelectDescribeById(int id) const { return ""; }

    static inline std::unique_ptr<PlayerData> Player;

private:
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> strings_;
};

}  // namespace lexora

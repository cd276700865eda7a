// The data hub: opens every database at start-up and keeps the connections, creates or upgrades the
// player archive "Dynamic.db", loads the player record, serves the archive's typed key-value table, and
// reads configuration rows (with the item catalogue and the chest table in memory).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/core/Singleton.h"
#include "data/archive/ArchiveRecords.h"
#include "data/archive/PlayerData.h"
#include "data/archive/PlayerTagOnLineData.h"
#include "data/records/ConfigRecords.h"
#include "data/records/OrderedMap.h"
#include "data/sqlite/SQLite3Operate.h"

namespace lexora {

// Configuration rows cached by id alone (the first record class cached under an id keeps the slot).
class ConfigPool {
public:
    explicit ConfigPool(size_t capacity) { configPool.reserve(capacity); }
    void InsertConfig(int32_t id, std::shared_ptr<SyncBase> record) { configPool.emplace(id, std::move(record)); }
    void DeleteConfig(int32_t id) { configPool.erase(id); }
    void ClearPool() { configPool.clear(); }
    bool Contains(int32_t id) const { return configPool.count(id) != 0; }
    template <class T>
    std::shared_ptr<T> SelectConfigById(int32_t id) const {
        auto it = configPool.find(id);
        return it == configPool.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }

private:
    std::unordered_map<int32_t, std::shared_ptr<SyncBase>> configPool;
};

class DataManager : public Singleton<DataManager> {
public:
    static constexpr const char* DATETIME_FORMAT = "yyyy/M/dd HH:mm:ss";
    static constexpr const char* kArchiveName = "Dynamic.db";

    // At most one archive backup a minute after won levels.
    static constexpr double kBackupInterval = 60;

    // The start-up sequence. The archive is checked when opened and restored from its backup when it is
    // unreadable (ArchiveBackup). Throws std::runtime_error when no archive can be opened or created
    // (the start-up task then fails with its loading error instead of running without saving).
    void Init();
    // Keeps the installation's identity in the archive, writes the archive's backup, closes the archive
    // and the shared configuration connection; logs "Data Manager Close  Db".
    void CloseDb();
    // Writes the archive's backup: always when forced, else at most once a minute (after a won level).
    // True when a backup was written. Asked inside a transaction, it is written at the start of the
    // next frame. The archive's and the preferences' logs are copied into their files and flushed.
    bool BackupArchive(bool force);
    // Copies the archive's log into its file and flushes it to disk (the game goes to the background).
    void Checkpoint();
    // The archive's file in the data folder.
    static std::string ArchivePath();
    void Dispose() override;

    void UpdateStaticDB();
    void UpdateAmericanEnglishLevelConfig();
    void UpdateLevelConfig();
    void UpdateEndlessLevelConfig();
    void UpdateADConfigDB();
    // The player's A/B group was set anew: the group's databases are reopened and their downloads
    // started again, then E_LOADED_ONLINE_DB is raised.
    void OnUserIDGroupChanged();
    // Starts the downloads of the tile activity's level maps.
    void UpdateTileGameLevelMap();

    // Key-value table PlayerPrefsData of the archive.
    void SetInt(const std::string& key, int32_t value);
    int32_t GetInt(const std::string& key, int32_t defaultValue);
    void AddInt(const std::string& key, int32_t amount) { SetInt(key, GetInt(key, 0) + amount); }
    void SetBool(const std::string& key, bool value);
    bool GetBool(const std::string& key, bool defaultValue);
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue);
    // A 64-bit integer in the same numeric column (exact up to 2^53); an int written by SetInt reads back.
    void SetLong(const std::string& key, int64_t value);
    int64_t GetLong(const std::string& key, int64_t defaultValue);
    // Removes the key's row.
    void DeleteKey(const std::string& key);
    // Keys the archive took over from the player preferences (a claim's mark that must commit with its
    // grant): the archive's value, else what an older version left in the preferences, else the default.
    int32_t GetIntOrPrefs(const std::string& key, int32_t defaultValue);
    std::string GetStringOrPrefs(const std::string& key, const std::string& defaultValue);

    // Configuration rows of the shared configuration database.
    template <class T>
    std::shared_ptr<T> SelectConfigById(int32_t id, bool storeToPool = false);
    template <class T>
    std::shared_ptr<T> SelectConfigById(const std::string& id);
    template <class T>
    std::vector<std::shared_ptr<T>> SelectConfigArrayT(const std::vector<std::string>& propertyNames,
                                                       const std::vector<std::string>& operators,
                                                       const std::vector<Value>& expectedValues,
                                                       const std::vector<std::string>& connectors,
                                                       const std::string& extraName = "");
    std::shared_ptr<ItemConfig> SelectItemConfigById(int32_t id);
    std::shared_ptr<ItemConfig> GetItemConfigById(int32_t id) const;
    std::shared_ptr<ItemConfig> GetItemConfigByOriginalId(int32_t id) const;
    std::vector<std::shared_ptr<ItemConfig>> GetItemConfigsByType(int32_t type) const;
    std::shared_ptr<ChestConfig> GetChestConfig(int32_t id) const;
    // The language text named by the ThemeTextColorConfig row; "" when there is no row.
    std::string SelectDescribeById(int32_t id);
    static bool IsNewItemConfigPlayer();
    void LoadItemConfig();
    void LoadChestConfig();
    void ClearPool() { configPool.ClearPool(); }

    // The player-segment settings into playerTagOnLineData.
    void LoadOnLineData();

    void UpdatePlayerData();
    void UpdatePropData(const PlayerData::PropDict& props);
    // The shop's discount records (every record of the map, updated by key or inserted).
    template <class DiscountMap>
    void UpdateDynamicData(const DiscountMap& discounts) {
        if (!LocalSQLite3Operate) return;
        for (const auto& [id, record] : discounts) {
            if (record) LocalSQLite3Operate->UpdateOrInsert(*record);
        }
    }
    void UpdateUserPayData(const OrderedMap<std::string, std::shared_ptr<PlayerPayData>>& pays);
    // The prop-consume task's record.
    template <class PropTaskRecord>
    void UpdatePlayerPropTaskData(const PropTaskRecord& playerPropTaskData) {
        if (LocalSQLite3Operate) LocalSQLite3Operate->UpdateT(playerPropTaskData);
    }

    // --- The archive upgrade (ArchiveRegistry), for the features' tables ---
    // Makes the record's table when the archive lacks it; true when it was made.
    template <class T>
    static bool CreateWhenMissing(SQLite3Operate& db) {
        if (db.TableExists<T>()) return false;
        db.CreateTable<T>(true);
        return true;
    }
    // The payment and login tables of the player's purchases and logins.
    static void UpgradePaymentTables(SQLite3Operate& db);
    // The first goal of the prop-consume chain: the first row of its configuration table; 0 while the
    // shared configuration has no such table.
    int32_t FirstPropConsumeTaskId();

    std::shared_ptr<SQLite3Operate> ADSQLite3Operate;
    std::shared_ptr<SQLite3Operate> ConfigSQLite3Operate;
    std::shared_ptr<SQLite3Operate> LocalSQLite3Operate;
    std::shared_ptr<SQLite3Operate> LexiconSQLite3Operate;
    std::shared_ptr<SQLite3Operate> LevelCfgSQL;
    std::shared_ptr<SQLite3Operate> EndlessLevelSQL;
    static inline std::unique_ptr<PlayerData> Player;

    PlayerTagOnLineData playerTagOnLineData;
    ConfigPool configPool{100};
    OrderedMap<int32_t, std::shared_ptr<ChestConfig>> ChestConfigs;
    OrderedMap<int32_t, std::shared_ptr<ItemConfig>> itemConfigs;

private:
    void CheckUpdateUser();
    void FirstRun();
    void OnGetServerTimeSuccess();
    // Writes one value of the archive's preferences table; without an archive the write is lost and said
    // once per key, as a warning.
    void SavePrefs(const PlayerPrefsData& row);
    std::shared_ptr<PlayerPrefsData> PrefsRow(const std::string& key);
    bool listening_ = false;
    bool installed_ = false;
    bool backedUp_ = false;
    bool backupPosted_ = false;
    double lastBackup_ = 0;
    std::unordered_map<std::string, bool> droppedWrites_;  // keys whose write found no archive (said once each)
};

template <class T>
std::shared_ptr<T> DataManager::SelectConfigById(int32_t id, bool storeToPool) {
    if (!ConfigSQLite3Operate) return nullptr;
    if (!storeToPool) return ConfigSQLite3Operate->SelectTbyId<T>(Value(id));
    if (auto pooled = configPool.SelectConfigById<T>(id)) return pooled;
    auto row = ConfigSQLite3Operate->SelectTbyId<T>(Value(id));
    if (!configPool.Contains(id)) configPool.InsertConfig(id, row);
    return row;
}

template <class T>
std::shared_ptr<T> DataManager::SelectConfigById(const std::string& id) {
    return ConfigSQLite3Operate ? ConfigSQLite3Operate->SelectTbyId<T>(Value(id)) : nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> DataManager::SelectConfigArrayT(const std::vector<std::string>& propertyNames,
                                                                const std::vector<std::string>& operators,
                                                                const std::vector<Value>& expectedValues,
                                                                const std::vector<std::string>& connectors,
                                                                const std::string& extraName) {
    if (!ConfigSQLite3Operate) return {};
    auto rows = ConfigSQLite3Operate->SelectArrayT<T>(propertyNames, operators, expectedValues, connectors, extraName);
    return rows ? *rows : std::vector<std::shared_ptr<T>>{};
}

}  // namespace lexora

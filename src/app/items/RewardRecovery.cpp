#include "app/items/RewardRecovery.h"

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemGrantException.h"
#include "app/items/ItemGrantTable.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"

namespace lexora {

namespace {

SQLite3Operate* Archive() {
    DataManager* data = DataManager::Instance();
    return data->LocalSQLite3Operate ? data->LocalSQLite3Operate.get() : nullptr;
}

// The items of a record's map (item id -> count); entries that are not item counts are skipped, and
// anything but a JSON object gives none (logged).
std::vector<PropLocalData> ItemsOfMap(const nlohmann::json& map) {
    std::vector<PropLocalData> items;
    if (!map.is_object()) {
        Log::Error("[HomePage] pending rewards are not a JSON object, dropped: " + map.dump());
        return items;
    }
    for (auto& [key, count] : map.items()) {
        const int id = CommonMethod::TryParseInt(key);
        if (id <= 0 || !count.is_number_integer() || count.get<int64_t>() <= 0 || count.get<int64_t>() > INT32_MAX) {
            Log::Error("[HomePage] pending reward skipped: " + key + " = " + count.dump());
            continue;
        }
        items.emplace_back(id, count.get<int>());
    }
    return items;
}

// The items of a record's text.
std::vector<PropLocalData> ItemsOf(const std::string& pending) {
    if (pending.empty()) return {};
    nlohmann::json map = nlohmann::json::parse(pending, nullptr, false);
    if (!map.is_object()) {
        Log::Error("[HomePage] pending rewards are not a JSON object, dropped: " + pending);
        return {};
    }
    return ItemsOfMap(map);
}

std::string Key(const char* key, const std::string& slot) { return slot.empty() ? std::string(key) : std::string(key) + "." + slot; }

void Grant(const std::vector<PropLocalData>& items, int from, int gainId) {
    if (items.empty()) return;
    CommonMethod::AddItems(items, static_cast<PropFrom>(from), true, true, true, "", "", true, gainId);
}

// A named record's grant: card packs get a gain id of their own when the record kept none; false
// (logged) when the grant was refused, and the record then stays owed.
bool GrantOwed(const std::string& name, const std::vector<PropLocalData>& items, int from, int gainId) {
    try {
        Grant(items, from, gainId != 0 ? gainId : ItemGrantTable::NewGainId(false));
    } catch (const ItemGrantException& e) {
        Log::Error("[RewardRecovery] owed reward " + name + " was refused and stays owed: " + e.what());
        return false;
    }
    return true;
}

// The named records; a text that is no JSON object reads as none (logged).
nlohmann::json OwedRecords() {
    const std::string text = DataManager::Instance()->GetString(RewardRecovery::kOwed, "");
    if (text.empty()) return nlohmann::json::object();
    nlohmann::json records = nlohmann::json::parse(text, nullptr, false);
    if (!records.is_object()) {
        Log::Error("[RewardRecovery] owed rewards are not a JSON object, dropped: " + text);
        return nlohmann::json::object();
    }
    return records;
}

void StoreOwed(const nlohmann::json& records) {
    DataManager::Instance()->SetString(RewardRecovery::kOwed, records.empty() ? "" : records.dump());
}

// Grants one named record (its items, source and gain id); false when the grant was refused. A record of
// the wrong shape is dropped (logged).
bool GrantRecord(const std::string& name, const nlohmann::json& record) {
    if (!record.is_object() || !record.contains("items") || !record["items"].is_object()) {
        Log::Error("[RewardRecovery] owed reward " + name + " dropped: " + record.dump());
        return true;
    }
    const int from = record.value("from", -1);
    const int gainId = record.value("gainId", 0);
    return GrantOwed(name, ItemsOfMap(record["items"]), from, gainId);
}

}  // namespace

void RewardRecovery::Write(const std::map<int, int>& items, PropFrom from, int gainId, const std::string& slot) {
    nlohmann::json record = nlohmann::json::object();
    for (const auto& [id, count] : items) {
        if (count > 0) record[std::to_string(id)] = count;
    }
    DataManager* data = DataManager::Instance();
    SQLite3Batch batch(Archive());  // the three keys reach the archive together
    data->SetString(Key(kItems, slot), record.dump());
    data->SetInt(Key(kFrom, slot), static_cast<int32_t>(from));
    data->SetInt(Key(kGainId, slot), gainId);
}

void RewardRecovery::Clear(const std::string& slot) {
    DataManager* data = DataManager::Instance();
    SQLite3Batch batch(Archive());
    data->SetString(Key(kItems, slot), "");
    data->SetInt(Key(kFrom, slot), -1);
    data->SetInt(Key(kGainId, slot), 0);
}

bool RewardRecovery::Pending(const std::string& slot) { return !ItemsOf(DataManager::Instance()->GetString(Key(kItems, slot), "")).empty(); }

void RewardRecovery::GrantPending(const std::string& slot) {
    DataManager* data = DataManager::Instance();
    {
        SQLite3Batch batch(Archive());
        Grant(ItemsOf(data->GetString(Key(kItems, slot), "")), data->GetInt(Key(kFrom, slot), -1), data->GetInt(Key(kGainId, slot), 0));
        Clear(slot);
    }
    if (!slot.empty()) return;
    // An older version kept the record in the preferences, another file than the grant's: the grant
    // notes the record it paid in the same archive transaction, so a record whose clearing was lost
    // (a kill before the preferences were written) is not paid again.
    const std::string legacy = UPlayerPrefs::GetString(kItems, "");
    if (!legacy.empty()) {
        if (data->GetString(kLegacyPaid, "") != legacy) {
            SQLite3Batch batch(Archive());
            Grant(ItemsOf(legacy), UPlayerPrefs::GetInt(kFrom, -1), UPlayerPrefs::GetInt(kGainId, 0));
            data->SetString(kLegacyPaid, legacy);
        }
        UPlayerPrefs::SaveBatch batch;
        UPlayerPrefs::SetString(kItems, "");
        UPlayerPrefs::SetInt(kFrom, -1);
        UPlayerPrefs::SetInt(kGainId, 0);
    }
    // The named records, all paid and cleared in one transaction.
    const nlohmann::json records = OwedRecords();
    if (records.empty()) return;
    SQLite3Batch batch(Archive());
    nlohmann::json refused = nlohmann::json::object();
    for (const auto& [name, record] : records.items()) {
        if (!GrantRecord(name, record)) refused[name] = record;
    }
    StoreOwed(refused);
}

void RewardRecovery::Owe(const std::string& name, const std::vector<PropLocalData>& items, PropFrom from, int gainId) {
    SQLite3Batch batch(Archive());
    nlohmann::json records = OwedRecords();
    nlohmann::json counts = nlohmann::json::object();
    if (records.contains(name)) {
        Log::Warning("[RewardRecovery] " + name + " was still owed, paid before the next: " + records[name].dump());
        // A refused one stays owed with the step's items added.
        if (!GrantRecord(name, records[name])) counts = records[name]["items"];
    }
    for (const PropLocalData& item : items) {
        if (item.Count <= 0) continue;
        const std::string id = std::to_string(item.Id);
        counts[id] = counts.value(id, 0) + item.Count;
    }
    if (counts.empty()) {
        records.erase(name);
    } else {
        records[name] = {{"items", counts}, {"from", static_cast<int>(from)}, {"gainId", gainId}};
    }
    StoreOwed(records);
}

bool RewardRecovery::Owes(const std::string& name) { return OwedRecords().contains(name); }

std::vector<PropLocalData> RewardRecovery::Owed(const std::string& name) {
    const nlohmann::json records = OwedRecords();
    if (!records.contains(name) || !records[name].is_object() || !records[name].contains("items")) return {};
    return ItemsOfMap(records[name]["items"]);
}

void RewardRecovery::Forget(const std::string& name) {
    nlohmann::json records = OwedRecords();
    if (records.erase(name) == 0) return;
    StoreOwed(records);
}

bool RewardRecovery::Pay(const std::string& name) {
    SQLite3Batch batch(Archive());
    nlohmann::json records = OwedRecords();
    if (!records.contains(name) || !GrantRecord(name, records[name])) return false;
    records.erase(name);
    StoreOwed(records);
    return true;
}

}  // namespace lexora

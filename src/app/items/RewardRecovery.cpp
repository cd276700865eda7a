#include "app/items/RewardRecovery.h"

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"

namespace lexora {

namespace {

SQLite3Operate* Archive() {
    DataManager* data = DataManager::Instance();
    return data->LocalSQLite3Operate ? data->LocalSQLite3Operate.get() : nullptr;
}

// The items of a record's text; entries that are not item counts are skipped (logged).
std::vector<PropLocalData> ItemsOf(const std::string& pending) {
    std::vector<PropLocalData> items;
    if (pending.empty()) return items;
    nlohmann::json map = nlohmann::json::parse(pending, nullptr, false);
    if (!map.is_object()) {
        Log::Error("[HomePage] pending rewards are not a JSON object, dropped: " + pending);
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

std::string Key(const char* key, const std::string& slot) { return slot.empty() ? std::string(key) : std::string(key) + "." + slot; }

void Grant(const std::vector<PropLocalData>& items, int from, int gainId) {
    if (items.empty()) return;
    CommonMethod::AddItems(items, static_cast<PropFrom>(from), true, true, true, "", "", true, gainId);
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
    if (legacy.empty()) return;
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

}  // namespace lexora

#include "main/KillTrialCommand.h"

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Selectable.h"
#include "platform/StoreService.h"

namespace lexora {

namespace {

constexpr const char* kUsage =
    "usage: killtrial measure EARNED PAID | window open|close | kill-at N | pressif PATH | server-time | set level N | set item ID N |"
    " set archive KEY N | set archive-text KEY TEXT | set pref KEY N | set pref-field KEY FIELD TEXT |"
    " set archive-field KEY FIELD TEXT";

// A value a source names, or an error. Sources: item:ID (what the player holds), all-items (the sum of
// every item count the player holds), level (the player's current level), archive:KEY (an integer
// of the archive's key-value table), archive-list:KEY (the entries of a '&'-separated text there),
// pref:KEY (an integer preference), store-paid:PRODUCT and store-confirmed:PRODUCT (the orders of
// the product the stand-in store took the money for, and those the game confirmed) and
// CMD.FIELD[.FIELD...] (a field of the JSON line "CMD state" prints, after the command's name when the
// line begins with it; a number picking an element of an array: a number, a bool as 0 or 1, an array
// of bools by its trues, another array or an object by its size). Sources joined by '+' add up.
bool ReadSource(const std::string& source, long long* value, std::string* error);

bool ReadOne(const std::string& source, long long* value, std::string* error) {
    const size_t colon = source.find(':');
    DataManager* data = DataManager::Instance();
    if (colon != std::string::npos) {
        const std::string kind = source.substr(0, colon), key = source.substr(colon + 1);
        if (kind == "item") {
            if (!DataManager::Player) return *error = "no player yet", false;
            *value = DataManager::Player->GetPropCount(CommonMethod::TryParseInt(key));
            return true;
        }
        if (kind == "archive") return *value = data->GetInt(key, 0), true;
        if (kind == "archive-list") {
            const std::string text = data->GetString(key, "");
            *value = text.empty() ? 0 : static_cast<long long>(CommonMethod::TryParseListString(text, '&').size());
            return true;
        }
        if (kind == "pref") return *value = UPlayerPrefs::GetInt(key, 0), true;
        if (kind == "store-paid" || kind == "store-confirmed") {
            auto* store = dynamic_cast<platform::LocalStore*>(&platform::StoreService::Current());
            if (!store) return *error = "the store is not the stand-in store", false;
            const platform::LocalStore::OrderCounts orders = store->Orders(key);
            *value = kind == "store-paid" ? orders.paid : orders.confirmed;
            return true;
        }
        return *error = "unknown source kind '" + kind + "'", false;
    }
    if (source == "level") {
        if (!DataManager::Player) return *error = "no player yet", false;
        *value = DataManager::Player->CurrentLevel;
        return true;
    }
    if (source == "all-items") {
        if (!DataManager::Player) return *error = "no player yet", false;
        *value = 0;
        for (const auto& [id, prop] : DataManager::Player->propDataDict) *value += prop ? prop->Count : 0;
        return true;
    }
    const size_t dot = source.find('.');
    if (dot == std::string::npos) return *error = "a source is KIND:KEY or CMD.FIELD: " + source, false;
    std::ostringstream captured;
    std::streambuf* standard = std::cout.rdbuf(captured.rdbuf());
    const std::string failed = engine::ScriptDriver::RunCommand(source.substr(0, dot), {"state"});
    std::cout.rdbuf(standard);
    if (!failed.empty()) return *error = failed, false;
    // A state line may begin with its command's name ("competition {...}").
    std::string line = captured.str();
    if (const std::string name = source.substr(0, dot) + " "; line.rfind(name, 0) == 0) line.erase(0, name.size());
    nlohmann::json node = nlohmann::json::parse(line, nullptr, false);
    std::istringstream path(source.substr(dot + 1));
    for (std::string field; std::getline(path, field, '.');) {
        // A number picks an element of an array (tasks.0.rewarded).
        if (node.is_array() && !field.empty() && field.find_first_not_of("0123456789") == std::string::npos) {
            const size_t index = static_cast<size_t>(CommonMethod::TryParseInt(field));
            if (index >= node.size()) return *error = "no element " + field + " in " + source, false;
            node = node[index];
            continue;
        }
        if (!node.is_object() || !node.contains(field)) return *error = "no field '" + field + "' in " + source, false;
        node = node[field];
    }
    if (node.is_boolean()) *value = node.get<bool>() ? 1 : 0;
    else if (node.is_number()) *value = node.get<long long>();
    else if (node.is_array() && !node.empty() && std::all_of(node.begin(), node.end(), [](const auto& e) { return e.is_boolean(); }))
        *value = std::count(node.begin(), node.end(), true);
    else if (node.is_array() || node.is_object()) *value = static_cast<long long>(node.size());
    else if (node.is_null()) *value = 0;
    else return *error = source + " is not a number", false;
    return true;
}

bool ReadSource(const std::string& source, long long* value, std::string* error) {
    *value = 0;
    std::istringstream parts(source);
    for (std::string part; std::getline(parts, part, '+');) {
        long long one = 0;
        if (!ReadOne(part, &one, error)) return false;
        *value += one;
    }
    return true;
}

// The window's statements on the archive and on the preferences' database: counted together from its
// opening to its closing (the count is printed at the closing), and with "kill-at N" the game kills itself
// with SIGKILL as the N-th begins, right after the statements and commits before it. The preferences
// count too because some paths keep their earning state there (the tile activity's progress) and the
// owed record in the archive: a kill between the two saves must be tried.
int gKillAt = 0;
int gStatements = 0;

int OnStatement(unsigned, void*, void*, void*) {
    if (++gStatements == gKillAt) raise(SIGKILL);
    return 0;
}

sqlite3* ArchiveHandle() {
    DataManager* data = DataManager::CurrentInstance();
    return data && data->LocalSQLite3Operate ? data->LocalSQLite3Operate->Handle() : nullptr;
}

sqlite3* PrefsHandle() { return engine::Engine::HasCurrent() ? engine::Engine::Current().Prefs().Handle() : nullptr; }

std::string Window(const std::string& edge) {
    if (edge == "open") {
        std::cout << "KILLTRIAL window open" << std::endl;
        gStatements = 0;
        for (sqlite3* db : {ArchiveHandle(), PrefsHandle()}) {
            if (db) sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &OnStatement, nullptr);
        }
        return "";
    }
    for (sqlite3* db : {ArchiveHandle(), PrefsHandle()}) {
        if (db) sqlite3_trace_v2(db, 0, nullptr, nullptr);
    }
    std::cout << "KILLTRIAL statements " << gStatements << std::endl;
    std::cout << "KILLTRIAL window close" << std::endl;
    return "";
}

std::string Set(const std::vector<std::string>& args) {
    DataManager* data = DataManager::Instance();
    if (!DataManager::Player || !data->LocalSQLite3Operate) return "the archive is not open yet";
    const std::string& what = args[1];
    if (what == "level" && args.size() == 3) {
        DataManager::Player->CurrentLevel = CommonMethod::TryParseInt(args[2]);
        data->UpdatePlayerData();
        return "";
    }
    if (what == "item" && args.size() == 4) {
        const int id = CommonMethod::TryParseInt(args[2]);
        const int want = CommonMethod::TryParseInt(args[3]);
        const int held = DataManager::Player->GetPropCount(id);
        if (want > held) DataManager::Player->AddProp(id, want - held);
        if (want < held) DataManager::Player->UseProp(id, held - want);
        return "";
    }
    if (what == "archive" && args.size() == 4) return data->SetInt(args[2], CommonMethod::TryParseInt(args[3])), "";
    if (what == "archive-text" && args.size() == 4) return data->SetString(args[2], args[3]), "";
    if (what == "pref" && args.size() == 4) return UPlayerPrefs::SetInt(args[2], CommonMethod::TryParseInt(args[3])), "";
    if ((what == "pref-field" || what == "archive-field") && args.size() == 5) {
        // A text field of a preference or an archive value that holds a JSON object.
        const bool pref = what == "pref-field";
        nlohmann::json record = nlohmann::json::parse(pref ? UPlayerPrefs::GetString(args[2], "") : data->GetString(args[2], ""), nullptr, false);
        if (!record.is_object()) return args[2] + " holds no JSON object";
        record[args[3]] = args[4];
        if (pref) {
            UPlayerPrefs::SetString(args[2], record.dump());
        } else {
            data->SetString(args[2], record.dump());
        }
        return "";
    }
    return kUsage;
}

std::string KillTrialCommand(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[0] == "measure") {
        long long earned = 0, paid = 0;
        std::string error;
        if (!ReadSource(args[1], &earned, &error) || !ReadSource(args[2], &paid, &error)) return error;
        std::cout << "KILLTRIAL earned=" << earned << " paid=" << paid << std::endl;
        return "";
    }
    if (args.size() == 2 && args[0] == "window" && (args[1] == "open" || args[1] == "close")) return Window(args[1]);
    if (args.size() == 2 && args[0] == "kill-at") {
        gKillAt = CommonMethod::TryParseInt(args[1]);
        return "";
    }
    if (args.size() == 2 && args[0] == "pressif") {
        engine::GameObject* node = engine::ScriptDriver::FindPath(args[1]);
        auto* button = node && node->ActiveInHierarchy() ? node->GetComponent<engine::Button>() : nullptr;
        if (button && button->IsInteractable()) button->Press();
        return "";
    }
    if (args.size() == 1 && args[0] == "server-time") {
        // The device clock (the script's "clock") stands in for the server's time, as a sync with the
        // game server would set it: the features that wait for the server's time (the tile activity's
        // week) open on the script's date without a server.
        if (!TimeUtils::UpdateTimeStamp(engine::Clock::UtcNow().ToUnixMilliseconds())) return "the device clock is outside the sane years";
        return "";
    }
    if (args.size() >= 3 && args[0] == "set") return Set(args);
    return kUsage;
}

}  // namespace

void RegisterKillTrialCommand() {
    engine::ScriptDriver::AddCommand("killtrial", KillTrialCommand);
}

}  // namespace lexora

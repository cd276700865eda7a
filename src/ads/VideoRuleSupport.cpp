/*
 * Thin wrappers that give the video rules one way to read and write their stored times and counts,
 * plus a few shared queries. The rules' day and interval tests rest on times that pass through
 * here.
 */
#include "ads/VideoRuleSupport.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "meta/passes/PassesApi.h"
#include "ui/framework/messages/Toast.h"

namespace lexora::videorules {

namespace {
// Shared by StoredTime and StoreTime. Changing it affects how times already saved are read back.
constexpr const char* kTimeFormat = "yyyy/M/dd HH:mm:ss";
}

engine::DateTime StoredTime(const std::string& key) {
    const std::string text = DataManager::Instance()->GetString(key, "");
    if (text.empty()) return GameManager::Zero();
    return CommonMethod::TryParseDateTime(text, kTimeFormat);
}

void StoreTime(const std::string& key, const engine::DateTime& when) {
    DataManager::Instance()->SetString(key, CommonMethod::DateTimeToString(when, kTimeFormat));
}

int StoredInt(const std::string& key, int defaultValue) { return DataManager::Instance()->GetInt(key, defaultValue); }

void StoreInt(const std::string& key, int value) { DataManager::Instance()->SetInt(key, value); }

void ConfigError(const std::string& column, const std::string& value) {
    Log::Error("adconfig invalid value in " + column + ": " + value);
}

// Only asks; using up the right is left to the caller, as the shop's PayCoinVideo does.
bool PassHasAdRight() { return PassesApi::Current().HasAdDailyRight(); }

// Without a player, 0 fails any unlock test with a positive level.
int CurrentLevelId() { return DataManager::Player ? DataManager::Player->CurrentLevel : 0; }

void ShowNoVideoToast() { Toast::Instance()->ShowMessage("Failed to load AD, please try again later.", 2.5f); }

}  // namespace lexora::videorules

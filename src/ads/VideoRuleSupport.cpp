#include "ads/VideoRuleSupport.h"

#include "ads/AdPlacementHooks.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "ui/framework/messages/Toast.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"

namespace lexora::videorules {

namespace {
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

bool PassHasAdRight() {
    const auto& right = AdPlacementHooks::Current().hasAdDailyRight;
    return right && right();
}

int CurrentLevelId() { return DataManager::Player ? DataManager::Player->CurrentLevel : 0; }

GameController* RunningGame() {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    return scene ? scene->GetGameController() : nullptr;
}

void ShowNoVideoToast() { Toast::Instance()->ShowMessage("Failed to load AD, please try again later.", 2.5f); }

}  // namespace lexora::videorules

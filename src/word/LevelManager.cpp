/*
 * Decides what a start request leads to and passes the chosen row to
 * GameSceneController::InitLevel, after noting its id as the player's PlayLevel. PlayCurrentLevel
 * tries the endless introduction, an endless level, the rating prompt and the current main level
 * in that order and stops at the first that applies. The rating prompt splits the start in two:
 * ShowRate registers a handler for closed pages and sets mWaitingForRate, and OnRateClosed later
 * starts the main level.
 */
#include "word/LevelManager.h"

#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/records/ConfigRecords.h"
#include "engine/Application.h"
#include "engine/Split.h"
#include "platform/NativeBridge.h"
#include "ui/framework/pages/PageManager.h"
#include "word/EndlessLevelManager.h"
#include "word/GameSceneController.h"
#include "word/WordGameConfigs.h"
#include "ads/AdvertsApi.h"

namespace lexora {

namespace {

// Whether the text equals one of the '&'-separated items of the list (exact, case-sensitive). An empty
// item lists nothing: an empty list excludes no device, also one that does not report the value.
bool Listed(std::string_view list, std::string_view text) {
    for (std::string_view item : engine::Split(list, '&')) {
        if (!item.empty() && item == text) return true;
    }
    return false;
}

}  // namespace

void LevelManager::PlayCurrentLevel(bool pNeedOpenMenu, bool pNeedShowRate) {
    // Reported before the checks below, so it also counts calls that end in a page or a toast
    // instead of a level.
    AdvertsApi::Current().LevelEntered();
    PlayerData* player = DataManager::Player.get();
    if (!player) {
        Log::Error("LevelManager.PlayCurrentLevel: no player record");
        return;
    }
    const int trigger = GameSceneController::EnterLevelTrigger();
    EndlessLevelManager* endless = EndlessLevelManager::Instance();
    if (player->AllCommonLevelFinish || endless->CurrentPlayLevel() != 0) {
        // The introduction ends this call; no level is started behind it here.
        if (endless->NeedShowBeginPage()) {
            PageManager::Instance()->OpenUI(kEndlessBeginPage);
            return;
        }
        std::shared_ptr<LevelConfig> row = endless->GetLevel();
        if (!row) {
            // Every pool used up or a pool missing: start the pools afresh once before giving up.
            endless->ReleaseAllPools();
            row = endless->GetLevel();
        }
        if (!row) {
            Log::Error("LevelManager.PlayCurrentLevel: no endless level to play; back to the home page");
            PageManager::Instance()->ShowToast(kNoEndlessLevelToast, "");
            PageManager::Instance()->BackToHomeUI();
            return;
        }
        EnterEndlessLevel(*row, pNeedOpenMenu, trigger);
        return;
    }
    // Reached on the main-level path alone. pNeedOpenMenu is not kept over the prompt:
    // OnRateClosed starts the level with false.
    if (pNeedShowRate && IsOpenRate()) {
        ShowRate();
        return;
    }
    EnterNormalLevel(player->CurrentLevel, pNeedOpenMenu, trigger);
}

void LevelManager::EnterNormalLevel(int pLevelID, bool pNeedOpenMenu, int triggerId) {
    // Written before InitLevel, so that code reading PlayLevel during the start already sees the
    // new id.
    if (PlayerData* player = DataManager::Player.get()) player->PlayLevel = pLevelID;
    const auto& levels = DataManager::Instance()->LevelCfgSQL;
    std::shared_ptr<LevelConfig> row = levels ? levels->SelectTbyId<LevelConfig>(Value(pLevelID)) : nullptr;
    // Without a row the level record plays level 40000.
    GameSceneController::Instance()->InitLevel(row.get(), pNeedOpenMenu, triggerId);
}

void LevelManager::EnterEndlessLevel(const LevelConfig& pLevelConfig, bool pNeedOpenMenu, int triggerId) {
    if (PlayerData* player = DataManager::Player.get()) player->PlayLevel = pLevelConfig.Id;
    GameSceneController::Instance()->InitLevel(pLevelConfig, pNeedOpenMenu, triggerId);
}

// Cuts at the first '/', drops letters and blanks, then cuts at the first '.'. "iOS 16.4.1"
// becomes "16.4.1" and then "16". A missing '/' or '.' makes find return npos, and substr then
// keeps the whole text.
std::string LevelManager::MajorSystemVersion(std::string_view operatingSystem) {
    const std::string_view system = operatingSystem.substr(0, operatingSystem.find('/'));
    std::string digits;
    for (char c : system) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
        // Other characters than letters and blanks stay, so punctuation before the first '.'
        // remains in the result.
        if (!letter && !blank) digits += c;
    }
    return digits.substr(0, digits.find('.'));
}

bool LevelManager::IsOpenRate() {
    const auto& config = DataManager::Instance()->ConfigSQLite3Operate;
    auto rows = config ? config->SelectArrayT<RateShieldConfig>() : std::nullopt;
    if (!rows || rows->empty() || !rows->front()) return false;
    const RateShieldConfig& rule = *rows->front();
    // Despite the name, 1 is the value that lets the prompt through; any other value turns it off.
    if (rule.NoRatingSwitch != 1) return false;
    if (Listed(rule.NoRatingCountry, UPlayerPrefs::GetString("UserCountry", ""))) return false;
    if (Listed(rule.NoRatingLanguage, UPlayerPrefs::GetString("UserLanguage", ""))) return false;
    // The system is compared by its major version, so an item "13" covers 13.1 as well, while the
    // app version below must match as a whole.
    if (Listed(rule.NoRatingVersion, MajorSystemVersion(platform::NativeBridge::OperatingSystem()))) return false;
    return !Listed(rule.NoRatingAppVersion, engine::Application::Version());
}

void LevelManager::ShowRate() {
    // Returns without starting a level, so a caller has to ask IsOpenRate first, as
    // PlayCurrentLevel does.
    if (!IsOpenRate()) return;
    // Drops a registration left by an earlier call, so that the handler is not registered twice.
    StopWaitingForRate();
    // Set before the page opens, because OnRateClosed ignores a close while the flag is false,
    // including the direct call below.
    mWaitingForRate = true;
    PageManager::RegisterUiClosedEvent(PageManager::PageEventHandler(this, &LevelManager::OnRateClosed));
    PageManager::Instance()->SetShopButtonActive(false);
    if (PageManager::Instance()->OpenUI(kRatePage)) return;
    // A rating page that cannot open would leave the level waiting for ever: it starts now.
    Log::Error("LevelManager.ShowRate: the page " + std::string(kRatePage) + " did not open; the level starts");
    OnRateClosed(kRatePage, nullptr);
}

void LevelManager::OnRateClosed(const std::string& pUIName, PageBase*) {
    // Closes of other pages arrive here too and are passed over, as is a second close of the
    // rating page.
    if (pUIName != kRatePage || !mWaitingForRate) return;
    // The wait ends before the level starts, so a further close event during the start cannot
    // start it again.
    StopWaitingForRate();
    PageManager::Instance()->SetShopButtonActive(true);
    PlayerData* player = DataManager::Player.get();
    // Without a player record the shop button is restored but no level starts.
    if (player) EnterNormalLevel(player->CurrentLevel, false, GameSceneController::EnterLevelTrigger());
}

void LevelManager::StopWaitingForRate() {
    mWaitingForRate = false;
    // The handler is built anew from the same object and method and has to match the one ShowRate
    // registered.
    PageManager::UnRegisterUiClosedEvent(PageManager::PageEventHandler(this, &LevelManager::OnRateClosed));
}

}  // namespace lexora

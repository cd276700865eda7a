#include "meta/profile/ThemeManager.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "meta/daily/DailyApi.h"

namespace lexora {

void ThemeManager::Init() {
    mThemeElements.clear();
    configs.clear();
    mAppliedThemeId.reset();
    mCommonLevelThemesSortedByUnlockLevel.clear();
    mEndlessTheme.reset();
    std::vector<const ThemeConfig*> common;
    if (auto& db = DataManager::Instance()->ConfigSQLite3Operate) {
        if (auto rows = db->SelectArrayT<ThemeConfig>()) {
            for (const auto& row : *rows) {
                if (!row || configs.count(row->Id)) continue;
                const ThemeConfig& kept = configs.emplace(row->Id, *row).first->second;
                if (kept.ThemeType == 0) common.push_back(&kept);
                if (kept.ThemeType == 2 && !mEndlessTheme) mEndlessTheme = kept.Id;
            }
        }
    }
    std::stable_sort(common.begin(), common.end(),
                     [](const ThemeConfig* a, const ThemeConfig* b) { return a->UnlockLevel < b->UnlockLevel; });
    for (const ThemeConfig* row : common) mCommonLevelThemesSortedByUnlockLevel.push_back(row->Id);
    HasTheme.clear();
    TryUnlockTheme(false);
    UpdateThemeConfig(CurrentUseThemeID());
    initialized = true;
}

void ThemeManager::UnlockTheme(int themeId, bool needChangeToThis) {
    if (IsThemeOwned(themeId)) return;
    HasTheme.push_back(themeId);
    if (needChangeToThis) SetCurrentUseTheme(themeId, false);
    EventDispatcher::TriggerEvent<EventKey::E_UnlockTheme>(themeId);
}

void ThemeManager::TryUnlockTheme(bool isJump) {
    std::optional<int> newest;
    if (const PlayerData* player = DataManager::Player.get()) {
        // A theme is due once its unlock level is completed: the level before the current one, or the
        // current one itself when every main level is finished.
        const int threshold = player->CurrentLevel - (player->AllCommonLevelFinish ? 0 : 1);
        for (int id : mCommonLevelThemesSortedByUnlockLevel) {
            const ThemeConfig* row = GetThemeConfigByID(id);
            if (!row || threshold < row->UnlockLevel) continue;
            if (!IsThemeOwned(id)) newest = id;
            UnlockTheme(id, !isJump);
        }
    }
    if (mEndlessTheme && UPlayerPrefs::GetBool(kUnlockedEndlessTheme, false) && !IsThemeOwned(*mEndlessTheme)) {
        newest = *mEndlessTheme;
        UnlockTheme(*mEndlessTheme, !isJump);
    }
    if (isJump && newest) SetCurrentUseTheme(*newest, false);
}

int ThemeManager::GetRemoteThemeCount(int remoteLevel) const {
    auto levels = DataManager::Instance()->LevelCfgSQL;
    const bool shortOfTheEnd = levels && levels->SelectTbyId<LevelConfig>(Value(remoteLevel + 1)) != nullptr;
    const int threshold = remoteLevel - (shortOfTheEnd ? 1 : 0);
    int count = 0;
    for (int id : mCommonLevelThemesSortedByUnlockLevel) {
        const ThemeConfig* row = GetThemeConfigByID(id);
        if (row && row->UnlockLevel <= threshold) ++count;
    }
    Log::Error("<color> GetRemoteThemeCount </color>" + std::to_string(count));
    const int daily = DailyApi::Current().GetRemoteDailyThemeCount();
    Log::Error("<color> GetRemoteDailyThemeCount </color>" + std::to_string(daily));
    return count + daily;
}

void ThemeManager::SetEndlessTheme() {
    if (!mEndlessTheme) return;
    UPlayerPrefs::SetBool(kUnlockedEndlessTheme, true);
    UnlockTheme(*mEndlessTheme, false);
    SetCurrentUseTheme(*mEndlessTheme, false);
}

const ThemeConfig* ThemeManager::GetLatelyUnlockedCommonLevelTheme(int pCurrentLevelID, const ThemeConfig** pPrevious,
                                                                   const ThemeConfig** pNext) const {
    std::vector<const ThemeConfig*> sorted;
    for (int id : mCommonLevelThemesSortedByUnlockLevel) {
        if (const ThemeConfig* row = GetThemeConfigByID(id)) sorted.push_back(row);
    }
    const ThemeConfig* previous = nullptr;
    const ThemeConfig* next = nullptr;
    const ThemeConfig* current = nullptr;
    const size_t n = sorted.size();
    bool matched = false;
    for (size_t i = 0; i + 1 < n; ++i) {
        if (sorted[i]->UnlockLevel < pCurrentLevelID && sorted[i + 1]->UnlockLevel >= pCurrentLevelID) {
            current = sorted[i];
            previous = i > 0 ? sorted[i - 1] : nullptr;
            next = sorted[i + 1];
            matched = true;
            break;
        }
    }
    if (!matched) {
        current = n > 0 ? sorted[n - 1] : nullptr;
        previous = n > 1 ? sorted[n - 2] : nullptr;
    }
    if (pPrevious) *pPrevious = previous;
    if (pNext) *pNext = next;
    return current;
}

ThemeProgress ThemeManager::GetThemeProgress(int pCurrentLevelID) const {
    const ThemeConfig* next = nullptr;
    const ThemeConfig* current = GetLatelyUnlockedCommonLevelTheme(pCurrentLevelID, nullptr, &next);
    ThemeProgress progress;
    if (!current || !next) {
        Log::Error("tCurrentTheme == null || tNextTheme == null");
        return progress;
    }
    progress.maxProgress = next->UnlockLevel - current->UnlockLevel;
    progress.collected = IsThemeOwned(next->Id);
    progress.currentProgress = progress.collected ? progress.maxProgress : pCurrentLevelID - current->UnlockLevel;
    const PlayerData* player = DataManager::Player.get();
    progress.allMainLevelThemeUnlocked = player && player->AllCommonLevelFinish && progress.collected;
    return progress;
}

const ThemeConfig* ThemeManager::GetThemeUnlock(int pLevelID) const {
    for (const auto& [id, row] : configs) {
        if (row.UnlockLevel == pLevelID) return &row;
    }
    return nullptr;
}

void ThemeManager::SetLatelyUnlockedCommonLevelTheme(bool switchByUser) {
    const PlayerData* player = DataManager::Player.get();
    if (!player) return;
    if (const ThemeConfig* theme = GetLatelyUnlockedCommonLevelTheme(player->CurrentLevel)) SetCurrentUseTheme(theme->Id, switchByUser);
}

int ThemeManager::CurrentUseThemeID() const {
    return UPlayerPrefs::GetInt(playerCurrentuseTheme, kDefaultThemeId);
}

void ThemeManager::SetCurrentUseTheme(int themeId, bool /*switchByUser*/) {
    if (normalAndDailyThemeInited) UPlayerPrefs::SetInt(playerCurrentuseTheme, themeId);
    UpdateTheme(themeId);
}

void ThemeManager::UpdateThemeConfig(int InThemeId) {
    const ThemeConfig* applied = CurrentUseTheme();
    if (applied && applied->Id == InThemeId) return;
    mAppliedThemeId = IsThemeID(InThemeId) ? InThemeId : kDefaultThemeId;
}

void ThemeManager::UpdateTheme(int InThemeId) {
    UpdateThemeConfig(InThemeId);
    // Views may leave the registry while it is walked (a themed text without a text does).
    std::vector<uint32_t> keys;
    keys.reserve(mThemeElements.size());
    for (const auto& [key, element] : mThemeElements) keys.push_back(key);
    for (uint32_t key : keys) {
        auto it = mThemeElements.find(key);
        if (it == mThemeElements.end()) continue;
        if (it->second.isObject) {
            auto state = it->second.state.lock();
            if (!state || !state->alive) {
                mThemeElements.erase(it);
                continue;
            }
        }
        it->second.view->UpdateTheme(CurrentUseTheme());
    }
    EventDispatcher::TriggerEvent<EventKey::E_ChangeTheme>(InThemeId);
}

void ThemeManager::RegisterTheme(ITheme* InTheme) {
    if (!InTheme) return;
    InTheme->SetKey(++themeKey);
    Element element;
    element.view = InTheme;
    if (auto* object = dynamic_cast<engine::Object*>(InTheme)) {
        element.state = object->State();
        element.isObject = true;
    }
    mThemeElements[InTheme->Key()] = std::move(element);
}

void ThemeManager::UnRegisterTheme(ITheme* InTheme) {
    if (!InTheme) return;
    auto it = mThemeElements.find(InTheme->Key());
    if (it != mThemeElements.end() && it->second.view == InTheme) mThemeElements.erase(it);
}

bool ThemeManager::IsRegistered(const ITheme* InTheme) const {
    if (!InTheme) return false;
    auto it = mThemeElements.find(InTheme->Key());
    return it != mThemeElements.end() && it->second.view == InTheme;
}

std::shared_ptr<engine::Sprite> ThemeManager::GetThemeIcon(const std::string& pThemeIconName, const AssetOwner& manageLabel) {
    return ResourcesManager::Instance()->Load<engine::Sprite>(THEME_ICON_PATH + pThemeIconName, manageLabel);
}

}  // namespace lexora

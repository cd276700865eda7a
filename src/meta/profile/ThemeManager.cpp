/*
 * Loads the theme rows, tracks which themes the player owns and pushes the applied theme to
 * registered views and shared materials. Init fills the rows, their colours and the sorted common
 * ids, then rebuilds ownership; the queries read those tables and need it to have run. Ownership
 * grows through UnlockTheme, which the progress, endless, stored and cloud paths share. A switch
 * runs from SetCurrentUseTheme (store and report) to UpdateTheme (views and event) to
 * UpdateThemeConfig (applied id and materials). The flags initialized and
 * normalAndDailyThemeInited hold back storing while start-up is still rebuilding state.
 */
#include "meta/profile/ThemeManager.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/GameTools.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "meta/daily/DailyApi.h"

namespace lexora {

namespace {

// The colour columns read once per row; a text that is no colour reads white and is logged once here.
ThemeColors ReadColors(const ThemeConfig& row) {
    ThemeColors colors;
    for (int c = 0; c < kThemeConfigColumns; ++c) {
        const std::string* text = ThemeColorColumn(row, static_cast<ThemeConfigEnum>(c));
        if (!text) continue;
        engine::Color32 parsed;
        colors.valid[c] = engine::ParseHtmlColor(*text, &parsed);
        if (colors.valid[c]) {
            colors.color[c] = parsed;
        } else {
            Log::Error("ThemeConfig " + std::to_string(row.Id) + ": column " + std::to_string(c) + " is no colour: \"" + *text + "\"");
        }
    }
    return colors;
}

engine::Color Column(const ThemeColors& colors, ThemeConfigEnum column) { return colors.Of(column).ToColor(); }

int CurrentLevel() {
    const PlayerData* player = DataManager::Player.get();
    return player ? player->CurrentLevel : 0;
}

}  // namespace

// An empty name is refused as well, so a cleared art name and a bad one end the same way in the
// loaders below. '/' and '.' fail the test, so "../Bg1" cannot lead out of the art folder.
bool ThemeManager::IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Starts from cleared tables, so a repeated call rebuilds and does not add. The order matters:
// rows come first because unlocking looks them up, then the materials because applying a theme
// recolours them, then ownership, and last the stored theme.
void ThemeManager::Init() {
    // Read before the rebuild below, which must not store a partial list over it.
    initialized = false;
    const std::string storedOwned = UPlayerPrefs::GetString(kOwnedThemes, "");
    mThemeElements.clear();
    configs.clear();
    mColors.clear();
    // Without this reset a second Init could find the same id still applied; UpdateThemeConfig
    // would then return early and leave the new materials uncoloured.
    mAppliedThemeId.reset();
    mCommonLevelThemesSortedByUnlockLevel.clear();
    mEndlessTheme.reset();
    normalAndDailyThemeInited = false;
    std::vector<const ThemeConfig*> common;
    if (auto& db = DataManager::Instance()->ConfigSQLite3Operate) {
        if (auto rows = db->SelectArrayT<ThemeConfig>()) {
            for (const auto& row : *rows) {
                // The first row with an id wins; a later duplicate is dropped whole, so it reaches
                // neither the colours nor the sorted list.
                if (!row || configs.count(row->Id)) continue;
                ThemeConfig kept = *row;
                // The art names become resource paths: a downloaded table may name only plain names.
                for (std::string* name : {&kept.MapIcon, &kept.BgName}) {
                    if (!name->empty() && !IsPlainName(*name)) {
                        Log::Error("ThemeConfig " + std::to_string(kept.Id) + ": the art name \"" + *name + "\" is not a plain name");
                        name->clear();
                    }
                }
                // A std::map does not move its elements on insertion, so the pointers collected in
                // common stay valid while more rows are added.
                const ThemeConfig& stored = configs.emplace(kept.Id, std::move(kept)).first->second;
                mColors.emplace(stored.Id, ReadColors(stored));
                if (stored.ThemeType == 0) common.push_back(&stored);
                if (stored.ThemeType == 2 && !mEndlessTheme) mEndlessTheme = stored.Id;
            }
        }
    }
    // Stable, so themes sharing an unlock level keep the order of the table. The searches below
    // rely on the list being ascending.
    std::stable_sort(common.begin(), common.end(),
                     [](const ThemeConfig* a, const ThemeConfig* b) { return a->UnlockLevel < b->UnlockLevel; });
    for (const ThemeConfig* row : common) mCommonLevelThemesSortedByUnlockLevel.push_back(row->Id);

    auto shader = engine::Shader::Find(kGradientShader);
    for (auto* material : {&mButtonMaterial, &mTopSelectWordsMateria, &mTopAnswerMaterial, &mConstButtonMaterial, &mConstTopAnswerMaterial}) {
        *material = std::make_shared<engine::Material>(shader);
    }
    // The two constant materials take the default theme's colours once here; UpdateMaterials
    // leaves them out, so they look the same whatever theme is applied.
    if (const ThemeColors* first = ColorsOf(kDefaultThemeId)) {
        mConstButtonMaterial->SetColor("_MainColor", Column(*first, ThemeConfigEnum::BtnTop));
        mConstButtonMaterial->SetColor("_SecondColor", Column(*first, ThemeConfigEnum::BtnBottom));
        mConstTopAnswerMaterial->SetColor("_MainColor", Column(*first, ThemeConfigEnum::AnswerTop));
        mConstTopAnswerMaterial->SetColor("_SecondColor", Column(*first, ThemeConfigEnum::AnswerBottom));
    }

    HasTheme.clear();
    // Progress comes first and the stored list is joined after it; UnlockTheme skips ids already
    // owned, so an id found in both appears once. Saving is left to the single call below because
    // initialized is still false.
    TryUnlockTheme(false);
    LoadStoredOwnedThemes(storedOwned);
    SaveOwnedThemes();
    // TryUnlockTheme(false) may have applied a newly owned theme on the way; this puts the
    // player's stored choice back in force.
    UpdateThemeConfig(CurrentUseThemeID());
    initialized = true;
}

// Skips what cannot be read and keeps the rest. For "1&x&5", with rows 1 and 5 in the table, both
// ids are unlocked and "x" sets damaged. The loop runs while start <= size so that the empty part
// after a trailing '&' is seen too and counts as damage.
void ThemeManager::LoadStoredOwnedThemes(const std::string& stored) {
    if (stored.empty()) return;
    bool damaged = false;
    size_t start = 0;
    while (start <= stored.size()) {
        size_t end = stored.find('&', start);
        if (end == std::string::npos) end = stored.size();
        const std::string part = stored.substr(start, end - start);
        start = end + 1;
        char* tail = nullptr;
        const long id = part.empty() ? 0 : std::strtol(part.c_str(), &tail, 10);
        // The empty test must come first: only strtol sets tail, which is still null for an empty
        // part.
        if (part.empty() || *tail != '\0' || !IsThemeID(static_cast<int>(id))) {
            damaged = true;
            continue;
        }
        UnlockTheme(static_cast<int>(id), false);
    }
    if (damaged) Log::Error("ThemeManager: the stored owned themes \"" + stored + "\" are damaged; the readable ones are kept");
}

void ThemeManager::SaveOwnedThemes() const {
    std::string text;
    for (int id : HasTheme) {
        if (!text.empty()) text += '&';
        text += std::to_string(id);
    }
    UPlayerPrefs::SetString(kOwnedThemes, text);
}

// HasTheme is in order of acquisition, so the ids are sorted here. An owned id without a row is
// left out, which lets GetOwnedDailyThemeNames use the rows without a null check.
std::vector<int> ThemeManager::OwnedOfType(int type) const {
    std::vector<int> ids;
    for (int id : HasTheme) {
        const ThemeConfig* row = GetThemeConfigByID(id);
        if (row && row->ThemeType == type) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int> ThemeManager::GetNormalLevelThemeIDs() const {
    std::vector<int> ids;
    for (const auto& [id, row] : configs) {
        if (row.ThemeType == 0) ids.push_back(id);
    }
    return ids;  // the map keeps them ascending
}

std::string ThemeManager::GetOwnedDailyThemeNames() const {
    std::string names;
    for (int id : GetOwnedDailyThemeIDs()) names += LocalLanguage::Instance()->Item(GetThemeConfigByID(id)->ThemeName) + "_";
    return names;
}

// The id is added before the switch and the event, so their handlers already see it as owned. It
// is not checked against the table here; LoadStoredOwnedThemes and ApplyRemoteOwnedThemes do that
// before they call.
void ThemeManager::UnlockTheme(int themeId, bool needChangeToThis) {
    if (IsThemeOwned(themeId)) return;
    HasTheme.push_back(themeId);
    // During start-up the owned list is stored once it is complete.
    if (initialized) SaveOwnedThemes();
    if (needChangeToThis) SetCurrentUseTheme(themeId, false);
    EventDispatcher::TriggerEvent<EventKey::E_UnlockTheme>(themeId);
}

void ThemeManager::ApplyRemoteOwnedThemes(const std::vector<int>& themeIds) {
    for (int id : themeIds) {
        if (IsThemeID(id)) UnlockTheme(id, false);
    }
}

// With isJump false each newly due theme is switched to as it is unlocked, in ascending unlock
// level, so the last one stays. With isJump true they are unlocked without a switch and a single
// one follows at the end.
void ThemeManager::TryUnlockTheme(bool isJump) {
    std::optional<int> newest;
    if (const PlayerData* player = DataManager::Player.get()) {
        // A theme is due once its unlock level is completed: the level before the current one, or the
        // current one itself when every main level is finished.
        const int threshold = player->CurrentLevel - (player->AllCommonLevelFinish ? 0 : 1);
        // At CurrentLevel 20 with levels left, threshold is 19 and a theme with unlock level 20 is
        // not yet due; once all main levels are finished threshold is 20 and it is.
        for (int id : mCommonLevelThemesSortedByUnlockLevel) {
            const ThemeConfig* row = GetThemeConfigByID(id);
            if (!row || threshold < row->UnlockLevel) continue;
            // Noted before UnlockTheme, after which the id would count as owned. Later matches
            // overwrite earlier ones, and a newly owned endless theme below overwrites them all.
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
    // A following level in the table means remoteLevel itself is not completed yet. At remoteLevel
    // 20 a theme with unlock level 20 is left out if level 21 exists and counted if it does not.
    const bool shortOfTheEnd = levels && levels->SelectTbyId<LevelConfig>(Value(remoteLevel + 1)) != nullptr;
    const int threshold = remoteLevel - (shortOfTheEnd ? 1 : 0);
    int count = 0;
    for (int id : mCommonLevelThemesSortedByUnlockLevel) {
        const ThemeConfig* row = GetThemeConfigByID(id);
        if (row && row->UnlockLevel <= threshold) ++count;
    }
    Log::Debug("<color> GetRemoteThemeCount </color>" + std::to_string(count));
    const int daily = DailyApi::Current().GetRemoteDailyThemeCount();
    Log::Debug("<color> GetRemoteDailyThemeCount </color>" + std::to_string(count + daily));
    return count + daily;
}

void ThemeManager::SetEndlessTheme() {
    if (!mEndlessTheme) return;
    UnlockTheme(*mEndlessTheme, true);
    UPlayerPrefs::SetBool(kUnlockedEndlessTheme, true);
    SetCurrentUseTheme(*mEndlessTheme, false);
}

void ThemeManager::ResetTheme() {
    if (!HasTheme.empty()) {
        SetCurrentUseTheme(HasTheme.back(), false);
    } else {
        UnlockTheme(kDefaultThemeId, true);
    }
}

// Looks for two neighbours, the first with its unlock level below the given level and the second
// at or above it. With unlock levels 10, 20 and 30, level 20 gives current 10 and next 20; level
// 21 gives previous 10, current 20 and next 30. Level 31, and equally level 10, match no pair: the
// result is then current 30, previous 20 and next null.
const ThemeConfig* ThemeManager::GetLatelyUnlockedCommonLevelTheme(int pCurrentLevelID, const ThemeConfig** pPrevious,
                                                                   const ThemeConfig** pNext) const {
    const ThemeConfig* previous = nullptr;
    const ThemeConfig* next = nullptr;
    const ThemeConfig* current = nullptr;
    const auto& sorted = mCommonLevelThemesSortedByUnlockLevel;
    auto row = [this, &sorted](size_t i) { return GetThemeConfigByID(sorted[i]); };
    const size_t n = sorted.size();
    bool matched = false;
    for (size_t i = 0; i + 1 < n; ++i) {
        if (row(i)->UnlockLevel < pCurrentLevelID && row(i + 1)->UnlockLevel >= pCurrentLevelID) {
            current = row(i);
            previous = i > 0 ? row(i - 1) : nullptr;
            next = row(i + 1);
            matched = true;
            break;
        }
    }
    if (!matched) {
        current = n > 0 ? row(n - 1) : nullptr;
        previous = n > 1 ? row(n - 2) : nullptr;
    }
    if (pPrevious) *pPrevious = previous;
    if (pNext) *pNext = next;
    return current;
}

// With the current theme at 10 and the next at 20, level 14 gives 4 of 10. If the next theme is
// already owned, the result is 10 of 10 whatever the level.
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

bool ThemeManager::IsPastLastCommonTheme(int pCurrentLevelID) const {
    if (mCommonLevelThemesSortedByUnlockLevel.empty()) return false;
    const ThemeConfig* last = GetThemeConfigByID(mCommonLevelThemesSortedByUnlockLevel.back());
    return last && pCurrentLevelID > last->UnlockLevel;
}

const ThemeConfig* ThemeManager::GetThemeUnlock(int pLevelID) const {
    for (const auto& [id, row] : configs) {
        if (row.UnlockLevel == pLevelID) return &row;
    }
    return nullptr;
}

const ThemeConfig* ThemeManager::GetCurrentUnlockingTheme() const {
    const int level = CurrentLevel();
    for (int id : mCommonLevelThemesSortedByUnlockLevel) {
        const ThemeConfig* row = GetThemeConfigByID(id);
        if (row && row->UnlockLevel >= level) return row;
    }
    return nullptr;
}

std::shared_ptr<engine::Sprite> ThemeManager::GetNextThemeIcon(const AssetOwner& manageLabel) {
    const ThemeConfig* next = nullptr;
    const ThemeConfig* current = GetLatelyUnlockedCommonLevelTheme(CurrentLevel() - 1, nullptr, &next);
    // Past the last common theme next is null and the current one's icon stands in; both are null
    // only when there are no common themes.
    const ThemeConfig* shown = next ? next : current;
    return shown ? GetThemeIcon(shown->MapIcon, manageLabel) : nullptr;
}

void ThemeManager::SetLatelyUnlockedCommonLevelTheme(bool switchByUser) {
    if (const ThemeConfig* theme = GetLatelyUnlockedCommonLevelTheme(CurrentLevel())) SetCurrentUseTheme(theme->Id, switchByUser);
}

int ThemeManager::CurrentUseThemeID() const {
    return UPlayerPrefs::GetInt(playerCurrentuseTheme, kDefaultThemeId);
}

void ThemeManager::SetCurrentUseTheme(int themeId, bool switchByUser) {
    // Read before SetInt, or the report would give the new id as the old one too.
    const int old = CurrentUseThemeID();
    if (normalAndDailyThemeInited) {
        UPlayerPrefs::SetInt(playerCurrentuseTheme, themeId);
        ReportSwitch(old, themeId, switchByUser);
    }
    UpdateTheme(themeId);
}

// The "ThemeSwitch" row names a theme by its name's text id immediately followed by the name.
void ThemeManager::ReportSwitch(int oldId, int newId, bool switchByUser) const {
    auto named = [this](int id) {
        const ThemeConfig* row = GetThemeConfigByID(id);
        return row ? std::to_string(row->ThemeName) + LocalLanguage::Instance()->Item(row->ThemeName) : std::string();
    };
    AnalyticsApi::Current().PutThemeSwitch(switchByUser, named(oldId), named(newId));
    ReportSink::Current().LogCustomEvent("use_theme", {{"version", GameTools::Version()},
                                                       {"normalLevel", std::to_string(CurrentLevel())},
                                                       {"themeId_new", std::to_string(newId)},
                                                       {"themeId_old", std::to_string(oldId)},
                                                       {"changeType", switchByUser ? "change" : "auto"}});
}

// The early return spares recolouring when the row is already applied. An unknown id does not
// equal the fallback row's id, so each such call applies kDefaultThemeId again.
void ThemeManager::UpdateThemeConfig(int InThemeId) {
    const ThemeConfig* applied = CurrentUseTheme();
    if (applied && applied->Id == InThemeId) return;
    mAppliedThemeId = IsThemeID(InThemeId) ? InThemeId : kDefaultThemeId;
    UpdateMaterials();
}

void ThemeManager::UpdateMaterials() {
    const ThemeConfig* applied = CurrentUseTheme();
    const ThemeColors* colors = applied ? ColorsOf(applied->Id) : nullptr;
    if (!colors || !mButtonMaterial) return;
    const std::pair<engine::Material*, std::pair<ThemeConfigEnum, ThemeConfigEnum>> materials[] = {
        {mButtonMaterial.get(), {ThemeConfigEnum::BtnTop, ThemeConfigEnum::BtnBottom}},
        {mTopSelectWordsMateria.get(), {ThemeConfigEnum::WordTop, ThemeConfigEnum::WordBottom}},
        {mTopAnswerMaterial.get(), {ThemeConfigEnum::AnswerTop, ThemeConfigEnum::AnswerBottom}},
    };
    for (const auto& [material, columns] : materials) {
        material->SetColor("_MainColor", Column(*colors, columns.first));
        material->SetColor("_SecondColor", Column(*colors, columns.second));
    }
}

void ThemeManager::UpdateTheme(int InThemeId) {
    UpdateThemeConfig(InThemeId);
    // Views may leave (or join) the registry while it is walked: the keys are taken first. A broadcast
    // started from inside a broadcast walks its own copy.
    std::vector<uint32_t> nested;
    // mBroadcastKeys belongs to the outermost broadcast; a nested call that reused it would clear
    // the list the outer loop is still walking.
    std::vector<uint32_t>& keys = mBroadcastDepth == 0 ? mBroadcastKeys : nested;
    keys.clear();
    for (const auto& entry : mThemeElements) keys.push_back(entry.first);
    ++mBroadcastDepth;
    const ThemeConfig* applied = CurrentUseTheme();
    for (uint32_t key : keys) {
        // Looked up again because an earlier view's UpdateTheme may have removed this entry. A
        // view registered during the walk is not in keys and is not called by this broadcast.
        auto it = mThemeElements.find(key);
        if (it == mThemeElements.end()) continue;
        // Only engine objects carry a state that tells whether they are gone. Other views are
        // called through the raw pointer, so they must unregister before they are destroyed.
        if (it->second.isObject) {
            auto state = it->second.state.lock();
            if (!state || !state->alive) {
                mThemeElements.erase(it);
                continue;
            }
        }
        it->second.view->UpdateTheme(applied);
    }
    --mBroadcastDepth;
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
    // The view is compared as well as the key: ResetThemeKeys starts the counter again, so an old
    // key may by then belong to another view.
    if (it != mThemeElements.end() && it->second.view == InTheme) mThemeElements.erase(it);
}

bool ThemeManager::IsRegistered(const ITheme* InTheme) const {
    if (!InTheme) return false;
    auto it = mThemeElements.find(InTheme->Key());
    return it != mThemeElements.end() && it->second.view == InTheme;
}

// Hands out the shared instance, not a copy, so the colours UpdateMaterials sets later reach the
// graphics that were given it. Null before Init has made the materials.
std::shared_ptr<engine::Material> ThemeManager::MaterialOf(ThemeImgType InType) const {
    switch (InType) {
        case ThemeImgType::Button: return mButtonMaterial;
        case ThemeImgType::TopSelectWordsBG: return mTopSelectWordsMateria;
        case ThemeImgType::TopAnswer: return mTopAnswerMaterial;
        case ThemeImgType::ConstColorButton: return mConstButtonMaterial;
        case ThemeImgType::ConstTopAnswer: return mConstTopAnswerMaterial;
        default: return nullptr;
    }
}

void ThemeManager::RegisterButton(engine::Graphic* InGraphic, ThemeImgType InType) {
    if (!InGraphic) return;
    if (auto material = MaterialOf(InType)) InGraphic->SetMaterial(std::move(material));
}

std::shared_ptr<engine::Sprite> ThemeManager::GetThemeIcon(const std::string& pThemeIconName, const AssetOwner& manageLabel) {
    if (!IsPlainName(pThemeIconName)) return nullptr;
    // The pictures are packaged under "Art/" (drawn at build time).
    return ResourcesManager::Instance()->Load<engine::Sprite>(std::string("Art/") + THEME_ICON_PATH + pThemeIconName, manageLabel);
}

// Background and effect share the row's BgName and differ only in folder: "Sea" would load
// "UI/Theme/Bg/Sea" and "UI/Theme/BgEffect/Sea". A name that Init cleared ends here as null.
engine::GameObject* ThemeManager::InstantiateArt(const char* folder, int themeId) {
    const ThemeConfig* row = GetThemeConfigByID(themeId);
    if (!row || !IsPlainName(row->BgName)) return nullptr;
    return ResourcesManager::Instance()->Instantiate(folder + row->BgName, nullptr, true);
}

engine::GameObject* ThemeManager::GetThemeBG(int themeId) { return InstantiateArt(THEME_BG_PATH, themeId); }

engine::GameObject* ThemeManager::GetThemeBGEffect(int themeId) { return InstantiateArt(THEME_BG_EFFECT_PATH, themeId); }

}  // namespace lexora

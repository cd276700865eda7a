/*
 * Picks the next endless level and keeps the record of the picks in the archive. GetLevel returns
 * the unfinished level while its row can be read; otherwise it loads the pools if needed, finds
 * the pool of the current difficulty, draws a theme entry by weight, then a level inside it, and
 * stores the outcome. A hold-back is stored as the endless count at the time of the pick, so it
 * runs down as EndlessLevelFinish raises that count, not with the clock. The list of picked levels
 * and its lookup set must hold the same ids.
 */
#include "word/EndlessLevelManager.h"

#include <algorithm>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "engine/Random.h"
#include "engine/Split.h"
#include "word/WordGameConfigs.h"

namespace lexora {

namespace {

// Values already saved are found by these keys. After a rename the getters would answer with their
// defaults and Init would start without the earlier picks.
constexpr const char* kCurrentPlayLevel = "EndlessCurrentPlayLevel";
constexpr const char* kCurrentThemeTextID = "EndlessCurrentThemeTextID";
constexpr const char* kNeedShowBeginPage = "EndlessNeedShowBeginPage";
constexpr const char* kPickedThemes = "EndlessPickedThemes";
constexpr const char* kPickedLevels = "EndlessPickedLevels";

// Null stands for a missing database as well as a missing row, so callers handle both with one
// check.
std::shared_ptr<LevelConfig> EndlessRow(int id) {
    const auto& db = DataManager::Instance()->EndlessLevelSQL;
    return db ? db->SelectTbyId<LevelConfig>(Value(id)) : nullptr;
}

}  // namespace

// "3|101,102|5" gives difficulty 3, levels 101 and 102 and weight 5. Text with fewer than three
// members leaves the entry without levels and with weight 0, so it can't win a draw.
LevelsWithSameThemeDifficulty::LevelsWithSameThemeDifficulty(int themeId, std::string_view serialized) : ThemeID(themeId) {
    const std::vector<std::string_view> members = engine::Split(serialized, MEMBER_SEPARATOR);
    if (members.size() < 3) {
        Log::Error("ThemeLevelsWithSameDifficulty invalid SerializedString: " + std::string(serialized));
        return;
    }
    Difficulty = CommonMethod::TryParseInt(members[0]);
    Levels = CommonMethod::TryParseListInt(members[1], LEVEL_SEPARATOR);
    AppearWordsCount = CommonMethod::TryParseInt(members[2]);
}

// --- Stored values ---------------------------------------------------------------------------------------

int EndlessLevelManager::CurrentPlayLevel() const { return DataManager::Instance()->GetInt(kCurrentPlayLevel, 0); }
void EndlessLevelManager::SetCurrentPlayLevel(int level) { DataManager::Instance()->SetInt(kCurrentPlayLevel, level); }
int EndlessLevelManager::CurrentThemeTextID() const { return DataManager::Instance()->GetInt(kCurrentThemeTextID, 0); }
void EndlessLevelManager::SetCurrentThemeTextID(int id) { DataManager::Instance()->SetInt(kCurrentThemeTextID, id); }
bool EndlessLevelManager::NeedShowBeginPage() const { return DataManager::Instance()->GetBool(kNeedShowBeginPage, true); }
void EndlessLevelManager::SetNeedShowBeginPage(bool value) { DataManager::Instance()->SetBool(kNeedShowBeginPage, value); }

// Without a player the count is 0, which is also the first step of the curve.
int EndlessLevelManager::EndlessCount() const { return DataManager::Player ? DataManager::Player->EndlessLevelIndex : 0; }

// The upper bound is excluded, and callers rely on it when they pass a list's size to get an
// index. A set RandomRange replaces the engine's source for every draw made here.
int EndlessLevelManager::Draw(int min, int max) { return RandomRange ? RandomRange(min, max) : engine::Random::Range(min, max); }

// Clearing the level makes the next GetLevel pick anew. The higher count moves the curve one step
// on and brings each held-back theme one level closer to its release.
void EndlessLevelManager::EndlessLevelFinish() {
    SetCurrentPlayLevel(0);
    if (DataManager::Player) DataManager::Player->AddEndlessLevelIndex();
}

// --- Loading ---------------------------------------------------------------------------------------------

void EndlessLevelManager::Init() {
    // Pool entries are appended below, so a second Init without this clearing would hold each of
    // them twice.
    mPickedThemes.Clear();
    mPickedLevels.clear();
    mPickedLevelSet.clear();
    mAllLevelsPool.clear();
    DataManager* data = DataManager::Instance();
    // The pieces split off below are views into this string, so it has to outlive the loop.
    const std::string themes = data->GetString(kPickedThemes, "");
    for (std::string_view item : engine::Split(themes, LEVELS_WITH_SAME_DIFFICULTY_SEPARATOR)) {
        if (item.empty()) continue;
        const std::vector<std::string_view> parts = engine::Split(item, PICKED_THEME_INFO_SEPARATOR);
        if (parts.size() < 2) {
            Log::Error("Invalid PickedThemeInfo : " + std::string(item));
            continue;
        }
        // "12,340&7,355" reads as theme 12 picked at count 340 and theme 7 at count 355.
        mPickedThemes[CommonMethod::TryParseInt(parts[0])] = CommonMethod::TryParseInt(parts[1]);
    }
    const std::string levels = data->GetString(kPickedLevels, "");
    if (!levels.empty()) {
        for (int id : CommonMethod::TryParseListInt(levels, LEVELS_WITH_SAME_DIFFICULTY_SEPARATOR)) AddPickedLevel(id);
    }
    if (const auto& db = data->EndlessLevelSQL) {
        if (auto rows = db->SelectArrayT<ThemeGeneratedLevelsConfig>()) {
            for (const auto& row : *rows) {
                if (!row) continue;
                for (std::string_view entry : engine::Split(row->LevelsInfo, LEVELS_WITH_SAME_DIFFICULTY_SEPARATOR)) {
                    LevelsWithSameThemeDifficulty theme(row->ThemeID, entry);
                    // The first entry of a difficulty creates its pool. One theme may have entries
                    // in several pools; its hold-back is kept by theme id and so covers them all.
                    LevelsPool& pool = mAllLevelsPool[theme.Difficulty];
                    pool.Difficulty = theme.Difficulty;
                    pool.themes.push_back(std::move(theme));
                }
            }
        }
    }
    mInited = true;
}

// Additions go through here so that the list and the set stay in step.
void EndlessLevelManager::AddPickedLevel(int level) {
    mPickedLevels.push_back(level);
    mPickedLevelSet.insert(level);
}

// --- The pick --------------------------------------------------------------------------------------------

std::shared_ptr<LevelConfig> EndlessLevelManager::GetLevel() {
    const int current = CurrentPlayLevel();
    // A stored id whose row can't be read falls through to a new pick, which then overwrites it.
    if (current > 0) {
        if (auto row = EndlessRow(current)) return row;
    }
    if (!mInited) Init();
    // The pick's archive writes (the hold-backs released, the level, its theme and the picks) commit
    // together, once.
    SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
    const int difficulty = CurrentLevelDifficulty();
    auto pool = mAllLevelsPool.find(difficulty);
    if (pool == mAllLevelsPool.end()) {
        Log::Error("EndlessLevelManager.GetLevelConfig: Can't get LevelsPool with difficulty " + std::to_string(difficulty));
        return nullptr;
    }
    const int id = PickLevel(pool->second);
    if (id < 1) return nullptr;
    // The row is read before the pick is recorded, so a missing row leaves the current level and
    // its theme name as they were.
    auto row = EndlessRow(id);
    if (!row) {
        Log::Error("DataManager.Instance.EndlessLevelSQL.SelectTbyId<LevelConfig> return null! LevelID:  " + std::to_string(id));
        return nullptr;
    }
    const int theme = CommonMethod::TryParseInt(row->Theme);
    SetCurrentPlayLevel(id);
    SetCurrentThemeTextID(GetThemeNameTextID(theme));
    // The count itself is stored, not the levels to go: a theme picked at count 340 is held back
    // until the count reaches 540.
    mPickedThemes[theme] = EndlessCount();
    AddPickedLevel(id);
    SavePickedThemes();
    SavePickedLevels();
    return row;
}

// The count's remainder selects the curve row: 237 finished levels read row 37, and after row 99
// the curve starts again at row 0.
int EndlessLevelManager::CurrentLevelDifficulty() {
    // The count is never negative; the modulo is kept non-negative all the same.
    const int step = ((EndlessCount() % LEVEL_DIFFICULTY_CURVER_COUNT) + LEVEL_DIFFICULTY_CURVER_COUNT) % LEVEL_DIFFICULTY_CURVER_COUNT;
    const auto& db = DataManager::Instance()->EndlessLevelSQL;
    auto row = db ? db->SelectTbyId<EndlessLevelDifficultyCurve>(Value(step)) : nullptr;
    if (row) return row->Difficulty;
    Log::Error("Get DifficultyCurve by Id " + std::to_string(step) + " return null!");
    // One is added because Draw excludes its upper bound; the result lies between 1 and 8.
    return Draw(LEVEL_DIFFICULTY_MIN, LEVEL_DIFFICULTY_MAX + 1);
}

void EndlessLevelManager::RefreshThemesInfo(LevelsPool& pPool) {
    const int count = EndlessCount();
    for (LevelsWithSameThemeDifficulty& theme : pPool.themes) {
        // The flags stay in the pool between draws, so the last result has to be dropped first.
        theme.themeIsPicked = false;
        if (const int* pickedAt = mPickedThemes.Find(theme.ThemeID)) {
            // With a pick at count 340 the theme is still held at 539 (199 levels later) and free
            // at 540. Once removed, later entries of the same theme find no pick and are free too.
            if (count - *pickedAt >= THEME_PICK_CD) {
                mPickedThemes.Remove(theme.ThemeID);
                SavePickedThemes();
            } else {
                theme.themeIsPicked = true;
            }
        }
        theme.allLevelsIsPicked = std::all_of(theme.Levels.begin(), theme.Levels.end(), [&](int id) { return mPickedLevelSet.count(id) != 0; });
    }
}

// The condition must match the one in PickLevel's loop, because the roll is drawn from this total
// and then measured against that loop's running sum.
int EndlessLevelManager::GetPoolTotalWeight(const LevelsPool& pPool) const {
    int total = 0;
    for (const LevelsWithSameThemeDifficulty& theme : pPool.themes) {
        if (!theme.themeIsPicked && !theme.allLevelsIsPicked) total += theme.AppearWordsCount;
    }
    return total;
}

int EndlessLevelManager::PickLevel(LevelsPool& pPool) {
    RefreshThemesInfo(pPool);
    int total = GetPoolTotalWeight(pPool);
    if (total == 0) {
        // With nothing eligible, a theme picked at least 30 endless levels ago is tried first (200
        // minus 30 is the limit of 170). Only if that fails is the pool released.
        const int held = GetLevelInShortestCDTheme(pPool, THEME_PICK_CD_FALLBACK);
        if (held > 0) return held;
        ReleasePool(pPool);
        total = GetPoolTotalWeight(pPool);
        if (total == 0) {
            Log::Error("After release pool, GetPoolTotalWeight return 0!");
            return 0;
        }
    }
    // Each eligible entry is taken for as many rolls as its weight.
    const int roll = Draw(0, total);
    int sum = 0;
    for (const LevelsWithSameThemeDifficulty& theme : pPool.themes) {
        if (theme.themeIsPicked || theme.allLevelsIsPicked) continue;
        sum += theme.AppearWordsCount;
        // With weights 5 and 3 the rolls 0 to 4 take the first entry and 5 to 7 the second. The
        // strict comparison keeps an entry of weight 0 from being taken.
        if (sum > roll) return PickLevelInTheme(theme);
    }
    return 0;
}

// Relies on allLevelsIsPicked being fresh, so RefreshThemesInfo has to run first. At count 400,
// picks at 250 and 230 have 50 and 30 levels to go, and the second is used.
int EndlessLevelManager::GetLevelInShortestCDTheme(LevelsPool& pPool, int pCDUpperLimit) {
    // The hold-back still to go is THEME_PICK_CD minus the endless levels won since the pick.
    const int count = EndlessCount();
    const LevelsWithSameThemeDifficulty* best = nullptr;
    int bestToGo = THEME_PICK_CD;
    for (const LevelsWithSameThemeDifficulty& theme : pPool.themes) {
        if (theme.allLevelsIsPicked) continue;
        const int* pickedAt = mPickedThemes.Find(theme.ThemeID);
        if (!pickedAt) continue;
        const int toGo = THEME_PICK_CD - (count - *pickedAt);
        // On a tie the earlier entry stays. A theme picked at the current count has the full 200
        // to go and is not considered.
        if (toGo < bestToGo) {
            bestToGo = toGo;
            best = &theme;
        }
    }
    if (!best || bestToGo > pCDUpperLimit) return 0;
    return PickLevelInTheme(*best);
}

// Open levels are gathered first so that one draw gives each the same chance, with no repeated
// rolls on used ones.
int EndlessLevelManager::PickLevelInTheme(const LevelsWithSameThemeDifficulty& pTheme) {
    std::vector<int> open;
    for (int id : pTheme.Levels) {
        if (mPickedLevelSet.count(id) == 0) open.push_back(id);
    }
    if (open.empty()) return 0;
    return open[static_cast<size_t>(Draw(0, static_cast<int>(open.size())))];
}

// PickLevel adds up the weights again right after this without a refresh, so the flags are reset
// here too.
void EndlessLevelManager::ReleasePool(LevelsPool& pPool) {
    mPickedThemes.Clear();
    for (LevelsWithSameThemeDifficulty& theme : pPool.themes) {
        for (int id : theme.Levels) mPickedLevelSet.erase(id);
        theme.themeIsPicked = false;
        theme.allLevelsIsPicked = false;
    }
    // The list is filtered by the set, so the ids must have left the set first. The remaining ids
    // keep their order.
    std::erase_if(mPickedLevels, [&](int id) { return mPickedLevelSet.count(id) == 0; });
    SavePickedThemes();
    SavePickedLevels();
}

// Without loaded pools the loop would have nothing to release and the stored picks would remain.
void EndlessLevelManager::ReleaseAllPools() {
    if (!mInited) Init();
    for (auto& [difficulty, pool] : mAllLevelsPool) ReleasePool(pool);
}

int EndlessLevelManager::GetThemeNameTextID(int pThemeID) {
    const auto& db = DataManager::Instance()->EndlessLevelSQL;
    auto row = db ? db->SelectTbyId<ThemeNames>(Value(pThemeID)) : nullptr;
    if (!row) return 0;
    std::vector<int> ids = CommonMethod::TryParseListInt(row->TextIDs, LEVELS_WITH_SAME_DIFFICULTY_SEPARATOR);
    if (ids.empty()) return 0;
    return ids[static_cast<size_t>(Draw(0, static_cast<int>(ids.size())))];
}

// Writes the form Init reads back, such as "12,340&7,355"; the two must change together.
void EndlessLevelManager::SavePickedThemes() {
    std::string text;
    for (const auto& [theme, count] : mPickedThemes) {
        if (!text.empty()) text += LEVELS_WITH_SAME_DIFFICULTY_SEPARATOR;
        text += std::to_string(theme) + PICKED_THEME_INFO_SEPARATOR + std::to_string(count);
    }
    DataManager::Instance()->SetString(kPickedThemes, text);
}

// The list is written rather than the set because only the list keeps the pick order.
void EndlessLevelManager::SavePickedLevels() {
    DataManager::Instance()->SetString(kPickedLevels, CommonMethod::ListToString(mPickedLevels, LEVELS_WITH_SAME_DIFFICULTY_SEPARATOR));
}

}  // namespace lexora

// The endless mode's level picker. Once every main level is won, the game goes on with pre-built levels
// of the endless database, grouped by theme and difficulty: the difficulty follows a curve of 100 steps
// over the player's endless level count; in the pool of that difficulty a theme is drawn by weight,
// themes drawn in the last 200 endless levels are held back, levels once picked are not offered again
// until their pool is released; the pick, its theme's name and the hold-backs are stored, so an
// unfinished endless level is continued after a restart.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/core/Singleton.h"
#include "data/records/OrderedMap.h"

namespace lexora {

class LevelConfig;

// One '&' entry of a theme's LevelsInfo: "difficulty|level ids by ','|weight".
class LevelsWithSameThemeDifficulty {
public:
    static constexpr char MEMBER_SEPARATOR = '|';
    static constexpr char LEVEL_SEPARATOR = ',';

    LevelsWithSameThemeDifficulty(int themeId, std::string_view serialized);

    int ThemeID = 0;
    int Difficulty = 0;
    std::vector<int> Levels;
    // The entry's weight in the draw.
    int AppearWordsCount = 0;
    // The theme is held back (refreshed before each draw).
    bool themeIsPicked = false;
    // Every level of the entry has been picked (an entry without levels counts as used up).
    bool allLevelsIsPicked = false;
};

// The entries of one difficulty in load order (table rows, then entries within a row).
struct LevelsPool {
    int Difficulty = 0;
    std::vector<LevelsWithSameThemeDifficulty> themes;
};

class EndlessLevelManager : public Singleton<EndlessLevelManager> {
public:
    static constexpr char LEVELS_WITH_SAME_DIFFICULTY_SEPARATOR = '&';
    static constexpr char PICKED_THEME_INFO_SEPARATOR = ',';
    static constexpr int LEVEL_DIFFICULTY_CURVER_COUNT = 100;
    static constexpr int LEVEL_DIFFICULTY_MIN = 1;
    static constexpr int LEVEL_DIFFICULTY_MAX = 8;
    static constexpr int THEME_PICK_CD = 200;
    // A held-back theme whose hold-back has at most this many levels to go may still be drawn from
    // when every theme of the pool is held back.
    static constexpr int THEME_PICK_CD_FALLBACK = 170;

    // The endless level picked and not yet won (0: none).
    int CurrentPlayLevel() const;
    void SetCurrentPlayLevel(int level);
    // The EndlessLevelNameConfig id naming the current level's theme.
    int CurrentThemeTextID() const;
    void SetCurrentThemeTextID(int id);
    // The introduction page is still to be shown.
    bool NeedShowBeginPage() const;
    void SetNeedShowBeginPage(bool value);

    // The endless level to play: the unfinished one, else a new pick (stored); none when the pool of
    // the difficulty is missing or used up, or the picked row is missing (logged).
    std::shared_ptr<LevelConfig> GetLevel();
    // An endless level was won: no level is picked, the player's endless count grows.
    void EndlessLevelFinish();

    // Loads the stored hold-backs and picks and builds the pools (once per run).
    void Init();
    // The curve's difficulty for the player's endless count (a missing row: a random one, logged).
    int CurrentLevelDifficulty();
    // A level id of the pool (0: none).
    int PickLevel(LevelsPool& pPool);
    void RefreshThemesInfo(LevelsPool& pPool);
    int GetPoolTotalWeight(const LevelsPool& pPool) const;
    // A level of the held-back theme whose hold-back ends soonest, when it has at most pCDUpperLimit
    // levels to go (0: none).
    int GetLevelInShortestCDTheme(LevelsPool& pPool, int pCDUpperLimit);
    // One of the entry's levels not picked yet, drawn uniformly (0: none).
    int PickLevelInTheme(const LevelsWithSameThemeDifficulty& pTheme);
    // Every theme's hold-back ends and the pool's levels may be picked again.
    void ReleasePool(LevelsPool& pPool);
    // The same for every pool.
    void ReleaseAllPools();
    // One of the theme's name ids, drawn uniformly (0: none).
    int GetThemeNameTextID(int pThemeID);
    void SavePickedThemes();
    void SavePickedLevels();

    // The random source: an integer in [min, max), min when max <= min.
    std::function<int(int min, int max)> RandomRange;

    // Read by tests and reports.
    const std::map<int, LevelsPool>& Pools() const { return mAllLevelsPool; }
    const OrderedMap<int, int>& PickedThemes() const { return mPickedThemes; }
    const std::vector<int>& PickedLevels() const { return mPickedLevels; }
    bool Inited() const { return mInited; }

private:
    int Draw(int min, int max);
    int EndlessCount() const;
    void AddPickedLevel(int level);

    std::map<int, LevelsPool> mAllLevelsPool;
    // Theme id -> the endless count when it was last picked, in the order the themes were first picked.
    OrderedMap<int, int> mPickedThemes;
    // Level ids in pick order, with a set for the lookups.
    std::vector<int> mPickedLevels;
    std::unordered_set<int> mPickedLevelSet;
    bool mInited = false;
};

}  // namespace lexora

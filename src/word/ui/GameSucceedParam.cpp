/*
 * Works out both sliders of a won level once, in the constructor, from the level, the player's
 * progress and the chapter and theme data. The level kind is settled first, since both setup
 * methods branch on it. A slider that is not set up keeps its zero defaults.
 */
#include "word/ui/GameSucceedParam.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "app/helpers/ThemeCatalog.h"
#include "data/records/ThemeConfig.h"

namespace lexora {

GameSucceedParam::GameSucceedParam(const LevelConfig& pLevelConfig, bool pIsNewMainLevel)
    : levelConfig(pLevelConfig), isNewMainLevel(pIsNewMainLevel), isEndlessLevel(CommonMethod::IsEndlessLevel(pLevelConfig.Id)) {
    // An endless level gets its gift slider only when pIsNewMainLevel is true as well; its theme
    // slider is never filled.
    if (isNewMainLevel) SetLevelRewardInfo();
    if (!isEndlessLevel) SetThemeRewardInfo();
}

void GameSucceedParam::SetLevelRewardInfo() {
    if (isEndlessLevel) {
        // Every tenth endless level earns the endless reward; the index has already counted this win (an
        // index of 0, no endless win counted, starts the slider at 0 rather than below it).
        const int index = DataManager::Player ? DataManager::Player->EndlessLevelIndex : 0;
        // Index 10 gives 9 % 10 = 9, so the slider runs from 9 to 10 and the reward is due; index
        // 11 gives 0 and starts a new round.
        const int before = index > 0 ? (index - 1) % ENDLESS_LEVEL_REWARD_LEVEL_COUNT : 0;
        levelRewardBeforeValue = before;
        levelRewardCurrentValue = before + 1;
        levelRewardTotalLevelCount = ENDLESS_LEVEL_REWARD_LEVEL_COUNT;
        levelRewardIDs = ENDLESS_LEVEL_REWARD_IDS;
        levelRewardCounts = ENDLESS_LEVEL_REWARD_COUNTS;
        levelRewardCanCollect = before > ENDLESS_LEVEL_REWARD_LEVEL_COUNT - 2;
        return;
    }
    auto chapter = DataManager::Instance()->SelectConfigById<ChapterConfig>(levelConfig.ChapterId, true);
    if (!chapter) {
        Log::Error("Get ChapterConfig by id " + std::to_string(levelConfig.ChapterId) + " return null!!!");
        // Leaves the slider at 0 of 1 with nothing to collect, and the total above zero.
        levelRewardTotalLevelCount = 1;
        return;
    }
    // With a chapter starting at level 21 and 20 levels long, level 40 gives 19 before and 20
    // after, which reaches the total and earns the gift.
    levelRewardBeforeValue = levelConfig.Id - chapter->StartLevelId;
    levelRewardCurrentValue = levelRewardBeforeValue + 1;
    levelRewardTotalLevelCount = chapter->LevelCount;
    levelRewardIDs = chapter->RewardIds;
    levelRewardCounts = chapter->RewardNums;
    levelRewardCanCollect = levelRewardCurrentValue >= levelRewardTotalLevelCount;
}

void GameSucceedParam::SetThemeRewardInfo() {
    ThemeCatalog& themes = ThemeCatalog::Current();
    const int current = DataManager::Player ? DataManager::Player->CurrentLevel : levelConfig.Id;
    // A replayed level shows the progress of the player's current level, not of the one just won.
    const int level = isNewMainLevel ? levelConfig.Id : current;
    // Past the last common theme nothing is ahead: the bar draws full, with nothing to collect.
    const ThemeProgress progress = themes.IsPastLastCommonTheme(level) ? ThemeProgress{1, 1, true, true} : themes.GetThemeProgress(level);
    themeRewardCurrentValue = progress.currentProgress;
    themeRewardTotalLevelCount = progress.maxProgress;
    themeRewardIsCollected = progress.collected;
    // Normally one step below the current value; when already collected the two are equal, so 1 of
    // 1 stays at 1.
    themeRewardBeforeValue = themeRewardCurrentValue + (progress.collected ? 1 : 0) - 1;
    allMainLevelThemeUnlocked = progress.allMainLevelThemeUnlocked;
    if (isNewMainLevel && !progress.collected) {
        if (const ThemeConfig* theme = themes.GetThemeUnlock(levelConfig.Id)) themeToCollect = *theme;
    }
}

}  // namespace lexora

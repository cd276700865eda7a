// What the level-complete view shows of one won level: the level, whether it was a new main or an
// endless level, the level-gift slider (the chapter's progress, or every tenth endless level) and the
// theme slider (the stretch of main levels towards the next theme) before and after the win, and what
// the win earns on each.
#pragma once

#include <optional>
#include <string>

#include "app/items/ItemIds.h"
#include "data/records/ConfigRecords.h"
#include "data/records/ThemeConfig.h"

namespace lexora {

class GameSucceedParam {
public:
    static constexpr int ENDLESS_LEVEL_REWARD_LEVEL_COUNT = 10;
    static inline const std::string ENDLESS_LEVEL_REWARD_IDS = std::to_string(kCoinItemId);
    static inline const std::string ENDLESS_LEVEL_REWARD_COUNTS = "25";

    GameSucceedParam() = default;
    GameSucceedParam(const LevelConfig& pLevelConfig, bool pIsNewMainLevel);

    bool themeRewardCanCollect() const { return themeToCollect.has_value(); }

    LevelConfig levelConfig;
    bool isNewMainLevel = false;
    bool isEndlessLevel = false;

    int levelRewardBeforeValue = 0;
    int levelRewardCurrentValue = 0;
    int levelRewardTotalLevelCount = 0;
    bool levelRewardCanCollect = false;
    std::string levelRewardIDs;
    std::string levelRewardCounts;

    int themeRewardBeforeValue = 0;
    int themeRewardCurrentValue = 0;
    int themeRewardTotalLevelCount = 0;
    bool themeRewardIsCollected = false;
    bool allMainLevelThemeUnlocked = false;
    std::optional<ThemeConfig> themeToCollect;

private:
    void SetLevelRewardInfo();
    void SetThemeRewardInfo();
};

}  // namespace lexora

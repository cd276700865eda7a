// The level-complete video: a coin video offered on the level-complete page every few won levels, a
// few times a day.
#pragma once

#include "ads/ADConfig.h"
#include "app/core/AdAddress.h"
#include "app/core/ListenerLifetime.h"
#include "engine/DateTime.h"

namespace lexora {

class LevelFinishVideoLogic : public ListenerLifetime {
public:
    static constexpr const char* kLastShowKey = "LastShowLevelFinishVideoTime";
    static constexpr const char* kPassedKey = "ADVideoLevelFinishPassedLevelCount";
    static constexpr const char* kShowTimesKey = "ADVideoLevelFinishShowTimesToday";
    // The first offer after installation needs no waiting.
    static constexpr int kPassedDefault = 99999;

    void Init();
    void RefreshConfig(const ADConfig& row);
    bool CanShowVideoButton() const;
    // The page showed the button.
    void ShowLevelFinishVideoButton();
    void OnFinishLevel();
    void OnReward(AdAddress placement);

    int maxShowTimesEveryDay = 10;
    int goldRewardCount = 25;
    int levelInterval = 10;

private:
    bool IsNewDay() const;
    engine::DateTime mLastShowTime;
    int mPassedLevelCount = 0;
    int mShowTimesToday = 0;
    bool listening_ = false;
};

}  // namespace lexora

// The daily TV gift: a few rewarded videos a day from the TV icon (home page and level-complete page),
// each paying the next reward of the day's gift row. Its day follows the local time derived from server
// time, and only while online and synchronised.
#pragma once

#include <optional>

#include "ads/ADConfig.h"
#include "app/core/AdAddress.h"
#include "app/core/ListenerLifetime.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/DateTime.h"

namespace lexora {

class TVVideoADLogic : public ListenerLifetime {
public:
    static constexpr const char* kLastWatchKey = "ADVideoTVLastWatchedTime";
    static constexpr const char* kWatchedKey = "ADVideoTVWatchedTimes";
    static constexpr const char* kRewardIndexKey = "ADVideoTVLastRewardIndex";

    void Init();
    void RefreshConfig(const ADConfig& row);
    bool CanShowTVIcon();
    bool TimesFinish() const { return mWatchedTimesToday >= TVVideoMaxCount; }
    // Grants the next reward of today's gift row and returns it; none when no row can be found.
    std::optional<PropLocalData> GetReward();
    void OnReward(AdAddress placement);

    int unlockLevel = 5;
    int TVVideoMaxCount = 5;

private:
    // A new day also starts the day's rewards from the first.
    bool IsNewDay();
    engine::DateTime mLastWatchTime;
    int mWatchedTimesToday = 0;
    bool listening_ = false;
};

}  // namespace lexora

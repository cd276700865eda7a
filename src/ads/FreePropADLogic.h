// The free-prop video: when the player cannot pay for a prop in a level, a video may pay it instead.
// Unlimited up to a level; beyond it a daily count applies, kept from the last start of the same day.
#pragma once

#include <vector>

#include "ads/ADConfig.h"
#include "app/core/AdAddress.h"
#include "app/core/ListenerLifetime.h"
#include "engine/DateTime.h"

namespace lexora {

class FreePropADLogic : public ListenerLifetime {
public:
    static constexpr const char* kWatchedKey = "ADFreePropWatchedTimes";
    static constexpr const char* kLastWatchKey = "ADFreePropLastWatchTime";

    void Init();
    void RefreshConfig(const ADConfig& row);
    bool CanShowFreePropPanel(int pPropID) const;
    void OnReward(AdAddress placement);
    int WatchedTimesToday() const { return mWatchedTimesToday; }

    int limitLevel = 40099;
    int limitTimes = 10;
    std::vector<int> mExcludeProps;

private:
    int mWatchedTimesToday = 0;
    engine::DateTime mLastWatchTime;
    bool listening_ = false;
};

// Which chest stages a video may double, chosen at every configuration refresh by the server's weekday.
class PersonalChestADLogic {
public:
    void RefreshConfig(const ADConfig& row);
    std::vector<int> canDoubleRewardsData;
};

// The offer wall: never offered on this platform.
class OfferWallLogic {
public:
    void RefreshConfig(const ADConfig& row) { config = row; }
    bool CanShowOffWall() const { return false; }
    ADConfig config;
};

}  // namespace lexora

// The bee offer: at the start of eligible word levels a bee (a prop that reveals answers) for a rewarded
// video, with a daily cap of offers, a pause after a streak of watched videos and a pause after a run
// of refusals. The counters live in the player preferences and restart with the server's day.
#pragma once

#include <optional>

#include "ads/ADConfig.h"
#include "app/core/AdAddress.h"
#include "app/core/ListenerLifetime.h"

namespace lexora {

class BeeADLogic : public ListenerLifetime {
public:
    static constexpr const char* kDateKey = "DateTime";
    static constexpr const char* kTriggerKey = "CurrentTriggerNum";
    static constexpr const char* kWatchContinuouslyKey = "CurrentWatchContinuouslyNum";
    static constexpr const char* kWatchIntervalKey = "CurrentWatchIntervalNum";
    static constexpr const char* kRefuseKey = "CurrentRefuseNum";
    static constexpr const char* kRefuseIntervalKey = "CurrentRefuseIntervalNum";
    static constexpr const char* kLevelKey = "BeeAdLevelId";
    static constexpr const char* kTagKey = "BeeAdPlayerTag";
    static constexpr const char* kClearedOnceKey = "FixBeeADBug";
    static constexpr const char* kPage = "UIAdBeeIconPanel";

    void Init();
    void RefreshConfig(const ADConfig& row, int tag);
    // A level start may offer the bee; counts the offer when it may.
    bool CanPushBeeAd();
    void OnLevelStartAnimFinish();
    void OnWatchBeeAd();
    void OnRefuseBeeAd();
    void OnReward(AdAddress placement);
    void ClearCounters();

    int maxTriggerNum = 0;
    int maxWatchContinuouslyNum = 0;
    int watchIntervalNum = 0;
    int refuseNum = 0;
    int refuseIntervalNum = 0;
    std::optional<ADConfig> beeAdConfig;

private:
    // The server day differs from the stored one; with none stored, stores now and answers no.
    bool DayChanged();
    // The day's bee setting was read; a malformed one keeps the offer off.
    bool configValid_ = false;
    bool listening_ = false;
};

}  // namespace lexora

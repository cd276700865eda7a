// The shop video: coins for a rewarded video from the shop (the pop-up after closing it, or the video
// banner's daily sequence of props), and the props of the tile activity's videos. Offered while switched
// on, unlocked, under the daily cap (or a new day, or while the battle pass has an advert right left)
// and after the interval since the last shop video.
#pragma once

#include <vector>

#include "ads/ADConfig.h"
#include "app/core/AdAddress.h"
#include "app/core/ListenerLifetime.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/DateTime.h"

namespace lexora {

class ShopVideoADLogic : public ListenerLifetime {
public:
    static constexpr const char* kLastWatchKey = "LastShowShopVideoTime";
    static constexpr const char* kWatchedKey = "ADVideoWatchedTimesToday";
    // The manager's shop-video forms.
    static constexpr int kPopAd = 1;
    static constexpr int kShopBanner = 2;

    void Init();
    void RefreshConfig(const ADConfig& row, int shopAdType);
    bool CanShowShopVideo() const;
    int WatchedTimesToday() const { return mWatchedTimesToday; }
    // A finished video of the placement (E_ADVideoGetReward).
    void OnReward(AdAddress placement);

    bool showShopVideo = true;
    int shopVideoMaxCount = 20;
    int shopVideoUnlockLevel = 10;
    int shopVideoGoldCount = 25;
    std::vector<PropLocalData> rewardPropList;
    float shopVideoIntervalTime = 300;

private:
    bool IsNewDay() const;
    void PayCoinVideo();
    engine::DateTime mLastWatchTime;
    int mWatchedTimesToday = 0;
    bool listening_ = false;
};

}  // namespace lexora

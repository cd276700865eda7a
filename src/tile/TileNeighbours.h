// What the tile activity asks of the other features: the player segment (shop), interstitials, videos
// and the banner (adverts), the portrait mini-game's first entry, the activity scenes (home) and the
// report rows (analytics). TileRegistration answers it from those features; the defaults answer as if
// they were absent (no segment, no adverts, no rows).
#pragma once

#include <string>

#include "app/core/AdAddress.h"
#include "app/core/Port.h"

namespace lexora {

class TileNeighbours : public Port<TileNeighbours> {
public:
    virtual ~TileNeighbours() = default;

    // --- Shop ---
    // The player's segment tag (999 unknown).
    virtual int UserTag() { return 999; }

    // --- Adverts ---
    virtual bool CanShowTileGameInter() { return false; }
    // Shows the interstitial of the tile activity (trigger 0); false when none showed.
    virtual bool ShowTileGameInter() { return false; }
    virtual bool IsRewardedVideoReady() { return false; }
    virtual void ShowRewardVideo(AdAddress placement) {}
    virtual bool CanShowBanner() { return false; }

    // --- Portrait mini-game ---
    virtual bool PortraitFirstEnterComplete() { return false; }

    // --- Activity scenes ---
    virtual void UnloadScene(const std::string& scene) {}

    // --- Report rows ---
    virtual void PutTileGetReward(const std::string& sceneName, const std::string& source, int rewardTypeId, int rewardId,
                                  int rewardCount, int spendCoin) {}
    virtual void PutTileGetRewardForWatchAds(const std::string& sceneName, const std::string& source, int rewardTypeId,
                                             int rewardId, int rewardCount, int spendCoin) {}
    virtual void PutTileLevelEntry(int isReplay) {}
    virtual void PutTileLevelPass(int isReplay, int playTime, int playOnTimes, int clickNum, int overrideLevelIndex,
                                  int overrideContinuousNum) {}
    virtual void PutTileLevelLosePopup(int isReplay, int playTime, int pLevel, int clickNum, int leftTile) {}
    virtual void PutTileLevelChoose(int isChooseReplay, int isReplay, int spendCoin, int pLevel) {}
    virtual void PutTileHintConsume(int hintID) {}
    virtual void PutCoinConsumeNew(const std::string& consumeItem, int spendCoin) {}
};

}  // namespace lexora

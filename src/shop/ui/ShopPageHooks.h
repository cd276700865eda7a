// What the shop's pages ask of the adverts and the battle passes, which fill the slots from their
// Register functions. An empty slot is a feature that is absent: no shop video is offered (the closing
// video, the banner and the watch-ads button stay away), no banner is removed, no pass right is open.
#pragma once

#include <functional>
#include <string>

#include "app/core/AdAddress.h"

namespace lexora {

struct ShopPageHooks {
    // --- Adverts ---
    // The shop-video form of the advert configuration: 1 the pop-up after closing the shop, 2 the banner.
    std::function<int()> shopAdType;
    // A shop video may be offered now (the advert rule: switched on, unlocked, under the daily cap, ...).
    std::function<bool()> canShowShopVideo;
    // canShowShopVideo and the shop-video form is the closing pop-up.
    std::function<bool()> canShowCloseShopRewardVideo;
    // The latest level number from which shop videos are offered.
    std::function<int()> shopVideoUnlockLevel;
    // The coins of one shop video.
    std::function<int()> videoShopGoldCount;
    std::function<bool()> rewardVideoReady;
    std::function<void(AdAddress placement)> showRewardVideo;
    std::function<void()> removeBanner;
    // An advert action for the reports ("click").
    std::function<void(const std::string& placement, const std::string& action)> adAction;

    // --- Battle pass: its daily advert right and its video series ---
    std::function<bool()> hasAdDailyRight;
    std::function<int()> battlePassVideoCoins;
    std::function<int()> battlePassAdTargetNum;
    std::function<int()> adHasCompleteNum;

    static ShopPageHooks& Current();
};

}  // namespace lexora

// The adverts and the battle pass as the shop's pages ask them in a test: each answer the test scripts,
// and the absent answer where it scripts none (the rest of the adverts stays the game's own).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdvertsService.h"
#include "meta/passes/PassesApi.h"

namespace lexora::testing {

// Each override tests its hook before calling it, because calling an empty std::function throws.
// An unscripted number reads as 0, an unscripted question as false, and an unscripted action does
// nothing, so a test sets just the hooks its page needs.
struct ShopPageAdverts : AdvertsService {
    std::function<int()> shopAdType, shopVideoUnlockLevel, videoShopGoldCount;
    std::function<bool()> canShowShopVideo, canShowCloseShopRewardVideo, rewardVideoReady;
    std::function<void(AdAddress)> showRewardVideo;
    std::function<void(const std::string&, const std::string&)> adAction;
    int ShopVideoType() override { return shopAdType ? shopAdType() : 0; }
    int VideoShopUnlockLevel() override { return shopVideoUnlockLevel ? shopVideoUnlockLevel() : 0; }
    int VideoShopGoldCount() override { return videoShopGoldCount ? videoShopGoldCount() : 0; }
    bool CanShowShopVideo() override { return canShowShopVideo && canShowShopVideo(); }
    bool CanShowCloseShopRewardVideo() override { return canShowCloseShopRewardVideo && canShowCloseShopRewardVideo(); }
    bool IsRewardedVideoReady() override { return rewardVideoReady && rewardVideoReady(); }
    void ShowRewardVideo(AdAddress placement) override {
        if (showRewardVideo) showRewardVideo(placement);
    }
    void AdAction(const std::string& placement, const std::string& action) override {
        if (adAction) adAction(placement, action);
    }
    // Does nothing and has no hook, so a test cannot tell from this fake whether a page asked for
    // the banner to go.
    void RemoveBanner() override {}
};

// Follows the same rule for unset hooks as the adverts above, but on the absent passes, so pass
// questions without an override here get the absent answer.
struct ShopPagePasses : PassesApi::Absent {
    std::function<bool()> hasAdDailyRight;
    std::function<int()> battlePassVideoCoins, battlePassAdTargetNum, adHasCompleteNum;
    bool HasAdDailyRight() override { return hasAdDailyRight && hasAdDailyRight(); }
    int BattlePassVideoCoins() override { return battlePassVideoCoins ? battlePassVideoCoins() : 0; }
    int BattlePassAdTargetNum() override { return battlePassAdTargetNum ? battlePassAdTargetNum() : 0; }
    int AdHasCompleteNum() override { return adHasCompleteNum ? adHasCompleteNum() : 0; }
};

// Both installed, nothing scripted yet.
struct ShopPageFakes {
    // Both fakes exist as soon as the struct does, and the APIs get the same shared objects. Hooks
    // can therefore be set or changed after Install as well as before it.
    std::shared_ptr<ShopPageAdverts> adverts = std::make_shared<ShopPageAdverts>();
    std::shared_ptr<ShopPagePasses> passes = std::make_shared<ShopPagePasses>();
    void Install() {
        AdvertsApi::Install(adverts);
        PassesApi::Install(passes);
    }
};

}  // namespace lexora::testing

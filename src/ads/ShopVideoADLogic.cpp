/*
 * Applies the shop video's limits and pays for finished videos according to their placement.
 * OnReward splits them three ways: purchase placements pay coins through PayCoinVideo, the shop
 * banner pays the next prop of rewardPropList, and tile placements pay one prop. Only the coin
 * path touches the stored watch time and count that CanShowShopVideo reads. The banner's progress
 * is held by ShopApi instead.
 */
#include "ads/ShopVideoADLogic.h"

#include "ads/AdDayTests.h"
#include "ads/AdPlacement.h"
#include "ads/VideoRuleSupport.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "engine/Clock.h"
#include "shop/ShopApi.h"
#include "tile/TileApi.h"
#include "meta/passes/PassesApi.h"

namespace lexora {

void ShopVideoADLogic::Init() {
    mLastWatchTime = videorules::StoredTime(kLastWatchKey);
    mWatchedTimesToday = IsNewDay() ? 0 : videorules::StoredInt(kWatchedKey, 0);
    if (listening_) return;
    listening_ = true;
    EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, Callback<AdAddress>(this, [this](AdAddress a) { OnReward(a); }));
}

bool ShopVideoADLogic::IsNewDay() const { return addaytests::ShopVideoNewDay(mLastWatchTime, engine::Clock::LocalNow()); }

void ShopVideoADLogic::RefreshConfig(const ADConfig& row, int shopAdType) {
    // Each form reads only its own reward column, so the other form's reward stays as it was; the
    // limits at the end are refreshed for both.
    if (shopAdType == kPopAd) {
        // "index,coins": the coins are the second part.
        const auto parts = CommonMethod::TryParseListString(row.ShopPopupVideoReward, ',');
        if (parts.size() >= 2) {
            shopVideoGoldCount = CommonMethod::TryParseInt(parts[1]);
        } else {
            videorules::ConfigError("ShopPopupVideoReward", row.ShopPopupVideoReward);
        }
    } else if (shopAdType == kShopBanner) {
        rewardPropList.clear();
        for (const std::string& entry : CommonMethod::TryParseListString(row.ShopVideoReward, ';')) {
            const auto parts = CommonMethod::TryParseListString(entry, ',');
            if (parts.size() < 2) {
                videorules::ConfigError("ShopVideoReward", entry);
                continue;
            }
            rewardPropList.emplace_back(CommonMethod::TryParseInt(parts[0]), CommonMethod::TryParseInt(parts[1]));
        }
        // Passes on the same list that OnReward indexes, so the banner and the payment agree on
        // the order.
        ShopApi::Current().SetVideoBannerRewards(rewardPropList);
    }
    showShopVideo = row.ShopVideoIsShown;
    shopVideoMaxCount = row.VideoMaxCount;
    shopVideoUnlockLevel = row.ShopVideoBeginLevel;
    shopVideoIntervalTime = static_cast<float>(row.ShopVideoWaitTime);
}

bool ShopVideoADLogic::CanShowShopVideo() const {
    if (!showShopVideo || CommonMethod::GetLatestLevelNumber() < shopVideoUnlockLevel) return false;
    // The cap refuses only when all three hold: no pass right, cap reached and same day. With a
    // cap of 20, a 21st video needs a pass right or a new day.
    if (!videorules::PassHasAdRight() && mWatchedTimesToday >= shopVideoMaxCount && !IsNewDay()) return false;
    // The interval holds even for a pass right or a new day. At 300, a video watched 299 seconds
    // ago still blocks the next.
    return (engine::Clock::LocalNow() - mLastWatchTime).TotalSeconds() >= shopVideoIntervalTime;
}

void ShopVideoADLogic::OnReward(AdAddress placement) {
    const int p = static_cast<int>(placement);
    // A range test over the enum: it relies on the shop's purchase placements lying together
    // between BuyHint and BuyCoin, so a value inserted there would also pay coins.
    if (p >= static_cast<int>(AdAddress::BuyHint) && p <= static_cast<int>(AdAddress::BuyCoin)) {
        PayCoinVideo();
        return;
    }
    if (placement == AdAddress::ShopFree) {
        ShopApi& shop = ShopApi::Current();
        // Read before the watch is reported, so the position is the number of earlier videos and
        // the day's first one pays entry 0.
        const int position = shop.VideoBannerWatchedToday();
        shop.VideoBannerWatched();
        // Past the end of the list the watch is still reported but pays nothing: with three
        // entries, position 3 returns here.
        if (position < 0 || position >= static_cast<int>(rewardPropList.size())) return;
        const PropLocalData& prop = rewardPropList[static_cast<size_t>(position)];
        CommonMethod::ShowReward(prop.Id, prop.Count, PropFrom::ShopAdFreeNew);
        return;
    }
    if (const auto tile = adplacement::TileVideoPropOf(placement)) {
        // Tile-activity videos leave the shop's count and time alone.
        TileApi::Current().VideoWatched(placement, tile->propId);
        CommonMethod::ShowReward(tile->propId, 1, tile->origin);
    }
}

void ShopVideoADLogic::PayCoinVideo() {
    // The day test needs the old watch time, so it comes before the update below.
    if (IsNewDay()) mWatchedTimesToday = 0;
    mLastWatchTime = engine::Clock::LocalNow();
    videorules::StoreTime(kLastWatchKey, mLastWatchTime);
    ++mWatchedTimesToday;
    videorules::StoreInt(kWatchedKey, mWatchedTimesToday);
    int coins = shopVideoGoldCount;
    // A pass right replaces the configured coins with the pass's amount and is used up. The video
    // still counts towards the day.
    if (videorules::PassHasAdRight()) {
        PassesApi& passes = PassesApi::Current();
        coins = passes.BattlePassVideoCoins();
        passes.ConsumeAdDailyRight();
    }
    CommonMethod::ShowReward(kCoinItemId, coins, PropFrom::WatchAds);
}

}  // namespace lexora

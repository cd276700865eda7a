// What other folders may ask of the adverts: the banner, the interstitials of the level flow, the
// rewarded videos and their placements' rules (the shop's videos, the level-complete video, the free-prop
// panel), the rewarded-advert icon, the bee count the rules read, the advert report of a click, and the
// counts the report rows read. The adverts install it from their Register function.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/AdAddress.h"
#include "app/core/Port.h"

namespace engine {
class GameObject;
}

namespace lexora {

class AdvertsApi : public Port<AdvertsApi> {
public:
    // The start routine finished the start-up queue: the advert session starts.
    virtual void StartSession() = 0;
    // The player entered play or the home page: the advert rules' first-entry time.
    virtual void SetFirstEnterTime() = 0;
    // One level entry counted for the advert rules; a level was left for home; the player's bees.
    virtual void LevelEntered() = 0;
    virtual void QuitLevel() = 0;
    virtual void SetBeeCount(int bees) = 0;

    // --- Banner ---
    // A banner may show (the board then makes room for it); shows (when it may) or hides it, the info
    // naming the caller in the log; takes it away (the remove-ads purchase).
    virtual bool CanShowBanner() = 0;
    virtual void SetBannerActive(bool active, const std::string& info) = 0;
    virtual void RemoveBanner() = 0;

    // --- Interstitials ---
    // Shows an interstitial for the trigger and answers whether one started; whether the new interstitial
    // rules are in use.
    virtual bool TryShowInterstitial(int trigger) = 0;
    virtual bool UseNewInterConfig() = 0;
    // An interstitial may show after a won tile level (one is loaded and adverts are not removed).
    virtual bool CanShowTileGameInter() = 0;

    // --- Rewarded videos ---
    virtual bool IsRewardedVideoReady() = 0;
    // Shows a rewarded video for the placement; E_ADVideoGetReward and E_AD_Video_Closed come back with it.
    virtual void ShowRewardVideo(AdAddress placement) = 0;
    // One switch per treasure chest stage (1: its reward page may offer doubling by a video), from the
    // weekend or the workday list of the player's advert row.
    virtual std::vector<int> PersonalChestCanDoubleRewardData() = 0;
    // The player's advert row lets the achievement stages' rewards be doubled by a video (DoubleRewards 1).
    virtual bool AchievementRewardsDouble() { return false; }
    // The advert report of a click on a video button of the placement; an advert action ("click") of a
    // placement the caller names.
    virtual void AdClicked(AdAddress placement) = 0;
    virtual void AdAction(const std::string& placement, const std::string& action) = 0;
    // Refreshes the rewarded-advert icon on its node.
    virtual void RefreshTVIcon(engine::GameObject* icon) = 0;
    // The free-prop advert may be offered for the prop now.
    virtual bool CanShowFreePropPanel(int propId) = 0;
    // The level-complete video may be offered; the coins it grants; one display counted.
    virtual bool CanShowLevelFinishVideo() = 0;
    virtual int LevelFinishVideoGoldCount() = 0;
    virtual void CountLevelFinishVideoButton() = 0;
    // The shop's videos: the form of the configuration (1 the pop-up after closing the shop, 2 the banner);
    // a shop video may be offered now; that and the form is the closing pop-up; the latest level from which
    // they are offered; the coins of one.
    virtual int ShopVideoType() = 0;
    virtual bool CanShowShopVideo() = 0;
    virtual bool CanShowCloseShopRewardVideo() = 0;
    virtual int VideoShopUnlockLevel() = 0;
    virtual int VideoShopGoldCount() = 0;

    // --- The report rows ---
    // Today's rewarded videos, interstitials and interstitials of the new rules; the current rewarded
    // video's placement and the current interstitial's show reason.
    virtual int VideosToday() = 0;
    virtual int InterstitialsToday() = 0;
    virtual int NewInterstitialsToday() = 0;
    virtual int RewardVideoPlacement() = 0;
    virtual std::string InterstitialReason() = 0;

    // The lucky wheel's settings in the advert row of the player's segment: the doubling switches per pool
    // position ("1,0,0,1,..."), and the most advert free spins; none without a row.
    struct WheelAdSettings {
        std::string freePool, coinPool, superPool;
        int skip = 0;
    };
    virtual std::optional<WheelAdSettings> WheelAdRow() { return std::nullopt; }

    class Absent;
};

class AdvertsApi::Absent : public AdvertsApi {
public:
    void StartSession() override {}
    void SetFirstEnterTime() override {}
    void LevelEntered() override {}
    void QuitLevel() override {}
    void SetBeeCount(int) override {}
    bool CanShowBanner() override { return false; }
    void SetBannerActive(bool, const std::string&) override {}
    void RemoveBanner() override {}
    bool TryShowInterstitial(int) override { return false; }
    bool UseNewInterConfig() override { return false; }
    bool CanShowTileGameInter() override { return false; }
    bool IsRewardedVideoReady() override { return false; }
    void ShowRewardVideo(AdAddress) override {}
    std::vector<int> PersonalChestCanDoubleRewardData() override { return {}; }
    void AdClicked(AdAddress) override {}
    void AdAction(const std::string&, const std::string&) override {}
    void RefreshTVIcon(engine::GameObject*) override {}
    bool CanShowFreePropPanel(int) override { return false; }
    bool CanShowLevelFinishVideo() override { return false; }
    int LevelFinishVideoGoldCount() override { return 0; }
    void CountLevelFinishVideoButton() override {}
    int ShopVideoType() override { return 0; }
    bool CanShowShopVideo() override { return false; }
    bool CanShowCloseShopRewardVideo() override { return false; }
    int VideoShopUnlockLevel() override { return 0; }
    int VideoShopGoldCount() override { return 0; }
    int VideosToday() override { return 0; }
    int InterstitialsToday() override { return 0; }
    int NewInterstitialsToday() override { return 0; }
    int RewardVideoPlacement() override { return -1; }
    std::string InterstitialReason() override { return ""; }
};

}  // namespace lexora

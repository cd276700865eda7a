// The game's one entry to adverts: starts the advert library once the install-attribution data is known
// (or 10 s have passed), keeps the configuration row of the player's segment and hands it to the rules,
// shows rewarded videos, interstitials and the banner, and turns the library's callbacks into bus
// events, report rows and revenue analytics.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ADConfig.h"
#include "ads/ADSession.h"
#include "ads/AdEvents.h"
#include "ads/BannerADLogic.h"
#include "ads/BeeADLogic.h"
#include "ads/FlyIconADLogic.h"
#include "ads/FreePropADLogic.h"
#include "ads/InterADLogic.h"
#include "ads/LevelFinishVideoLogic.h"
#include "ads/ShopVideoADLogic.h"
#include "ads/TVVideoADLogic.h"
#include "app/core/AdAddress.h"
#include "app/core/ListenerLifetime.h"
#include "app/core/Singleton.h"
#include "engine/Routine.h"
#include "app/core/IntertitialAdTriggerId.h"

namespace lexora {

// The report name of a placement.
std::string AdAddressName(AdAddress address);

struct AdRevenueLogParam {
    std::string country;
    std::string id;
    std::string type;
    std::string platform;
    std::string revenue;
};

class ADManager : public Singleton<ADManager> {
public:
    ~ADManager() override;
    void Init();
    void Dispose() override;

    // --- Rewarded videos ---
    void ShowRewardVideo(AdAddress placement);
    bool IsRewardedVideoReady();

    // --- Interstitials ---
    bool TryShowInterstitial(int trigger);
    bool CanShowInter(int trigger);
    bool CanShowInterNew(int trigger);
    bool CanShowTileGameInter();
    bool IsInterstitialReady();
    bool IsUseNewInterConfig() const { return InterADLogicNew::isUseNewConfig(); }
    void SetFirstEnterTime() { mInterADLogic.SetFirstEnterTime(); }

    // --- Banner ---
    void SetBannerActive(bool active, const std::string& info);
    bool CanShowBanner();
    void HideBanner() { SetBannerActive(false, ""); }
    void RemoveBanner() {}
    bool IsBannerReady() const { return false; }

    // --- Offer wall (no effect on this platform) ---
    void ShowOfferWall() {}
    bool CanShowOffWall() const { return mOfferWallLogic.CanShowOffWall(); }

    // --- Rewarded-video placements (each false or empty before initialisation) ---
    bool CanShowShopVideo();
    bool CanShowCloseShopRewardVideo() { return IsCloseShopPopVideoType() && CanShowShopVideo(); }
    // The shop-video form of the configuration (ShopAdType): 1 the pop-up, 2 the banner.
    int ShopVideoType() const { return shopVideoType_; }
    bool IsShopBannerVideoType() const { return shopVideoType_ == ShopVideoADLogic::kShopBanner; }
    bool IsCloseShopPopVideoType() const { return shopVideoType_ == ShopVideoADLogic::kPopAd; }
    bool CanShowTVIcon();
    std::optional<PropLocalData> GetVideoTVReward();
    bool VideoTVTimesFinish() const { return !mInitialized || mTVVideoADLogic.TimesFinish(); }
    bool CanShowLevelFinishVideo() const { return mInitialized && mLevelFinishVideoLogic.CanShowVideoButton(); }
    void ShowLevelFinishVideoButton() { mLevelFinishVideoLogic.ShowLevelFinishVideoButton(); }
    bool CanShowFreePropPanel(int propId) const { return mInitialized && mFreePropADLogic.CanShowFreePropPanel(propId); }
    const std::vector<int>& GetPersonalChestCanDoubleRewardData() const { return mPersonalChestADLogic.canDoubleRewardsData; }
    int VideoMaxCount() const { return mInitialized ? mShopVideoADLogic.shopVideoMaxCount : 0; }
    int VideoShopUnlockLevel() const { return mInitialized ? mShopVideoADLogic.shopVideoUnlockLevel : 0; }
    int VideoShopGoldCount() const { return mInitialized ? mShopVideoADLogic.shopVideoGoldCount : 0; }
    float VideoShopIntervalTime() const { return mInitialized ? mShopVideoADLogic.shopVideoIntervalTime : 0; }
    bool VideoShopIsOpen() const { return mInitialized && mShopVideoADLogic.showShopVideo; }
    int VideoWatchedToday() const { return mInitialized ? mShopVideoADLogic.WatchedTimesToday() : 0; }
    int VideoTVUnlockLevel() const { return mInitialized ? mTVVideoADLogic.unlockLevel : 0; }
    int LevelFinishVideoGoldCount() const { return mInitialized ? mLevelFinishVideoLogic.goldRewardCount : 0; }

    void RefreshADConfigs();

    // --- Read-only values ---
    bool Initialized() const { return mInitialized; }
    int InterMaxCount() const { return mInitialized ? mInterADLogic.interMaxCount : 0; }
    int InterUnlockLevel() const { return mInitialized ? mInterADLogic.interUnlockLevel : 0; }
    float InterIntervalTime() const { return mInitialized ? static_cast<float>(mInterADLogic.interIntervalTime) : 0; }
    int InterIntervalLevel() const { return mInitialized ? mInterADLogic.interIntervalLevel : 0; }
    int InterShowedToday() const { return mInitialized ? mInterADLogic.ShowTimesToday() : 0; }
    int InterNewShowedToday() const { return mInitialized ? mInterADLogicNew.ShowTimesToday() : 0; }
    ShowInterReason InterShowReason() const { return mInitialized ? mInterADLogic.showInterReason : ShowInterReason::Level; }
    int BannerUnlockLevel() const { return mInitialized ? mBannerADLogic.bannerUnlockLevel : 0; }
    double InterECPM() const;
    double VideoECPM() const;
    double BannerEcpm() const;
    int BeeCount = 0;

    // The per-run session; it outlives the manager (a reload of the game scene).
    static ADSession* Session() { return session_.get(); }
    // A fresh process: no session.
    static void ResetSession() { session_.reset(); }
    static bool HasSession() { return session_ != nullptr; }

    AdAddress ADShowReason = AdAddress{0};
    double ShownAdECPM = 0;
    std::string EcpmFrom;
    AdRevenueLogParam ecpmLogParam;
    std::shared_ptr<ADConfig> ADConfigRow;

    // The rules.
    ShopVideoADLogic mShopVideoADLogic;
    LevelFinishVideoLogic mLevelFinishVideoLogic;
    BannerADLogic mBannerADLogic;
    InterADLogic mInterADLogic;
    FlyIconADLogic mFlyIconADLogic;
    FreePropADLogic mFreePropADLogic;
    TVVideoADLogic mTVVideoADLogic;
    BeeADLogic mBeeADLogic;
    PersonalChestADLogic mPersonalChestADLogic;
    OfferWallLogic mOfferWallLogic;
    InterADLogicNew mInterADLogicNew;

    // The eCPM threshold events after a completed advert (ShownAdECPM and EcpmFrom set).
    void SendEcpmEvents();

    // Callbacks of the library.
    void OnVideoAdRewarded(const std::string& platform, const std::string& id, const std::string& videoId);
    void OnVideoAdClosed(const std::string& adType, const std::string& platform, const std::string& videoId);
    void OnInterstitialAdClosed(const std::string& adType, const std::string& platform, const std::string& id,
                                const std::string& videoId);
    void OnInterstitialAdShown(const std::string&, const std::string&, const std::string&) {}
    void OnAdShowFailed(const std::string& adType, const AdError& error, const std::string& platform, const AdEvents::Param& param);
    void OnTapjoyViewOpen(const std::string&) {}
    void OnTapjoyEarnedTapjoyCurrency(const std::string& text);
    void OnAdLoadedEvent(const AdEvents::Param&, AdKind) {}
    void OnDidPayRevenueForAdEvent(const std::string& adType, const std::string& revenue, const std::string& platform,
                                   const std::string& id, const std::string& videoId, const std::string& country);

private:
    engine::Routine StartUp();
    void Subscribe(bool on);
    void OnAfCallBack(const std::string&) { attributionCame_ = true; }
    void OnInterFinishShow(int trigger);
    Callback<> refreshListener_, hideListener_;
    Callback<IntertitialAdTriggerId> finishListener_;
    bool mInitialized = false;
    bool listening_ = false;
    bool attributionCame_ = false;
    int shopVideoType_ = 0;
    // The rewarded video asked for and not yet closed, and whether it has paid out: a reward message
    // counts only once, and only while a video asked for by the game is open.
    bool videoOpen_ = false;
    bool videoRewarded_ = false;
    static inline std::unique_ptr<ADSession> session_;
};

}  // namespace lexora

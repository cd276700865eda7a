#include "ads/AdsRegistration.h"

#include "ads/ADManager.h"
#include "ads/AdPlacementsRegistration.h"
#include "ads/AdReports.h"
#include "ads/AdvertHooks.h"
#include "ads/BannerAdapter.h"
#include "ads/UIAppAdTrace2.h"
#include "analytics/ReportSources.h"
#include "app/core/FeatureGates.h"
#include "app/startup/StartupHooks.h"
#include "engine/assets/ComponentRegistry.h"
#include "home/HomeFeatures.h"
#include "shop/UserTypeManager.h"
#include "word/WordGameHooks.h"
#include "word/ui/GameSucceedHooks.h"
#include "word/ui/PlayPageHooks.h"
#include "word/ui/RewardHooks.h"

namespace lexora {

namespace {

ADManager* Manager() { return ADManager::Instance(); }

class AdvertsForHome : public HomeAdverts {
public:
    void SetFirstEnterTime() override { Manager()->SetFirstEnterTime(); }
    void RefreshTVIcon(engine::GameObject* icon) override { lexora::RefreshTVIcon(icon); }
    void QuitLevel() override {
        if (ADSession* session = ADManager::Session()) session->QuitLevel();
    }
    bool CanShowBanner() override { return Manager()->CanShowBanner(); }
    void SetBannerActive(bool active, const std::string& info) override { Manager()->SetBannerActive(active, info); }
};

void SetBanner(bool active, const std::string& info) { Manager()->SetBannerActive(active, info); }
void ShowVideo(AdAddress placement) { Manager()->ShowRewardVideo(placement); }

}  // namespace

void RegisterAds() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UIAppAdTrace2>("UIAppAdTrace2").Method("OnButtonClicked", &UIAppAdTrace2::OnButtonClicked);
    registry.Register<BannerAdapter>("BannerAdapter").Field("scale", &BannerAdapter::scale);

    AdvertHooks::Current().playerTag = [] { return static_cast<int>(UserTypeManager::Instance().GetUserTag()); };

    FeatureGates::Register(FeatureGate::AdvertsInitialized, [] {
        ADSession* session = ADManager::Session();
        return session && session->isInitialized;
    });
    FeatureGates::Register(FeatureGate::InterstitialPlaying, [] {
        ADSession* session = ADManager::Session();
        return session && session->isPlayingInterstitialAd;
    });

    StartupHooks& startup = StartupHooks::Current();
    startup.onStarted = [] {
        if (ADSession* session = ADManager::Session()) {
            session->Start();
            session->RefreshAdConfig(Manager()->ADConfigRow);
        }
    };
    startup.setBannerActive = SetBanner;

    WordGameHooks& word = WordGameHooks::Current();
    word.tryShowInterstitial = [](int trigger) { return Manager()->TryShowInterstitial(trigger); };
    word.useNewInterConfig = [] { return Manager()->IsUseNewInterConfig(); };
    word.levelEntered = [] {
        if (ADSession* session = ADManager::Session()) session->EnterLevel();
    };

    PlayPageHooks& page = PlayPageHooks::Current();
    page.setBanner = SetBanner;
    page.enteredPlay = [] { Manager()->SetFirstEnterTime(); };
    page.beeCount = [](int bees) { Manager()->BeeCount = bees; };

    RewardHooks& reward = RewardHooks::Current();
    reward.rewardedVideoReady = [] { return Manager()->IsRewardedVideoReady(); };
    reward.showRewardVideo = ShowVideo;
    reward.adClicked = [](AdAddress placement) { AdReports::PutAd_action(AdAddressName(placement), "click", "", "", ""); };

    GameSucceedHooks::Current().adverts.showRewardVideo = ShowVideo;

    HomeFeatures::Current().adverts = std::make_shared<AdvertsForHome>();
    RegisterAdPlacements();

    // What the report rows and the social reporter read of the adverts (0 before initialisation).
    ReportSources& reports = ReportSources::Current();
    reports.interstitialsToday = [] { return Manager()->InterShowedToday(); };
    reports.newInterstitialsToday = [] { return Manager()->InterNewShowedToday(); };
    reports.rewardVideoPlacement = [] { return static_cast<int>(Manager()->ADShowReason); };
    reports.interstitialReason = [] { return ShowInterReasonName(Manager()->InterShowReason()); };
    reports.videosToday = [] { return Manager()->VideoWatchedToday(); };
}

}  // namespace lexora

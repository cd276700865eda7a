/*
 * Connects the adverts to the rest of the game. RegisterAds sets up the state watches, the
 * components, the AdvertsApi implementation, two feature gates and the placement pages.
 * UnregisterAds clears the event lists and the advert session, the same state the watches look at.
 */
#include "ads/AdsRegistration.h"

#include "ads/ADManager.h"
#include "ads/AdPlacementsRegistration.h"
#include "ads/AdvertsService.h"
#include "ads/BannerAdapter.h"
#include "ads/UIAppAdTrace2.h"
#include "app/core/FeatureGates.h"
#include "engine/assets/ComponentRegistry.h"
#include "app/core/ClassState.h"
#include "ads/AdEvents.h"

namespace lexora {

// Subscriptions are dropped before the session is reset.
void UnregisterAds() {
    AdEvents::ClearAll();
    ADManager::ResetSession();
}

void RegisterAds() {
    // Each watch pairs a name with a test that is true when the state is back at its start: here
    // no session, below an empty callback list. A new event list in AdEvents needs its own line to
    // be watched.
    WatchStateBy("ADManager::session_", [] { return !ADManager::HasSession(); });
    // The advert library's callback lists: the manager's subscriptions go with it.
    WatchStateBy("AdEvents::OnAdLoadedEvent", [] { return AdEvents::OnAdLoadedEvent.Empty(); });
    WatchStateBy("AdEvents::OnAdLoadFailedEvent", [] { return AdEvents::OnAdLoadFailedEvent.Empty(); });
    WatchStateBy("AdEvents::OnAdDisplayedEvent", [] { return AdEvents::OnAdDisplayedEvent.Empty(); });
    WatchStateBy("AdEvents::OnInterstitialAdShownEvent", [] { return AdEvents::OnInterstitialAdShownEvent.Empty(); });
    WatchStateBy("AdEvents::OnAdDisplayFailedEvent", [] { return AdEvents::OnAdDisplayFailedEvent.Empty(); });
    WatchStateBy("AdEvents::OnAdClickedEvent", [] { return AdEvents::OnAdClickedEvent.Empty(); });
    WatchStateBy("AdEvents::OnAdClosedEvent", [] { return AdEvents::OnAdClosedEvent.Empty(); });
    WatchStateBy("AdEvents::OnInterstitialAdClosedEvent", [] { return AdEvents::OnInterstitialAdClosedEvent.Empty(); });
    WatchStateBy("AdEvents::OnVideoAdRewardedEvent", [] { return AdEvents::OnVideoAdRewardedEvent.Empty(); });
    WatchStateBy("AdEvents::OnAdMethodCallbackEvent", [] { return AdEvents::OnAdMethodCallbackEvent.Empty(); });
    WatchStateBy("AdEvents::OnTapjoyViewOpenEvent", [] { return AdEvents::OnTapjoyViewOpenEvent.Empty(); });
    WatchStateBy("AdEvents::OnTapjoyEarnedTapjoyCurrencyEvent", [] { return AdEvents::OnTapjoyEarnedTapjoyCurrencyEvent.Empty(); });
    WatchStateBy("AdEvents::OnBannerAdRevenueEvent", [] { return AdEvents::OnBannerAdRevenueEvent.Empty(); });
    WatchStateBy("AdEvents::OnDidPayRevenueForAdEvent", [] { return AdEvents::OnDidPayRevenueForAdEvent.Empty(); });
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // The name strings are what the registry looks up, so they must stay in step with their users.
    registry.Register<UIAppAdTrace2>("UIAppAdTrace2").Method("OnButtonClicked", &UIAppAdTrace2::OnButtonClicked);
    registry.Register<BannerAdapter>("BannerAdapter");

    AdvertsApi::Install(std::make_shared<AdvertsService>());

    // The gate asks for the session on each query instead of keeping a pointer, so it can be
    // registered before a session exists and follows a reset. No session reads as not initialized.
    FeatureGates::Register(FeatureGate::AdvertsInitialized, [] {
        ADSession* session = ADManager::Session();
        return session && session->isInitialized;
    });
    // Same lookup on each query: without a session, no interstitial counts as playing.
    FeatureGates::Register(FeatureGate::InterstitialPlaying, [] {
        ADSession* session = ADManager::Session();
        return session && session->isPlayingInterstitialAd;
    });

    RegisterAdPlacements();
}

}  // namespace lexora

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

void UnregisterAds() {
    AdEvents::ClearAll();
    ADManager::ResetSession();
}

void RegisterAds() {
    WatchStateBy("ADManager::session_", [] { return !ADManager::HasSession(); });
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UIAppAdTrace2>("UIAppAdTrace2").Method("OnButtonClicked", &UIAppAdTrace2::OnButtonClicked);
    registry.Register<BannerAdapter>("BannerAdapter").Field("scale", &BannerAdapter::scale);

    AdvertsApi::Install(std::make_shared<AdvertsService>());

    FeatureGates::Register(FeatureGate::AdvertsInitialized, [] {
        ADSession* session = ADManager::Session();
        return session && session->isInitialized;
    });
    FeatureGates::Register(FeatureGate::InterstitialPlaying, [] {
        ADSession* session = ADManager::Session();
        return session && session->isPlayingInterstitialAd;
    });

    RegisterAdPlacements();
}

}  // namespace lexora

/*
 * Passes static calls on to platform::AdLibrary and keeps no state, so readiness and eCPM are
 * asked afresh each time. Initialisation, show, hide and readiness calls write their log line
 * before the library runs; the eCPM fetches write none.
 */
#include "ads/ADUtil.h"

#include "engine/Debug.h"
#include "platform/AdLibrary.h"

namespace lexora {

namespace {
void Call(const char* method) { engine::Debug::Log(std::string("Call: ") + method); }
}  // namespace

void ADUtil::InitAdlib(const std::vector<std::pair<std::string, std::string>>& map, const std::string& afCallbackInfo) {
    Call("InitAdLib");
    // The map arrives as a const reference, so the empty values are filled in on a copy and the
    // caller's map stays as it was. Keys and order do not change, and afCallbackInfo is forwarded
    // even when empty.
    std::vector<std::pair<std::string, std::string>> sent = map;
    for (auto& [key, value] : sent)
        if (value.empty()) value = "unknown";
    platform::AdLibrary::InitAdLib(sent, afCallbackInfo);
}

void ADUtil::ShowRewardVideo() {
    Call("showRewardVideo");
    platform::AdLibrary::ShowRewardVideo();
}
bool ADUtil::IsRewardVideoReady() {
    Call("isRewardVideoReady");
    // The library answers with a number; 1 alone means ready, and any other value reads as not
    // ready.
    return platform::AdLibrary::IsRewardVideoReady() == 1;
}
void ADUtil::ShowInterstitial() {
    Call("showInterstitial");
    platform::AdLibrary::ShowInterstitial();
}
bool ADUtil::IsInterstitialReady() {
    Call("isInterstitialReady");
    return platform::AdLibrary::IsInterstitialReady() == 1;
}
void ADUtil::ShowBanner() {
    Call("showBanner");
    platform::AdLibrary::ShowBanner();
}
void ADUtil::HideBanner() {
    Call("hideBanner");
    platform::AdLibrary::HideBanner();
}
bool ADUtil::IsBannerReady() {
    Call("isBannerReady");
    return platform::AdLibrary::IsBannerReady() == 1;
}
// The number and text forms are separate library calls; neither is converted from the other here.
double ADUtil::FetchVideoAdEcpmDouble() { return platform::AdLibrary::FetchVideoAdEcpmDouble(); }
double ADUtil::FetchInterAdEcpmDouble() { return platform::AdLibrary::FetchInterAdEcpmDouble(); }
double ADUtil::FetchBannerAdEcpmDouble() { return platform::AdLibrary::FetchBannerAdEcpmDouble(); }
std::string ADUtil::FetchVideoAdEcpm() { return platform::AdLibrary::FetchVideoAdEcpm(); }
std::string ADUtil::FetchInterAdEcpm() { return platform::AdLibrary::FetchInterAdEcpm(); }
std::string ADUtil::FetchBannerAdEcpm() { return platform::AdLibrary::FetchBannerAdEcpm(); }

}  // namespace lexora

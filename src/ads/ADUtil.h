// The game's side of the advert library: each call is logged ("Call: " and the library's method) and
// forwarded; an init map value that is empty reaches the library as "unknown".
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lexora {

class ADUtil {
public:
    static void InitAdlib(const std::vector<std::pair<std::string, std::string>>& map, const std::string& afCallbackInfo);
    static void ShowRewardVideo();
    static bool IsRewardVideoReady();
    static void ShowInterstitial();
    static bool IsInterstitialReady();
    static void ShowBanner();
    static void HideBanner();
    static bool IsBannerReady();
    static double FetchVideoAdEcpmDouble();
    static double FetchInterAdEcpmDouble();
    static double FetchBannerAdEcpmDouble();
    static std::string FetchVideoAdEcpm();
    static std::string FetchInterAdEcpm();
    static std::string FetchBannerAdEcpm();
    // No effect on this platform.
    static void RemoveBanner() {}
    static void ShowOfferWall() {}
};

}  // namespace lexora

// The advert report rows: a rewarded video that paid out, an advert that failed to show and an
// interstitial that closed. Each row goes to the analytics side as it is written; common fields are
// named by their property and filled there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analytics/AnalyticsApi.h"

namespace lexora {

class AdReports {
public:
    static void PutAd_video_complete(const std::string& AdsFrom, const std::string& AdsPlatform,
                                     const std::string& AdsPlacementId, double ecpm, const std::optional<std::string>& newEcpm,
                                     const std::string& videoId, int addCoin);
    static void PutAd_video_fail(const std::string& AdsFrom, const std::string& AdsPlatform, const std::string& AdsPlacementId,
                                 const std::string& videoId, const std::string& errorCode);
    static void PutAd_inter_fail(const std::string& AdsFrom, const std::string& AdsPlatform, const std::string& AdsPlacementId,
                                 const std::string& videoId, const std::string& errorCode, const std::string& category);
    static void PutAd_interstitial_complete(const std::string& AdsFrom, const std::string& category,
                                            const std::string& AdsPlatform, const std::string& AdsPlacementId, double ecpm,
                                            const std::optional<std::string>& newEcpm, const std::string& videoId);
    // An advert button pressed, an advert asked for or loaded: writes nothing.
    static void PutAd_action(const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::string&) {}

    // "ecpm": the integer part, saturating at the int range (NaN gives 0).
    static int32_t EcpmInt(double ecpm);
    // "ecpm_real": up to 15 significant digits with "." as the decimal point.
    static std::string EcpmReal(double ecpm);
};

}  // namespace lexora

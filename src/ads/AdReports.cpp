/*
 * Builds the advert report rows and hands each one to AnalyticsApi when its last field is in. All
 * four kinds start with the same head, then append their own fields in a fixed order. Common
 * fields carry just a property name and an amount to add, while texts and ints are written here
 * with their values. The eCPM helpers turn one double into the number and text forms that the two
 * completion rows carry.
 */
#include "ads/AdReports.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "analytics/AnalyticsApi.h"
#include "app/helpers/CommonMethod.h"

namespace lexora {

namespace {

using F = AdReportField;

// Picks the counter behind "adcount": these two addresses count under the new interstitial rules.
// The match is exact, so another address ending in "_new" doesn't qualify.
bool IsNewInterAddress(const std::string& from) {
    return from == "levelPass_Main_01_new" || from == "levelEntry_Main_02_new";
}

// The common head of every advert row, up to "leftHint2"; the video rows and the interstitial row then
// differ in order.
AdReportRow Head(const std::string& table, const std::string& from, int addCoin) {
    // addCoin travels as the amount of "leftCoin", to be added to the current coin count: with 20,
    // the field holds the property name and 20, not a finished sum. Rows that pay no coins pass 0.
    AdReportRow row{table, {}};
    row.fields = {F::Txt("table", table), F::Common("userid"),    F::Common("userIDGroup"), F::Common("version"),
                  F::Common("userType"),  F::Txt("address", from), F::Common("levelNum"),  F::Common("sceneName"),
                  F::Common("installDays"), F::Common("onlinedays"), F::Common("leftCoin", "VALUE_CURRENT_COIN", addCoin),
                  F::Common("leftHint1"), F::Common("leftShuffle")};
    return row;
}

// Appends three forms of the eCPM at the current end of the row, so the place of the call sets
// their place in the row. For 12.7 with the text "12,7" they are 12, "12.7" and "12.7".
void AddEcpm(AdReportRow& row, double ecpm, const std::optional<std::string>& newEcpm) {
    row.fields.push_back(F::Int("ecpm", AdReports::EcpmInt(ecpm)));
    AdReportField text = F::Txt("ecpm_new", newEcpm ? CommonMethod::ReplaceAll(*newEcpm, ",", ".") : "");
    // Tells an absent text from an empty one: both have "" as their text, but only the absent one
    // is marked to become null.
    text.nullText = !newEcpm;
    row.fields.push_back(text);
    row.fields.push_back(F::Txt("ecpm_real", AdReports::EcpmReal(ecpm)));
}

}  // namespace

int32_t AdReports::EcpmInt(double ecpm) {
    // NaN fails both range comparisons below, so without this line it would reach the cast, where
    // its conversion to int is undefined.
    if (std::isnan(ecpm)) return 0;
    // Saturates at both ends (+infinity gives the largest int).
    if (ecpm >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (ecpm <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    // Only values strictly inside the int range get here, so the cast is defined. The fraction is
    // dropped toward zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<int32_t>(std::trunc(ecpm));
}

std::string AdReports::EcpmReal(double ecpm) {
    // NaN and the infinities get fixed names, as printf would write its own forms such as "nan"
    // and "inf".
    if (std::isnan(ecpm)) return "NaN";
    if (std::isinf(ecpm)) return ecpm > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 comes out as 0.3. Very
    // large or small values switch to exponent form, 1e20 becoming "1e+20". The longest result is
    // far below the 64 bytes.
    std::snprintf(buffer, sizeof buffer, "%.15g", ecpm);
    return buffer;
}

void AdReports::PutAd_video_complete(const std::string& AdsFrom, const std::string& AdsPlatform,
                                     const std::string& AdsPlacementId, double ecpm, const std::optional<std::string>& newEcpm,
                                     const std::string& videoId, int addCoin) {
    AdReportRow row = Head("ad_video_complete", AdsFrom, addCoin);
    row.fields.push_back(F::Common("leftHint2"));
    row.fields.push_back(F::Common("adcount", "VALUE_AD_VIDEO_WATCHED_COUNT_TODAY"));
    row.fields.push_back(F::Txt("platform", AdsPlatform));
    row.fields.push_back(F::Txt("placementid", AdsPlacementId));
    row.fields.push_back(F::Common("reportTime"));
    AddEcpm(row, ecpm, newEcpm);
    row.fields.push_back(F::Txt("videoId", videoId));
    // The lives of a jam or Pebblix video count the life it pays.
    row.fields.push_back(F::Common("LeftLife", "VALUE_TILE_GAME_LEFT_LIFE", AdsFrom == "Pebblix" || AdsFrom == "Jam" ? 1 : 0));
    AnalyticsApi::Current().PutAdRow(row);
}

void AdReports::PutAd_video_fail(const std::string& AdsFrom, const std::string& AdsPlatform, const std::string& AdsPlacementId,
                                 const std::string& videoId, const std::string& errorCode) {
    // A failed video pays nothing, so neither the coins here nor "LeftLife" below gets an added
    // amount.
    AdReportRow row = Head("ad_video_fail", AdsFrom, 0);
    row.fields.push_back(F::Common("leftHint2"));
    row.fields.push_back(F::Common("adcount", "VALUE_AD_VIDEO_WATCHED_COUNT_TODAY"));
    row.fields.push_back(F::Txt("platform", AdsPlatform));
    row.fields.push_back(F::Txt("placementid", AdsPlacementId));
    row.fields.push_back(F::Common("reportTime"));
    row.fields.push_back(F::Txt("videoId", videoId));
    row.fields.push_back(F::Txt("errorcode", errorCode));
    row.fields.push_back(F::Common("LeftLife", "VALUE_TILE_GAME_LEFT_LIFE"));
    AnalyticsApi::Current().PutAdRow(row);
}

void AdReports::PutAd_inter_fail(const std::string& AdsFrom, const std::string& AdsPlatform, const std::string& AdsPlacementId,
                                 const std::string& videoId, const std::string&, const std::string& category) {
    AdReportRow row = Head("ad_inter_fail", AdsFrom, 0);
    row.fields.push_back(F::Common("leftHint2"));
    row.fields.push_back(F::Common("adcount", IsNewInterAddress(AdsFrom) ? "VALUE_AD_INTER_NEW_WATCHED_COUNT_TODAY"
                                                                          : "VALUE_AD_VIDEO_WATCHED_COUNT_TODAY"));
    row.fields.push_back(F::Txt("platform", AdsPlatform));
    row.fields.push_back(F::Txt("placementid", AdsPlacementId));
    row.fields.push_back(F::Common("reportTime"));
    row.fields.push_back(F::Txt("videoId", videoId));
    row.fields.push_back(F::Txt("category", category));
    AnalyticsApi::Current().PutAdRow(row);
}

void AdReports::PutAd_interstitial_complete(const std::string& AdsFrom, const std::string& category,
                                            const std::string& AdsPlatform, const std::string& AdsPlacementId, double ecpm,
                                            const std::optional<std::string>& newEcpm, const std::string& videoId) {
    AdReportRow row = Head("ad_interstitial_complete", AdsFrom, 0);
    // An interstitial from "levelPass_Main_01_new" reports the new rules' count for today; other
    // addresses report the plain interstitial count.
    row.fields.push_back(F::Common("adcount", IsNewInterAddress(AdsFrom) ? "VALUE_AD_INTER_NEW_WATCHED_COUNT_TODAY"
                                                                          : "VALUE_AD_INTER_WATCHED_COUNT_TODAY"));
    row.fields.push_back(F::Txt("platform", AdsPlatform));
    row.fields.push_back(F::Txt("placementid", AdsPlacementId));
    row.fields.push_back(F::Common("reportTime"));
    // Here "leftHint2" follows "reportTime", whereas the other rows put it right after the head.
    // That is why Head stops before it.
    row.fields.push_back(F::Common("leftHint2"));
    row.fields.push_back(F::Txt("category", category));
    AddEcpm(row, ecpm, newEcpm);
    row.fields.push_back(F::Txt("videoId", videoId));
    AnalyticsApi::Current().PutAdRow(row);
}

}  // namespace lexora

/*
 * Turns a library message into typed events: OnMessage takes the method name, has ParseParam read
 * the JSON text into a Param, and raises the matching event with the fields its handlers need.
 * Reading never throws on bad text; fields that cannot be read keep their defaults, and the event
 * is still raised.
 */
#include "ads/AdEvents.h"

#include <nlohmann/json.hpp>

#include "app/audio/AudioManager.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"

namespace lexora {

namespace {

// A string value, or nothing when the key is absent or not a string.
const std::string* Text(const nlohmann::json& j, const char* key) {
    // The pointer refers to the string inside j, so it is valid only while j lives; ParseParam
    // copies each value into its result before returning.
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// Only these three spellings are true; "1" or "yes" reads as false.
bool ReadBool(const std::string& v) { return v == "true" || v == "True" || v == "TRUE"; }

// An integer value; 0 when it does not read as one.
int ReadInt(const std::string& v) {
    // Receives how many characters stoll consumed, which exposes trailing text: "12abc" stops at 2
    // of 5 and gives 0. Empty text makes stoll throw, and "3000000000" exceeds the int range; both
    // also end as 0.
    size_t used = 0;
    try {
        long long n = std::stoll(v, &used);
        if (used == v.size() && n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
    } catch (...) {
    }
    return 0;
}

}  // namespace

AdEvents::Param AdEvents::ParseParam(const std::string& text) {
    Param p;
    if (text.empty()) return p;
    // With exceptions switched off, malformed text yields a discarded value, which the next line
    // tests.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return p;
    // All values are checked before any is read, so one number or nested object leaves the whole
    // Param at its defaults, never half filled.
    for (const auto& [key, value] : j.items())
        if (!value.is_string()) return p;
    if (const std::string* v = Text(j, Param_CallBackResult)) p.callbackResult = ReadBool(*v);
    if (const std::string* v = Text(j, Param_Platform)) p.platform = *v;
    if (const std::string* v = Text(j, "adType")) p.adType = *v;
    if (const std::string* v = Text(j, Param_AdId)) p.id = *v;
    if (const std::string* v = Text(j, Param_videoId)) p.videoId = *v;
    if (const std::string* v = Text(j, Param_Country)) p.country = *v;
    if (const std::string* v = Text(j, Param_Revenue)) p.revenue = *v;
    if (const std::string* v = Text(j, Param_Available)) p.available = ReadBool(*v);
    // The code decides whether an error is recorded: a message without a code is ignored and error
    // keeps -1.
    if (const std::string* v = Text(j, Param_ErrCode)) {
        const std::string* msg = Text(j, Param_ErrMsg);
        p.error = AdError(ReadInt(*v), msg ? *msg : "");
    }
    // The placement id only acts as a switch and is not stored. With it present, a missing amount
    // becomes 0; without it, placement keeps its default of -1.
    if (Text(j, Param_PlacementId)) {
        const std::string* name = Text(j, Param_PlacementName);
        const std::string* reward = Text(j, Param_PlacementRewardName);
        const std::string* amount = Text(j, Param_PlacementRewardCount);
        p.placement = RewardVideoPlacement(name ? *name : "", reward ? *reward : "", amount ? ReadInt(*amount) : 0);
    }
    return p;
}

std::string AdEvents::GetTestParam() {
    // ParseParam reads this as platform "Test", id "test_id" and a placement of 1 "reward";
    // location is not read.
    nlohmann::ordered_json j = {{"platform", "Test"},         {"id", "test_id"},
                                {"location", "reward"},       {"placement_id", "id"},
                                {"placement_name", "name"},   {"placement_reward_amount", "1"},
                                {"placement_reward_name", "reward"}};
    return j.dump();
}

void AdEvents::OnMessage(const std::string& method, const std::string& text) {
    // The two Tapjoy messages are handled before parsing because their text goes to the handlers
    // unchanged.
    if (method == "onUserEarnedTapjoyCurrency") {
        OnTapjoyEarnedTapjoyCurrencyEvent.Raise(text);
        return;
    }
    if (method == "onUserTapjoyViewOpen") {
        OnTapjoyViewOpenEvent.Raise(text);
        return;
    }
    Param p = ParseParam(text);
    if (method == "onAdDisplayed") {
        // Music stops for every advert type, and before the handlers run; only interstitials raise
        // the second event.
        AudioManager::Instance()->StopMusic();
        OnAdDisplayedEvent.Raise(p.adType);
        if (p.adType == Param_AdTypeInterstitial) OnInterstitialAdShownEvent.Raise(p.adType, p.platform, p.id);
    } else if (method == "onAdClosed") {
        // Music comes back even when the type matches neither branch below and no closed event is
        // raised.
        AudioManager::Instance()->BackToMusic();
        if (p.adType == Param_AdTypeReward) {
            OnAdClosedEvent.Raise(p.adType, p.platform, p.videoId);
        } else if (p.adType == Param_AdTypeInterstitial) {
            OnInterstitialAdClosedEvent.Raise(p.adType, p.platform, p.id, p.videoId);
        }
    } else if (method == "onAdFailedToDisplay") {
        // The AdError argument carries the code alone; the description is still available in the
        // Param passed last.
        OnAdDisplayFailedEvent.Raise(p.adType, AdError(p.error.code, ""), p.platform, p);
    } else if (method == "onUserEarnedReward") {
        OnVideoAdRewardedEvent.Raise(p.platform, p.id, p.videoId);
    } else if (method == "onInterstitialAdLoaded") {
        OnAdLoadedEvent.Raise(p, AdKind::interstitial);
    } else if (method == "onRewardAdLoaded") {
        OnAdLoadedEvent.Raise(p, AdKind::rewardVideo);
    } else if (method == "onBannerAdRevenue") {
        OnBannerAdRevenueEvent.Raise(p.adType);
    } else if (method == "didPayRevenueForAd") {
        OnDidPayRevenueForAdEvent.Raise(p.adType, p.revenue, p.platform, p.id, p.videoId, p.country);
    } else {
        Log::Error("Unknown advert message: " + method);
    }
}

// Each event owns its handler list, so an event added to the class needs its own line here.
void AdEvents::ClearAll() {
    OnAdLoadedEvent.Clear();
    OnAdLoadFailedEvent.Clear();
    OnAdDisplayedEvent.Clear();
    OnInterstitialAdShownEvent.Clear();
    OnAdDisplayFailedEvent.Clear();
    OnAdClickedEvent.Clear();
    OnAdClosedEvent.Clear();
    OnInterstitialAdClosedEvent.Clear();
    OnVideoAdRewardedEvent.Clear();
    OnAdMethodCallbackEvent.Clear();
    OnTapjoyViewOpenEvent.Clear();
    OnTapjoyEarnedTapjoyCurrencyEvent.Clear();
    OnBannerAdRevenueEvent.Clear();
    OnDidPayRevenueForAdEvent.Clear();
}

}  // namespace lexora

// The advert library's callback messages, read and turned into typed events. Messages come by method
// name with one text argument (a flat JSON object of strings, or plain text for the offer wall) and are
// handled on the main thread. A handler is added only when it is not subscribed yet, and removed only
// when it is.
#pragma once

#include <string>
#include <vector>

#include "app/core/Callback.h"

namespace lexora {

class AdError {
public:
    AdError() = default;
    AdError(int code, std::string description) : description(std::move(description)), code(code) {}
    int getErrorCode() const { return code; }
    std::string description = "Need Assign";
    int code = -1;
};

class RewardVideoPlacement {
public:
    RewardVideoPlacement() = default;
    RewardVideoPlacement(std::string placementName, std::string rewardName, int rewardAmount)
        : rewardName(std::move(rewardName)), rewardAmount(rewardAmount), placementName(std::move(placementName)) {}
    const std::string& getRewardName() const { return rewardName; }
    int getRewardAmount() const { return rewardAmount; }
    const std::string& getPlacementName() const { return placementName; }
    std::string ToString() const { return placementName + " : " + rewardName + " : " + std::to_string(rewardAmount); }
    std::string rewardName = "Need Assign";
    int rewardAmount = -1;
    std::string placementName;
};

enum class AdKind { rewardVideo = 0, interstitial = 1, banner = 2, nativeAd = 3, appBack = 4 };

// A multicast event of the callback receiver.
template <class... A>
class AdEvent {
public:
    void Add(const Callback<A...>& handler) {
        for (const auto& h : handlers_)
            if (h == handler) return;
        handlers_.push_back(handler);
    }
    void Remove(const Callback<A...>& handler) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (*it == handler) {
                handlers_.erase(it);
                return;
            }
    }
    void Raise(const A&... args) const {
        auto copy = handlers_;
        for (const auto& h : copy) h(args...);
    }
    bool Empty() const { return handlers_.empty(); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<Callback<A...>> handlers_;
};

class AdEvents {
public:
    static constexpr const char* Param_CallBackResult = "callback_result";
    static constexpr const char* Param_Platform = "platform";
    static constexpr const char* Param_Location = "location";
    static constexpr const char* Param_AdId = "id";
    static constexpr const char* Param_videoId = "videoId";
    static constexpr const char* Param_Country = "country";
    static constexpr const char* Param_Revenue = "revenue";
    static constexpr const char* Param_Available = "available";
    static constexpr const char* Param_ErrCode = "error_code";
    static constexpr const char* Param_ErrMsg = "error_description";
    static constexpr const char* Param_PlacementId = "placement_id";
    static constexpr const char* Param_PlacementName = "placement_name";
    static constexpr const char* Param_PlacementRewardCount = "placement_reward_amount";
    static constexpr const char* Param_PlacementRewardName = "placement_reward_name";
    static constexpr const char* Param_AdTypeReward = "rewardVideo";
    static constexpr const char* Param_AdTypeInterstitial = "interstitial";
    static constexpr const char* Param_AdTypeBanner = "banner";

    struct Param {
        bool callbackResult = true;
        std::string platform;
        std::string adType;
        std::string id;
        std::string videoId;
        std::string country;
        std::string revenue;
        bool available = false;
        AdError error;
        RewardVideoPlacement placement;
    };

    // A callback text read into a Param; text that is not a JSON object of strings gives the defaults.
    static Param ParseParam(const std::string& text);
    // The example of a rewarded callback text.
    static std::string GetTestParam();
    // One message of the library: the handler of the method name runs; unknown names are logged.
    static void OnMessage(const std::string& method, const std::string& text);

    static inline AdEvent<Param, AdKind> OnAdLoadedEvent;
    static inline AdEvent<std::string, std::string, std::string, AdError> OnAdLoadFailedEvent;
    static inline AdEvent<std::string> OnAdDisplayedEvent;
    static inline AdEvent<std::string, std::string, std::string> OnInterstitialAdShownEvent;
    static inline AdEvent<std::string, AdError, std::string, Param> OnAdDisplayFailedEvent;
    static inline AdEvent<std::string, std::string, std::string> OnAdClickedEvent;
    static inline AdEvent<std::string, std::string, std::string> OnAdClosedEvent;
    static inline AdEvent<std::string, std::string, std::string, std::string> OnInterstitialAdClosedEvent;
    static inline AdEvent<std::string, std::string, std::string> OnVideoAdRewardedEvent;
    static inline AdEvent<AdKind, std::string, bool> OnAdMethodCallbackEvent;
    static inline AdEvent<std::string> OnTapjoyViewOpenEvent;
    static inline AdEvent<std::string> OnTapjoyEarnedTapjoyCurrencyEvent;
    static inline AdEvent<std::string> OnBannerAdRevenueEvent;
    static inline AdEvent<std::string, std::string, std::string, std::string, std::string, std::string> OnDidPayRevenueForAdEvent;

    // Every subscription removed.
    static void ClearAll();
};

}  // namespace lexora

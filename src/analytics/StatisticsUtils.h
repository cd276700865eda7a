// The one entry point of analytics events: features name an event and give its parameters, and the
// router sends it to the event log (Firebase Analytics or the word server, told apart by a platform
// mask), the social network's app events, the install-attribution service or the event-analytics
// service. It also spaces identical attribution events 10 s apart, sends the once-only events once per
// install, and keeps the foreground time and the loading stopwatches.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/Component.h"

namespace lexora {

using AnalyticsParams = std::map<std::string, std::string>;

// Flags of a routing row.
enum class LogPlatform { None = 0, Firebase = 1, Facebook = 2, Appsflyer = 4 };

// The routing of one configured new-user event.
struct EventOutputAttribute {
    int logPlatform = 0;  // LogPlatform flags
    int limitTime = 0;    // hours after install the event counts
};

// An attribution event still being repeated.
struct AppsFlyerCustomEvent {
    std::string eventName;
    std::optional<AnalyticsParams> param;
    int logTimes = 1;  // sends still to make
    int id = 0;
    bool LogedAll() const { return logTimes < 1; }
};

class StatisticsUtils : public Singleton<StatisticsUtils> {
public:
    // The event log's platform masks.
    static constexpr int kMaskFirebase = 16;
    static constexpr int kMaskWordServer = 0x100000;
    static constexpr float kAttributionRepeatSeconds = 10.0f;

    // Stores the host, sets "InstallAppLocalTick" when missing.
    void Init(engine::Component* host);
    void StartTrack() { tracking = true; }
    // Adds the interval to the foreground total ("EnterForegroundTotal").
    void OnTimer(int timeInterval);
    void OnApplicationFocus(bool hasFocus);
    void StartLoadingStopwatch(int stepID);
    void StopLoadingStopwatch(int stepID, float updateSize, int isReturn, bool isPauseAllStopwatch);
    bool IsStopwatchRunning(int stepID) const { return stopwatches.count(stepID) != 0; }

    // --- The event log ---
    void LogCustomEvent(const std::string& eventName, const AnalyticsParams& param = {});
    void LogAppEvent(const std::string& eventName, const AnalyticsParams& param);
    void LogAppEvent(const std::string& eventName);
    void LogEventToFirebase(const std::string& eventName, const AnalyticsParams& param);
    void LogEventToFirebase(const std::string& eventName, const std::string& jsonParams);
    void LogEventToWordServer(const std::string& eventName, const AnalyticsParams& param);
    // The event log's form of a parameter map: an empty value is sent as "unknown".
    static AnalyticsParams JavaParams(const AnalyticsParams& param);

    // --- Other services ---
    void LogCustomEventToFB(const std::string& eventName, const AnalyticsParams& param = {});
    void LogCustomEventToFB(const std::string& eventName, float valueToSum, const AnalyticsParams& param);
    // Sent now and again every 10 s, logTimes times in all; an equal event still being repeated adds
    // one more send instead.
    void LogEventToAppsflyer(const std::string& pEventName, const std::optional<AnalyticsParams>& param, int logTimes);
    // A new-user event, by the platform flags of its routing row (Firebase only when it has none);
    // nothing while the new-user tag is below 1.
    void LogCustomEventForNewUser(const std::string& eventName, const std::optional<AnalyticsParams>& firebaseParam,
                                  const std::optional<AnalyticsParams>& afParam);
    // LogCustomEvent once per install.
    void LogFirstEvent(const std::string& eventName, const AnalyticsParams& param);
    void LogPurchase(const std::string& channel, const std::string& itemid, const std::string& itemName, float usdPrice,
                     int LocalPrice, const std::string& currency, const std::string& transactionId, bool isTest,
                     bool isTrial, bool isScalp);
    void LogPurchaseForAF(const std::string& channel, const std::string& itemid, const std::string& itemName,
                          float usdPrice, int LocalPrice, const std::string& currency);
    void OnCompleteRegistration();
    void Rated();
    // A rewarded video was watched: "ad_gameplay_played" unless the player once started one from the
    // shop's watch-advert page or a task item.
    void FinishedWatchRewardVideo();
    void FinishedWatchInterVideo() {}
    // Fewer than h hours have passed since install (the install tick of this tracker).
    bool IsInhour(int h) const;

    static bool SameParams(const std::optional<AnalyticsParams>& a, const std::optional<AnalyticsParams>& b);

    engine::Component* biBehaviour = nullptr;
    int userTag = 0;
    std::map<std::string, EventOutputAttribute> eventOutPutConfigFromDb;
    std::vector<AppsFlyerCustomEvent> logingAFList;

    std::map<int, double> stopwatches;  // step -> real-time counter at its start
    // Names of the events sent through the event log, in order (for inspection).
    std::vector<std::string> customEvents;
    std::vector<bool> focusChanges;
    int foregroundTotal = 0;
    bool tracking = false;
    bool initialized = false;

private:
    void SendAttribution(int id);
    int nextAttributionId_ = 1;
};

// The first-report points: each one's event is sent once per install.
enum class FirstReport {
    gh_level2 = 0,
    gh_first_interstitial,
    gh_offer_first,
    gh_offer_first_win,
    gh_hint1_use1,
    gh_shuffle_use1,
    gh_hint1_use2,
    gh_second_shuffle,
    gh_hint1_coin,
    gh_shuffle_coin,
    gh_fb_first,
    gh_nocoin_first,
    gh_payItem_first,
};

class FirstReportUtility {
public:
    static constexpr const char* PrefKey = "FirstReportConfig";
    static constexpr const char* Default = "aaaaaaaaaaaaa";
    // Sends the point's event if it was not sent yet; true when it was sent now.
    static bool FirstReportPoint(FirstReport point);
    static const char* Name(FirstReport point);
    // The state is read again at the next use (after a restart).
    static void Forget();
};

}  // namespace lexora

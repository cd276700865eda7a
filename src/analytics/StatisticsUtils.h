// The one entry point of analytics events: features name an event and give its parameters, and the
// router sends it to the event log (Firebase Analytics or the word server, told apart by a platform
// mask), the social network's app events, the install-attribution service or the event-analytics
// service. It also spaces identical attribution events 10 s apart, sends the once-only events once per
// install, and keeps the foreground time and the loading stopwatches.
//
// Its second half is the new-user tracker (StatisticsUtilsTracker.cpp): it loads the configured
// milestones into the routing table and its indexes, counts levels, props, purchases, adverts, bonus
// words, launches, play time and shop visits in records of the player preferences, and sends each
// milestone as a new-user event when it is reached.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsApi.h"
#include "analytics/UserEvent.h"
#include "analytics/UserTrackConfig.h"
#include "app/core/Singleton.h"
#include "engine/Component.h"

namespace lexora {

using AnalyticsParams = std::map<std::string, std::string>;

class FindWordParam;
class PageBase;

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

    static constexpr int OneDayTime = 86400;
    static constexpr int LevelMaxDiff = 5;

    // Stores the host, sets "InstallAppLocalTick" when missing, listens for new configuration data.
    void Init(engine::Component* host);
    void Dispose() override;
    // Counts the launch, fixes the new-user tag, listens to the game and loads the configuration.
    void StartTrack();
    // A new configuration database: the routing and the indexes are loaded again.
    void OnRecieveNewStaticData();
    // Adds the interval to the foreground total ("EnterForegroundTotal") and sends the play-time
    // milestones.
    void OnTimer(int timeInterval);
    void OnApplicationFocus(bool isFocus);
    void OnFinshedLevel(int level, int wrongTimes, int consumePropCount);
    void OnBuyDaily(const std::string& buyDate);
    // price in US dollars; type the catalogue's product type (1 remove-ads, 2 limited, ...).
    void OnBuy(bool isGift, bool isRemoveAd, bool isIceBreak, float price, int type, const std::string& productID);
    // 0 interstitial, 1 rewarded video.
    void OnWatchAD(int adType);
    void OnPageOpened(const std::string& pageName, PageBase* page);
    void OnEnterLevel();
    void OnFoundBouns(const FindWordParam& param);
    void OnUseProp(int32_t propId, int32_t costCoin);

    // --- Windows since install (the tracker's install tick, device local seconds) ---
    bool IsIn24h() const { return IsInDays(1); }
    bool IsIn72h() const { return IsInDays(3); }
    bool IsIn14Days() const { return IsInDays(14); }
    bool IsInDays(int days) const;
    // The install day on the server clock, 1 for the first 24 hours.
    int SinceFirstLoginDays() const;
    // Seconds since install on the device's local clock.
    int64_t Elapsed() const;

    // --- Records ---
    // The record of the kind; none outside 1..10, when missing, unreadable or of another kind.
    std::optional<UserEvent> GetUserEventData(UserEventType type) const;
    // Stamps the record now and writes it under its kind's key (kinds outside 1..10 are not written).
    void SaveUserEventData(UserEvent& record);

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
    void FinishedWatchInterVideo() { OnWatchAD(0); }
    // Fewer than h hours have passed since install (the install tick of this tracker).
    bool IsInhour(int h) const;

    static bool SameParams(const std::optional<AnalyticsParams>& a, const std::optional<AnalyticsParams>& b);

    engine::Component* biBehaviour = nullptr;
    int userTag = 0;
    // The routing table of the configured events, by name.
    std::map<std::string, EventOutputAttribute> eventOutPutConfigFromDb;
    std::vector<AppsFlyerCustomEvent> logingAFList;

    // The indexes of the configured milestones, each list in row order.
    using OutputIndex = std::map<int, std::vector<EventOutputAttribute>>;
    OutputIndex enterLevelOutputEvents;   // kind 1 by level id
    OutputIndex finishLevelOutputEvents;  // kind 2 by level id
    OutputIndex usePropOutputEvents;      // kind 3 by prop id
    OutputIndex watchAdOutputEvents;      // kind 4 by advert type
    std::map<std::string, std::vector<EventOutputAttribute>> buyItemOutputEvents;  // kind 5 by product id
    OutputIndex achivieveBounsOutputEvents;                                        // kind 6 by bonus words
    // Kind 7 by running-sum key ("DoubleEcpmLoopSum" + target), in the order the keys were loaded.
    std::vector<std::pair<std::string, std::vector<EventOutputAttribute>>> ecpmOutputEvents;
    OutputIndex retainOutputEvents;  // kind 8 by install day

    // The tracker's state.
    int64_t installTick = 0;
    int startupTimes = 0;
    int totalTimeInForegroud = 0;
    int bounsTotal = 0;
    bool first10MinFlag = false;
    bool isContineCompleteLevelUntilLvl15 = false;

    std::map<int, double> stopwatches;  // step -> real-time counter at its start
    // Names of the events sent through the event log, in order (for inspection).
    std::vector<std::string> customEvents;
    bool tracking = false;
    bool initialized = false;

private:
    void SendAttribution(int id);
    void CheckUserTag();
    void Load();
    void ClearConfig();
    void Index(const EventOutputAttribute& a);
    void CheckAdsRetainEvent();
    void CheckLaunches();
    void Listen(bool on);
    // Sends every attribute of the list whose limit time has not passed.
    void SendAll(const std::vector<EventOutputAttribute>* list);
    // Sends the kind 3 rows of the prop whose target lies in (from, to].
    void SendCrossing(int propId, int from, int to);
    // A record of the kind: the stored one, or a fresh one.
    UserEvent RecordOf(UserEventType type) const;
    void Send(const std::string& name) { LogCustomEventForNewUser(name, std::nullopt, std::nullopt); }
    int nextAttributionId_ = 1;
    bool listening_ = false;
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

/*
 * Routes named events to the analytics services through the current sink and holds back repeats.
 * The general log calls send at once, while attribution events wait in a list whose entries a
 * timer counts down. New-user events are routed by the configuration table and the user tag, both
 * filled by the tracker half, so before tracking starts the tag is 0 and they are dropped.
 * First-report points keep their own state, one character per point in a preference, cached for
 * the run.
 */
#include "analytics/StatisticsUtils.h"

#include <algorithm>
#include <string>

#include "analytics/BQAnalyReport.h"
#include "app/core/ClassState.h"
#include "app/core/Registrations.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/GameTools.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/StringFormat.h"
#include "platform/AnalyticsSink.h"

namespace lexora {

namespace {

platform::AnalyticsSink& Sink() { return platform::AnalyticsSink::Current(); }

}  // namespace

void StatisticsUtils::StartLoadingStopwatch(int stepID) {
    // Starting a step that is already running overwrites its start time.
    stopwatches[stepID] = engine::Clock::RealtimeSinceStartup();
}

// The step's figures are measured for no service: nothing is sent.
void StatisticsUtils::StopLoadingStopwatch(int stepID, float, int, bool isPauseAllStopwatch) {
    stopwatches.erase(stepID);
    if (isPauseAllStopwatch) stopwatches.clear();
}

// --- The event log -----------------------------------------------------------------------------------

AnalyticsParams StatisticsUtils::JavaParams(const AnalyticsParams& param) {
    // Works on a copy, so the caller's map keeps its empty values. The Facebook and attribution
    // calls below pass their maps on without this step.
    AnalyticsParams out = param;
    for (auto& [key, value] : out) {
        if (value.empty()) value = "unknown";
    }
    return out;
}

void StatisticsUtils::LogCustomEvent(const std::string& eventName, const AnalyticsParams& param) { LogAppEvent(eventName, param); }

void StatisticsUtils::LogAppEvent(const std::string& eventName, const AnalyticsParams& param) {
    // Just the two LogAppEvent overloads record names here; sends aimed at one platform by mask
    // leave no entry.
    customEvents.push_back(eventName);
    Sink().LogEvent(eventName, std::nullopt, JavaParams(param));
}

void StatisticsUtils::LogAppEvent(const std::string& eventName) {
    customEvents.push_back(eventName);
    // The second empty optional means no parameters at all, which is distinct from an empty map.
    Sink().LogEvent(eventName, std::nullopt, std::nullopt);
}

void StatisticsUtils::LogEventToFirebase(const std::string& eventName, const AnalyticsParams& param) {
    Sink().LogEvent(eventName, kMaskFirebase, JavaParams(param));
}

void StatisticsUtils::LogEventToFirebase(const std::string& eventName, const std::string& jsonParams) {
    Sink().LogEventFirebaseJson(eventName, jsonParams);
}

void StatisticsUtils::LogEventToWordServer(const std::string& eventName, const AnalyticsParams& param) {
    Sink().LogEvent(eventName, kMaskWordServer, JavaParams(param));
}

// --- Other services ----------------------------------------------------------------------------------

void StatisticsUtils::LogCustomEventToFB(const std::string& eventName, const AnalyticsParams& param) {
    Sink().FacebookEvent(eventName, std::nullopt, param);
}

void StatisticsUtils::LogCustomEventToFB(const std::string& eventName, float valueToSum, const AnalyticsParams& param) {
    Sink().FacebookEvent(eventName, valueToSum, param);
}

bool StatisticsUtils::SameParams(const std::optional<AnalyticsParams>& a, const std::optional<AnalyticsParams>& b) {
    // Two absent maps are equal, but an absent map and an empty one are not.
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    // With equal sizes and unique keys, finding each entry of b in a is enough; a cannot hold an
    // extra one.
    return std::all_of(b->begin(), b->end(), [&](const auto& entry) {
        auto it = a->find(entry.first);
        return it != a->end() && it->second == entry.second;
    });
}

void StatisticsUtils::LogEventToAppsflyer(const std::string& pEventName, const std::optional<AnalyticsParams>& param, int logTimes) {
    // Finished entries are dropped here and not in the timer callback. It must happen before the
    // search, or a new event could match a spent entry whose countdown has ended, and never be
    // sent.
    logingAFList.erase(std::remove_if(logingAFList.begin(), logingAFList.end(), [](const auto& e) { return e.LogedAll(); }),
                       logingAFList.end());
    for (AppsFlyerCustomEvent& entry : logingAFList) {
        if (entry.eventName == pEventName && SameParams(entry.param, param)) {
            // The running countdown makes the extra send. For example, an event logged with 1 send
            // goes out at once; an equal one 4 s later raises the count to 2, and at 10 s the
            // callback lowers it to 1 and sends again. The logTimes of the second call is not
            // used.
            ++entry.logTimes;
            return;
        }
    }
    // The timer finds its entry by this id, since positions and addresses in the vector change as
    // entries are added and removed.
    const int id = nextAttributionId_++;
    logingAFList.push_back({pEventName, param, std::max(1, logTimes), id});
    SendAttribution(id);
}

void StatisticsUtils::SendAttribution(int id) {
    auto it = std::find_if(logingAFList.begin(), logingAFList.end(), [id](const auto& e) { return e.id == id; });
    // The count is lowered when the countdown ends, not at the send. An entry with 1 send left
    // therefore stays in the list for 10 s afterwards and can still absorb an equal event.
    if (it == logingAFList.end() || it->logTimes <= 0) return;
    Sink().AttributionEvent(it->eventName, it->param);
    auto countdown = std::make_shared<TimerTrigger>(kAttributionRepeatSeconds, [this, id] {
        auto entry = std::find_if(logingAFList.begin(), logingAFList.end(), [id](const auto& e) { return e.id == id; });
        if (entry == logingAFList.end()) return;
        --entry->logTimes;
        SendAttribution(id);
    });
    countdown->Run();
}

void StatisticsUtils::LogCustomEventForNewUser(const std::string& eventName, const std::optional<AnalyticsParams>& firebaseParam,
                                               const std::optional<AnalyticsParams>& afParam) {
    // A tag of 0 means the player was not marked as new by CheckUserTag.
    if (userTag < 1) return;
    const AnalyticsParams fbParam = firebaseParam.value_or(AnalyticsParams());
    auto row = eventOutPutConfigFromDb.find(eventName);
    // A name without a row still goes to Firebase. This covers built-in milestones that are not
    // configured and rows that Load left out.
    if (row == eventOutPutConfigFromDb.end()) {
        Sink().LogEvent(eventName, kMaskFirebase, std::nullopt);
        return;
    }
    const int platforms = row->second.logPlatform;
    // The platforms are bit flags, so one row can send to several services.
    if (platforms & static_cast<int>(LogPlatform::Firebase)) Sink().LogEvent(eventName, kMaskFirebase, std::nullopt);
    if (platforms & static_cast<int>(LogPlatform::Facebook)) LogCustomEventToFB(eventName, fbParam);
    // Without afParam the other map is used, as an empty map rather than an absent one when that
    // was missing too. SameParams treats those two as different.
    if (platforms & static_cast<int>(LogPlatform::Appsflyer)) LogEventToAppsflyer(eventName, afParam ? afParam : fbParam, 1);
}

void StatisticsUtils::LogFirstEvent(const std::string& eventName, const AnalyticsParams& param) {
    // The prefix keeps the flag apart from preferences stored under the plain event name.
    const std::string key = "F_" + eventName;
    if (UPlayerPrefs::HasKey(key)) return;
    // The flag is stored before the event goes out, so a repeated call finds it and stops.
    UPlayerPrefs::SetBool(key, true);
    LogCustomEvent(eventName, param);
}

void StatisticsUtils::LogPurchase(const std::string& channel, const std::string& itemid, const std::string& itemName,
                                  float usdPrice, int LocalPrice, const std::string& currency,
                                  const std::string& transactionId, bool isTest, bool isTrial, bool isScalp) {
    nlohmann::json properties = nlohmann::json::object();
    properties["channel"] = channel;
    properties["bi_item_id"] = itemid;
    properties["bi_item_name"] = itemName;
    properties["usdprice"] = CommonMethod::GetCentCout(usdPrice);
    properties["price"] = LocalPrice;
    properties["currency"] = currency;
    properties["istest"] = isTest;
    properties["istrial"] = isTrial;
    properties["isscalp"] = isScalp;
    properties["bi_order_id"] = transactionId;
    Sink().EventAnalyticsTrack("trackrevenue", properties);
    // Half the price goes to the social network's purchase log: deliberate, as its campaigns are set up.
    if (!isTest && !isTrial) Sink().FacebookPurchase(static_cast<double>(usdPrice) * 0.5, "USD");
}

void StatisticsUtils::LogPurchaseForAF(const std::string&, const std::string&, const std::string&, float usdPrice, int,
                                       const std::string&) {
    auto row = eventOutPutConfigFromDb.find("ads_first14d_purchase");
    // The row is needed here for its limit in hours. Without it nothing is sent, unlike the
    // Firebase fallback in LogCustomEventForNewUser.
    if (row == eventOutPutConfigFromDb.end() || !IsInhour(row->second.LimitTime())) return;
    // The revenue map goes in as the general parameters with no attribution map, so the
    // attribution service receives it through the fallback there.
    LogCustomEventForNewUser("ads_first14d_purchase", AnalyticsParams{{"af_revenue", engine::FormatArg(usdPrice).ToString()},
                                                                  {"af_currency", "USD"}},
                             std::nullopt);
}

void StatisticsUtils::OnCompleteRegistration() {
    LogAppEvent("fb_mobile_complete_registration", {{"fb_registration_method", "Facebook"}});
}

void StatisticsUtils::Rated() {
    const int level = BQAnalyReport::VALUE_MAX_NORMAL_LEVEL_ID();
    LogAppEvent("fb_mobile_rate",
                {{"fb_level", std::to_string(level)}, {"fb_max_rating_value", "5"}, {"fb_content_type", "google play"}});
}

void StatisticsUtils::FinishedWatchRewardVideo() {
    // Without player data the level is reported as 0.
    const int level = DataManager::Player ? DataManager::Player->PlayLevel : 0;
    if (UPlayerPrefs::GetInt("WatchRewardAdFrom") == 0) {
        LogCustomEvent("ad_gameplay_played", {{"userType", BQAnalyReport::VALUE_USER_TAG()},
                                              {"levelNum", std::to_string(level)},
                                              {"sceneName", GameTools::LevelType()},
                                              {"reward", "coin"}});
    }
    // Counted whether or not the event was sent.
    OnWatchAD(1);
}

// --- First-report points -----------------------------------------------------------------------------

namespace {
// The points as read from the preference, once per run: a restart of the game reads them again.
std::optional<std::string>& FirstChars() {
    static std::optional<std::string> chars;
    // The comma expression runs its registrations once, on the first call, and must follow the
    // declaration of chars, which it hands over for watching. Forget is registered so that a
    // restart empties the cache.
    static const bool listed = (Registrations::AddPlayReset(&FirstReportUtility::Forget),
                                WatchState("FirstReportUtility::FirstChars", chars), true);
    (void)listed;
    return chars;
}
}  // namespace

// The names stand in the order of the FirstReport values, which index this table. A new point
// needs its name at the same position and one more character in Default; a value past the end
// gives "".
const char* FirstReportUtility::Name(FirstReport point) {
    static const char* const kNames[] = {"gh_level2",       "gh_first_interstitial", "gh_offer_first", "gh_offer_first_win",
                                         "gh_hint1_use1",   "gh_shuffle_use1",       "gh_hint1_use2",  "gh_second_shuffle",
                                         "gh_hint1_coin",   "gh_shuffle_coin",       "gh_fb_first",    "gh_nocoin_first",
                                         "gh_payItem_first"};
    const size_t i = static_cast<size_t>(point);
    return i < std::size(kNames) ? kNames[i] : "";
}

bool FirstReportUtility::FirstReportPoint(FirstReport point) {
    std::optional<std::string>& chars = FirstChars();
    // A missing preference gives Default, where each point is still unsent.
    if (!chars) chars = UPlayerPrefs::GetString(PrefKey, Default);
    const size_t i = static_cast<size_t>(point);
    // A point beyond the stored text counts as sent, so a shorter text saved earlier blocks points
    // added after it. Example: for point 1, "aaa" sends and becomes "aba"; the next call finds 'b'
    // and returns false.
    if (i >= chars->size() || (*chars)[i] != 'a') return false;
    StatisticsUtils::Instance()->LogCustomEvent(Name(point));
    (*chars)[i] = 'b';
    // The whole text is written back, so the marks of the other points are kept.
    UPlayerPrefs::SetString(PrefKey, *chars);
    return true;
}

// Drops only the cached copy; the stored marks stay, so points already sent are not sent again.
void FirstReportUtility::Forget() { FirstChars().reset(); }

}  // namespace lexora

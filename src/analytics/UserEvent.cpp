/*
 * Turns a progress record into JSON text and back, and supplies the preference key and time stamp
 * that go with it. Make starts a record with its counters at zero, ToJson writes the type, the
 * time and the fields belonging to that type, and Parse rebuilds a record from such text. The type
 * number decides the layout, so a new kind needs a case in PrefKey and ToJson, a Read line for
 * each new field and a wider range check in Parse.
 */
#include "analytics/UserEvent.h"

#include <nlohmann/json.hpp>

#include "engine/Clock.h"

namespace lexora {

namespace {

using nlohmann::ordered_json;

// Reads a stored counter; a missing or mistyped one stays at its fresh value.
template <class T>
void Read(const ordered_json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else {
        // Any JSON number is accepted and converted to the field's type, so a stored 3.7 becomes 3
        // in an int counter.
        if (it->is_number()) out = it->template get<T>();
    }
}

}  // namespace

int64_t UserEvent::LocalSeconds() { return engine::Clock::LocalNow().Ticks() / engine::TimeSpan::TicksPerSecond; }

UserEvent UserEvent::Make(UserEventType type) {
    UserEvent e;
    e.type = type;
    e.occurTime = LocalSeconds();
    return e;
}

// Saved records are looked up by these exact strings, so respelling one would leave the progress
// stored under the old text unread.
const char* UserEvent::PrefKey(UserEventType type) {
    switch (type) {
        case UserEventType::EnterHomePage: return "EnterHomePageTick";
        case UserEventType::EnterLevel: return "EnterHighestNormalLevelTick";
        case UserEventType::FinishLevel: return "FinisHighestNormalLevelTick";
        case UserEventType::EnterBackground: return "EnterBackgroundTick";
        case UserEventType::EnterForeground: return "EnterForegroundTick";
        case UserEventType::OpenShop: return "OpenShop";
        case UserEventType::Daily: return "DailyBehavior";
        case UserEventType::UseProp: return "UseProps";
        case UserEventType::WatchAd: return "WatchAds";
        case UserEventType::Purchase: return "Purchase";
        default: return "";
    }
}

std::string UserEvent::ToJson() const {
    ordered_json j;
    // The kind is stored as its number, so renumbering UserEventType would turn saved records into
    // another kind.
    j["type"] = static_cast<int>(type);
    j["occurTime"] = occurTime;
    switch (type) {
        case UserEventType::EnterLevel:
            j["level"] = level;
            j["entryTimes"] = entryTimes;
            break;
        case UserEventType::FinishLevel: j["level"] = level; break;
        case UserEventType::EnterForeground:
        case UserEventType::OpenShop: j["times"] = times; break;
        case UserEventType::Daily:
            j["completeTimes"] = completeTimes;
            j["EnterDailyLevel"] = EnterDailyLevel;
            j["BuyDailyDate"] = BuyDailyDate;
            break;
        case UserEventType::UseProp:
            j["paidPropCoinTotal"] = paidPropCoinTotal;
            j["usePaidPropTimes"] = usePaidPropTimes;
            j["useFreePropTimes"] = useFreePropTimes;
            j["useShuffleTimes"] = useShuffleTimes;
            j["useHint1Times"] = useHint1Times;
            j["isFirstLess50Coin"] = isFirstLess50Coin;
            break;
        case UserEventType::WatchAd:
            j["watchRewardAdTimes"] = watchRewardAdTimes;
            j["watchInterAdTimes"] = watchInterAdTimes;
            break;
        case UserEventType::Purchase:
            // The float is widened to double for the text, so 4.99 is written as
            // 4.989999771118164; Parse narrows it back to the same float.
            j["total"] = total;
            j["purchaseTimes"] = purchaseTimes;
            break;
        default: break;
    }
    return j.dump();
}

std::optional<UserEvent> UserEvent::Parse(const std::string& text) {
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and leaves by the same exit as an array or a bare number.
    const ordered_json j = ordered_json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto kind = j.find("type");
    if (kind == j.end() || !kind->is_number_integer()) return std::nullopt;
    const int type = kind->get<int>();
    // Checked before the cast below, so that no record carries a kind without an enumerator; 0 is
    // refused as well.
    if (type < 1 || type > 10) return std::nullopt;
    UserEvent e;
    e.type = static_cast<UserEventType>(type);
    // Every field is tried whatever the kind. Those ToJson left out are absent and keep their
    // defaults, so a Daily record comes back with level 0.
    Read(j, "occurTime", e.occurTime);
    Read(j, "level", e.level);
    Read(j, "entryTimes", e.entryTimes);
    Read(j, "times", e.times);
    Read(j, "completeTimes", e.completeTimes);
    Read(j, "EnterDailyLevel", e.EnterDailyLevel);
    Read(j, "BuyDailyDate", e.BuyDailyDate);
    Read(j, "paidPropCoinTotal", e.paidPropCoinTotal);
    Read(j, "usePaidPropTimes", e.usePaidPropTimes);
    Read(j, "useFreePropTimes", e.useFreePropTimes);
    Read(j, "useShuffleTimes", e.useShuffleTimes);
    Read(j, "useHint1Times", e.useHint1Times);
    Read(j, "isFirstLess50Coin", e.isFirstLess50Coin);
    Read(j, "watchRewardAdTimes", e.watchRewardAdTimes);
    Read(j, "watchInterAdTimes", e.watchInterAdTimes);
    Read(j, "total", e.total);
    Read(j, "purchaseTimes", e.purchaseTimes);
    return e;
}

}  // namespace lexora

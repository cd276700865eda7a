// What the adverts ask of features that need not be part of the game: the player's segment tag (shop),
// the cloud user id (online), the install-attribution device id, the tile activity's level in play and
// the analytics the advert manager feeds (report rows, counters and threshold events). Each feature
// fills its slots from its Register function; an empty slot is an absent feature (the comments say
// what absence means).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/core/Port.h"

namespace lexora {

struct AdvertHooks {
    // The player's segment tag (absent: 999, unknown).
    std::function<int()> playerTag;
    // The signed-in cloud user id and the attribution SDK's device id (absent: "").
    std::function<std::string()> firebaseId;
    std::function<std::string()> attributionDeviceId;
    // The tile activity's playing level index (absent: 0).
    std::function<int()> tilePlayingLevelIndex;

    static AdvertHooks& Current();
};

// One value of an advert report row: a text, an int, or a common field of the report rows (named by its
// property, plus an amount for the advert rows that add to it).
struct AdReportField {
    enum class Kind { Text, Int, Common };
    std::string key;
    Kind kind = Kind::Text;
    std::string text;
    int32_t number = 0;
    bool nullText = false;  // a text that is absent (JSON null)

    static AdReportField Txt(std::string key, std::string value) { return {std::move(key), Kind::Text, std::move(value), 0}; }
    static AdReportField Int(std::string key, int32_t value) { return {std::move(key), Kind::Int, "", value}; }
    // The common field of the property, plus add.
    static AdReportField Common(std::string key, std::string property = "", int32_t add = 0) {
        return {std::move(key), Kind::Common, std::move(property), add};
    }
};

struct AdReportRow {
    std::string table;
    std::vector<AdReportField> fields;  // in order, "table" first
    const AdReportField* Find(const std::string& key) const {
        for (const auto& f : fields)
            if (f.key == key) return &f;
        return nullptr;
    }
};

// An eCPM threshold event of the analytics configuration.
struct EcpmEvent {
    std::string eventName;
    int targetValue = 0;  // thousandths of a currency unit
    int limitTime = 0;    // hours since install
    int platforms = 0;    // 1 Firebase, 2 Facebook, 4 install attribution
    bool loopTrack = false;
};

// The analytics side of the adverts. The analytics feature installs it; until then nothing is reported.
class AdvertAnalytics : public Port<AdvertAnalytics> {
public:
    virtual ~AdvertAnalytics() = default;
    virtual void PutRow(const AdReportRow& row) {}
    // Fewer than hours have passed since install.
    virtual bool IsInhour(int hours) { return false; }
    // The eCPM events grouped under their running-sum keys, in the router's order.
    virtual std::vector<std::pair<std::string, std::vector<EcpmEvent>>> EcpmEventGroups() { return {}; }
    // The configured analytics event of the name, if any.
    virtual const EcpmEvent* FindEvent(const std::string& name) { return nullptr; }
    virtual void FirebaseEvent(const std::string& name, const std::string& jsonParams) {}
    virtual void AttributionEvent(const std::string& name, const std::map<std::string, std::string>& params) {}
    virtual void FacebookEvent(const std::string& name, double valueToSum) {}
    virtual void AttributionAdRevenue(const std::string& monetizationNetwork, double revenue, const std::string& currency,
                                      const std::map<std::string, std::string>& params) {}
    virtual void LogCustomEventForNewUser(const std::string& name, const std::map<std::string, std::string>& firebase,
                                          const std::map<std::string, std::string>& attribution) {}
    virtual void FinishedWatchRewardVideo() {}
    virtual void FinishedWatchInterVideo() {}
    // A once-per-install analytics point.
    virtual void LogOnce(const std::string& name) {}
};

}  // namespace lexora

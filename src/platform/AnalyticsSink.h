// Stand-in for the outside analytics services: the event log (Firebase Analytics and the word server,
// told apart by a platform mask), the social network's app events and purchases, the install-attribution
// service's in-app events and the event-analytics service's track call. The default back end appends
// each call as one JSON line to "AnalyticsEvents.jsonl" in the data folder (the earlier lines move to
// "AnalyticsEvents.old.jsonl" past 4 MiB), so that what would be sent can be read; tests install the
// recording back end.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

using EventParams = std::map<std::string, std::string>;

// A service adaptor overrides the calls; the stand-ins below keep the default forms, which turn each
// call into one JSON record {"channel", "name", ...} and hand it to Emit.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // The event log: with a platform mask or none, with parameters or none.
    virtual void LogEvent(const std::string& name, std::optional<int> mask, const std::optional<EventParams>& params);
    // The event log's Firebase call with parameters as a JSON text.
    virtual void LogEventFirebaseJson(const std::string& name, const std::string& json);
    virtual void FacebookEvent(const std::string& name, std::optional<double> valueToSum, const EventParams& params);
    virtual void FacebookPurchase(double amount, const std::string& currency);
    virtual void AttributionEvent(const std::string& name, const std::optional<EventParams>& params);
    // The install-attribution service's advert-revenue call.
    virtual void AttributionAdRevenue(const std::string& monetizationNetwork, double revenue, const std::string& currency,
                                      const EventParams& params);
    virtual void EventAnalyticsTrack(const std::string& name, const nlohmann::json& properties);

    // The installed back end (the file back end unless another was installed).
    static AnalyticsSink& Current();
    // Installs a back end; null puts the file back end back.
    static void Install(std::shared_ptr<AnalyticsSink> sink);

protected:
    // One call as a record: "channel" ("event", "firebaseJson", "facebook", "facebookPurchase",
    // "attribution", "attributionAdRevenue", "track"), "name" and the call's own values.
    virtual void Emit(const nlohmann::json& record) {}
};

// One JSON line per call in the data folder.
class FileAnalyticsSink : public AnalyticsSink {
public:
    static constexpr const char* FileName = "AnalyticsEvents.jsonl";
    static constexpr const char* OldFileName = "AnalyticsEvents.old.jsonl";
    static constexpr size_t MaxBytes = 4u << 20;

protected:
    void Emit(const nlohmann::json& record) override;
};

// Keeps every call in memory, in order.
class RecordingAnalyticsSink : public AnalyticsSink {
public:
    // The calls of one channel, or of all for "".
    std::vector<nlohmann::json> Of(const std::string& channel) const;
    const std::vector<nlohmann::json>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

protected:
    void Emit(const nlohmann::json& record) override { calls_.push_back(record); }

private:
    std::vector<nlohmann::json> calls_;
};

}  // namespace platform

/*
 * Turns each analytics call into one JSON object and passes it to the virtual Emit, so a back end
 * only has to decide where records go. The file back end appends them as lines in the data folder,
 * and the recording one keeps them in memory for Of to filter. One installed sink is shared by the
 * whole process and is created on first use.
 */
#include "platform/AnalyticsSink.h"

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace platform {

namespace {

std::shared_ptr<AnalyticsSink>& Installed() {
    static std::shared_ptr<AnalyticsSink> sink;
    return sink;
}

nlohmann::json Record(const std::string& channel, const std::string& name) {
    nlohmann::json record = nlohmann::json::object();
    record["channel"] = channel;
    record["name"] = name;
    return record;
}

// Absent parameters become JSON null while an empty map becomes {}, so a reader of the log can
// tell "none given" from "given but empty".
nlohmann::json Params(const std::optional<EventParams>& params) {
    return params ? nlohmann::json(*params) : nlohmann::json();
}

}  // namespace

// The file back end is made here on demand, which is why Install(nullptr) is enough to restore it:
// the next call finds the pointer empty. The reference is borrowed, so don't keep it across an
// Install, which may destroy the sink.
AnalyticsSink& AnalyticsSink::Current() {
    auto& sink = Installed();
    if (!sink) sink = std::make_shared<FileAnalyticsSink>();
    return *sink;
}

void AnalyticsSink::Install(std::shared_ptr<AnalyticsSink> sink) { Installed() = std::move(sink); }

void AnalyticsSink::LogEvent(const std::string& name, std::optional<int> mask, const std::optional<EventParams>& params) {
    nlohmann::json record = Record("event", name);
    record["mask"] = mask ? nlohmann::json(*mask) : nlohmann::json();
    record["params"] = Params(params);
    Emit(record);
}

void AnalyticsSink::LogEventFirebaseJson(const std::string& name, const std::string& json) {
    nlohmann::json record = Record("firebaseJson", name);
    record["json"] = json;
    Emit(record);
}

void AnalyticsSink::FacebookEvent(const std::string& name, std::optional<double> valueToSum, const EventParams& params) {
    nlohmann::json record = Record("facebook", name);
    // A missing sum is written as null, which keeps it distinct from a real sum of 0.
    record["valueToSum"] = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json();
    record["params"] = params;
    Emit(record);
}

void AnalyticsSink::FacebookPurchase(double amount, const std::string& currency) {
    nlohmann::json record = Record("facebookPurchase", "");
    record["amount"] = amount;
    record["currency"] = currency;
    Emit(record);
}

void AnalyticsSink::AttributionEvent(const std::string& name, const std::optional<EventParams>& params) {
    nlohmann::json record = Record("attribution", name);
    record["params"] = Params(params);
    Emit(record);
}

void AnalyticsSink::AttributionAdRevenue(const std::string& monetizationNetwork, double revenue, const std::string& currency,
                                         const EventParams& params) {
    nlohmann::json record = Record("attributionAdRevenue", monetizationNetwork);
    record["revenue"] = revenue;
    record["currency"] = currency;
    record["params"] = params;
    Emit(record);
}

void AnalyticsSink::EventAnalyticsTrack(const std::string& name, const nlohmann::json& properties) {
    nlohmann::json record = Record("track", name);
    record["properties"] = properties;
    Emit(record);
}

void FileAnalyticsSink::Emit(const nlohmann::json& record) {
    namespace fs = std::filesystem;
    const fs::path folder = engine::Application::PersistentDataPath();
    const fs::path file = folder / FileName;
    std::error_code ec;
    // The size is checked before the append, so the record that crosses the limit still lands in
    // the current file and the next one triggers the move. A file of exactly 4194304 bytes stays;
    // one byte more moves it. Errors go to ec, so a failed move doesn't throw and the record is
    // appended to the file as it is.
    if (fs::exists(file, ec) && fs::file_size(file, ec) > MaxBytes) fs::rename(file, folder / OldFileName, ec);
    std::ofstream out(file, std::ios::app);
    // With the replace handler, invalid UTF-8 in a name or parameter becomes a replacement
    // character; the default handler would throw. The indent of -1 keeps the record on one line.
    out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) engine::Debug::LogError("Analytics events: cannot write " + file.string());
}

std::vector<nlohmann::json> RecordingAnalyticsSink::Of(const std::string& channel) const {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& call : calls_) {
        if (channel.empty() || call["channel"] == channel) out.push_back(call);
    }
    return out;
}

}  // namespace platform

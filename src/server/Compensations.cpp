/*
 * Keeps compensations as database rows and answers two POST paths for them. Add stores one,
 * reduced to the known fields as texts; Next reads a device's lowest unclaimed grant without
 * changing it; Claimed sets the row's flag, after which Next moves on to the following one. A
 * grant whose reply was lost is thus answered again until its claim arrives. Refusals by None are
 * HTTP 200 with code 1, while a bad session gets 401.
 */
#include "server/Compensations.h"

#include <charconv>

#include "server/RequestFields.h"

namespace lexora::server {

namespace {

using nlohmann::json;

constexpr size_t kMaxFields = 8 * 1024;

// The fields a compensation carries, as the game reads them.
constexpr const char* kFields[] = {"userID",   "porpID", "count",   "badgeID", "badgeNum",  "badgeExtral",      "themeID",
                                   "themeNum", "LeveNum", "tagId",  "frameID", "frameNum",  "chapterID", "EndlessLevelIndex"};

// The number 5 becomes "5" and 1.5 becomes "1.5"; booleans, null, arrays and objects become an
// empty text, which Add still keeps under the field's name.
std::string TextOf(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    if (value.is_number()) return value.dump();
    return "";
}

HttpReply None() { return HttpReply::Json(200, json({{"code", 1}}).dump()); }

}  // namespace

Compensations::Compensations(Database& database, std::function<int64_t()> nowMs,
                             std::function<bool(const std::string&, const std::string&)> authorised)
    : db_(database), now_(std::move(nowMs)), authorised_(std::move(authorised)) {
    db_.Transaction([&] {
        db_.Exec("CREATE TABLE IF NOT EXISTS compensations (grant_id INTEGER PRIMARY KEY, device_id TEXT NOT NULL, "
                 "fields TEXT NOT NULL, created INTEGER NOT NULL, claimed INTEGER NOT NULL DEFAULT 0)");
        // Next tests both columns for equality, and SQLite ends index entries with the rowid, here
        // grant_id, so the oldest unclaimed row is found without sorting.
        db_.Exec("CREATE INDEX IF NOT EXISTS compensations_by_device ON compensations (device_id, claimed)");
    });
}

bool Compensations::Handles(const std::string& path) {
    return path == "/fn/common-compensation" || path == "/fn/common-compensation-claimed";
}

HttpReply Compensations::Answer(const HttpRequest& request) {
    if (request.method != "POST") return HttpReply::Json(405, R"({"error":"POST only"})");
    return request.Path() == "/fn/common-compensation" ? Next(request) : Claimed(request);
}

std::optional<int64_t> Compensations::Add(const std::string& deviceId, const json& fields) {
    if (deviceId.empty() || deviceId.size() > kMaxIdLength || !fields.is_object()) return std::nullopt;
    json kept = json::object();
    for (const char* field : kFields) {
        if (auto it = fields.find(field); it != fields.end()) kept[field] = TextOf(*it);
    }
    const std::string text = kept.dump();
    if (text.size() > kMaxFields) return std::nullopt;
    return db_.Transaction([&] {
        db_.Prepare("INSERT INTO compensations (device_id, fields, created) VALUES (?1, ?2, ?3)")
            .Bind(1, deviceId)
            .Bind(2, text)
            .Bind(3, now_())
            .Run();
        // last_insert_rowid() belongs to the connection, so it is read before the transaction ends
        // and another insert can change it.
        Statement id = db_.Prepare("SELECT last_insert_rowid()");
        id.Step();
        return id.Int(0);
    });
}

HttpReply Compensations::Next(const HttpRequest& request) {
    auto form = FormFields(request.body);
    const std::string device = form["deviceId"];
    if (device.empty() || device.size() > kMaxIdLength) return None();
    std::optional<json> reply = db_.Read([&]() -> std::optional<json> {
        Statement next = db_.Prepare(
            "SELECT grant_id, fields FROM compensations WHERE device_id = ?1 AND claimed = 0 ORDER BY grant_id LIMIT 1");
        next.Bind(1, device);
        if (!next.Step()) return std::nullopt;
        // Parsing without exceptions gives a discarded value for unreadable text; that becomes an
        // empty object, so the grant can still be answered and claimed.
        json fields = json::parse(next.Text(1), nullptr, false);
        if (!fields.is_object()) fields = json::object();
        fields["code"] = 0;
        fields["grantId"] = std::to_string(next.Int(0));
        return fields;
    });
    return reply ? HttpReply::Json(200, reply->dump()) : None();
}

HttpReply Compensations::Claimed(const HttpRequest& request) {
    auto form = FormFields(request.body);
    const std::string device = form["deviceId"], grant = form["grantId"];
    int64_t id = 0;
    // "12x" parses as 12 but stops before the end, and a number of 20 digits gives out_of_range;
    // the test below refuses both. from_chars accepts a minus sign, hence the check for id < 0.
    const auto [end, error] = std::from_chars(grant.data(), grant.data() + grant.size(), id);
    // A grant id is a whole number that fits 64 bits.
    if (device.empty() || device.size() > kMaxIdLength || grant.empty() || error != std::errc() || end != grant.data() + grant.size() ||
        id < 0) {
        return None();
    }
    if (!authorised_(device, form["sessionToken"])) return HttpReply::Json(401, json({{"code", 1}, {"error", "the session is not valid"}}).dump());
    const bool marked = db_.Transaction([&] {
        // The device id keeps one device from claiming another's grant. A row already claimed
        // still matches and counts in changes(), so a repeated claim answers code 0 again.
        db_.Prepare("UPDATE compensations SET claimed = 1 WHERE grant_id = ?1 AND device_id = ?2").Bind(1, id).Bind(2, device).Run();
        Statement changed = db_.Prepare("SELECT changes()");
        changed.Step();
        return changed.Int(0) > 0;
    });
    return marked ? HttpReply::Json(200, json({{"code", 0}}).dump()) : None();
}

}  // namespace lexora::server

/*
 * Keeps at most one name effect per player in a table keyed by uuid. Answer checks the caller's
 * id, then hands the body to Get or Update; Update alone asks for a valid session. Ended effects
 * are filtered out when read and their rows stay until replaced or taken off, so a row's presence
 * doesn't mean its effect is running.
 */
#include "server/NameEffects.h"

#include <cstdint>

#include "server/RequestFields.h"

namespace lexora::server {

namespace {

using nlohmann::json;

}  // namespace

NameEffects::NameEffects(Database& database, std::function<int64_t()> nowMs, std::function<bool(const json&)> authorised)
    : db_(database), now_(std::move(nowMs)), authorised_(std::move(authorised)) {
    db_.Transaction([&] {
        db_.Exec("CREATE TABLE IF NOT EXISTS name_effects (uuid TEXT PRIMARY KEY, effect_id INTEGER NOT NULL, "
                 "begin_ms INTEGER NOT NULL, end_ms INTEGER NOT NULL) WITHOUT ROWID");
    });
}

json NameEffects::Base(int code) const { return {{"serverTime", now_()}, {"resultCode", code}}; }

HttpReply NameEffects::Answer(const std::string& endpoint, const json& body) {
    const std::string uuid = TextAt(body, "uuid");
    // TextAt gives "" for a missing or non-string uuid, so both are answered here with resultCode
    // 1 under HTTP 200.
    if (uuid.empty() || uuid.size() > kMaxIdLength) return HttpReply::Json(200, Base(1).dump());
    return endpoint == "getEffect" ? Get(body) : Update(body);
}

HttpReply NameEffects::Get(const json& body) {
    auto ids = body.find("ids");
    if (ids == body.end() || !ids->is_array() || ids->size() > kMaxIds) {
        return HttpReply::Json(400, R"({"error":"ids must be a list of at most 20 players"})");
    }
    json effects = json::array();
    // Read once, so the whole list is judged at the same moment.
    const int64_t now = now_();
    db_.Read([&] {
        for (const json& id : *ids) {
            // A malformed entry is skipped and the rest still answered. The type test must come
            // first, as get_ref throws on a value that is not a string.
            if (!id.is_string() || id.get_ref<const std::string&>().empty() || id.get_ref<const std::string&>().size() > kMaxIdLength) continue;
            Statement kept = db_.Prepare("SELECT effect_id, end_ms FROM name_effects WHERE uuid = ?1");
            kept.Bind(1, id.get<std::string>());
            if (!kept.Step()) continue;
            const int64_t effect = kept.Int(0), end = kept.Int(1);
            // An effect still counts in its last millisecond: with end 5000 it is listed at 5000
            // and left out at 5001.
            if (end != -1 && end < now) continue;
            effects.push_back({{"uuid", id}, {"id", effect}});
        }
    });
    json reply = Base(0);
    reply["effects"] = std::move(effects);
    return HttpReply::Json(200, reply.dump());
}

HttpReply NameEffects::Update(const json& body) {
    if (!authorised_(body)) return HttpReply::Json(401, R"({"error":"the session is not valid"})");
    auto id = body.find("id");
    auto end = body.find("end");
    if (id == body.end() || !id->is_number_integer() || id->get<int64_t>() < 0 || id->get<int64_t>() > INT32_MAX ||
        end == body.end() || !end->is_number_integer()) {
        return HttpReply::Json(400, R"({"error":"id and end must be whole numbers"})");
    }
    const int64_t now = now_(), effect = id->get<int64_t>(), until = end->get<int64_t>();
    // Taking an effect off (id 0) ignores the value of end, though it must still be a whole
    // number. Otherwise, at time 1000 an end of 1000 is refused and 1001 is kept.
    if (effect != 0 && until != -1 && until <= now) return HttpReply::Json(200, Base(1).dump());
    const std::string uuid = TextAt(body, "uuid");
    db_.Transaction([&] {
        if (effect == 0) {
            db_.Prepare("DELETE FROM name_effects WHERE uuid = ?1").Bind(1, uuid).Run();
            return;
        }
        // The uuid is the primary key, so a new effect replaces the old row, its begin time
        // included.
        db_.Prepare("INSERT OR REPLACE INTO name_effects (uuid, effect_id, begin_ms, end_ms) VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, uuid)
            .Bind(2, effect)
            .Bind(3, now)
            .Bind(4, until)
            .Run();
    });
    return HttpReply::Json(200, Base(0).dump());
}

}  // namespace lexora::server

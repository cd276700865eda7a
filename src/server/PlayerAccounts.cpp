#include "server/PlayerAccounts.h"

namespace lexora::server {

namespace {

using nlohmann::json;

constexpr size_t kMaxIdLength = 128;
constexpr size_t kMaxAsked = 200;

std::string TextAt(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

PlayerAccounts::PlayerAccounts(Database& database, std::function<int64_t()> nowMs, std::function<bool(const json&)> authorised)
    : db_(database), now_(std::move(nowMs)), authorised_(std::move(authorised)) {
    db_.Transaction([&] {
        db_.Exec("CREATE TABLE IF NOT EXISTS name_effects (uuid TEXT PRIMARY KEY, effect_id INTEGER NOT NULL, "
                 "updated INTEGER NOT NULL) WITHOUT ROWID");
    });
}

bool PlayerAccounts::Handles(const std::string& endpoint) const {
    return endpoint == "updateEffect" || endpoint == "getEffect" || endpoint == "revokeTokens";
}

json PlayerAccounts::Base(int code) const { return {{"serverTime", now_()}, {"resultCode", code}}; }

HttpReply PlayerAccounts::Answer(const std::string& endpoint, const json& body) {
    const std::string uuid = TextAt(body, "uuid");
    if (uuid.empty() || uuid.size() > kMaxIdLength) return HttpReply::Json(200, Base(1).dump());
    if (endpoint == "getEffect") return GetEffect(body);
    if (!authorised_(body)) return HttpReply::Json(401, R"({"error":"the session is not valid"})");
    if (endpoint == "updateEffect") return UpdateEffect(uuid, body);
    return Revoke(uuid);
}

HttpReply PlayerAccounts::UpdateEffect(const std::string& uuid, const json& body) {
    auto id = body.find("id");
    if (id == body.end() || !id->is_number_integer()) return HttpReply::Json(200, Base(1).dump());
    const int64_t effect = id->get<int64_t>();
    db_.Transaction([&] {
        if (effect == 0) {
            db_.Prepare("DELETE FROM name_effects WHERE uuid = ?1").Bind(1, uuid).Run();
        } else {
            db_.Prepare("INSERT OR REPLACE INTO name_effects (uuid, effect_id, updated) VALUES (?1, ?2, ?3)")
                .Bind(1, uuid)
                .Bind(2, effect)
                .Bind(3, now_())
                .Run();
        }
    });
    return HttpReply::Json(200, Base(0).dump());
}

HttpReply PlayerAccounts::GetEffect(const json& body) {
    json reply = Base(0);
    json effects = json::array();
    auto ids = body.find("ids");
    if (ids != body.end() && ids->is_array()) {
        db_.Read([&] {
            size_t asked = 0;
            for (const auto& id : *ids) {
                if (!id.is_string() || id.get_ref<const std::string&>().size() > kMaxIdLength || ++asked > kMaxAsked) continue;
                Statement s = db_.Prepare("SELECT effect_id FROM name_effects WHERE uuid = ?1");
                s.Bind(1, id.get<std::string>());
                if (s.Step()) effects.push_back({{"uuid", id.get<std::string>()}, {"id", s.Int(0)}});
            }
        });
    }
    reply["effects"] = effects;
    return HttpReply::Json(200, reply.dump());
}

HttpReply PlayerAccounts::Revoke(const std::string& uuid) {
    db_.Transaction([&] {
        for (const char* sql : {"DELETE FROM players WHERE uuid = ?1", "DELETE FROM game_ids WHERE client_id = ?1",
                                "DELETE FROM champ_members WHERE uuid = ?1", "DELETE FROM name_effects WHERE uuid = ?1",
                                "DELETE FROM game_sessions WHERE uuid = ?1"}) {
            db_.Prepare(sql).Bind(1, uuid).Run();
        }
        // The compensations' table exists once the server answers compensation requests.
        Statement table = db_.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'compensations'");
        if (table.Step()) db_.Prepare("DELETE FROM compensations WHERE device_id = ?1").Bind(1, uuid).Run();
    });
    return HttpReply::Json(200, Base(0).dump());
}

}  // namespace lexora::server

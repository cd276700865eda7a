/*
 * Deletes what the server's tables hold for one player. Answer checks the id and the session and
 * then calls Forget, which does the work in one transaction. Forget checks neither, so any other
 * caller must already have established the right to delete.
 */
#include "server/PlayerAccounts.h"

#include "server/RequestFields.h"

namespace lexora::server {

namespace {

using nlohmann::json;

}  // namespace

PlayerAccounts::PlayerAccounts(Database& database, std::function<int64_t()> nowMs, std::function<bool(const json&)> authorised,
                               std::function<void(const std::string&)> endSessions)
    : db_(database), now_(std::move(nowMs)), authorised_(std::move(authorised)), endSessions_(std::move(endSessions)) {}

json PlayerAccounts::Base(int code) const { return {{"serverTime", now_()}, {"resultCode", code}}; }

HttpReply PlayerAccounts::Answer(const std::string&, const json& body) {
    const std::string uuid = TextAt(body, "uuid");
    if (uuid.empty() || uuid.size() > kMaxIdLength) return HttpReply::Json(200, Base(1).dump());
    // This has to come before Forget, which ends the sessions the token is checked against.
    if (!authorised_(body)) return HttpReply::Json(401, R"({"error":"the session is not valid"})");
    Forget(uuid);
    return HttpReply::Json(200, Base(0).dump());
}

void PlayerAccounts::Forget(const std::string& uuid) {
    db_.Transaction([&] {
        // SQLite cannot prepare a statement on a missing table, so these six must exist by now;
        // compensations is looked up first, below. Each statement takes the id as its only
        // parameter.
        for (const char* sql : {"DELETE FROM players WHERE uuid = ?1", "DELETE FROM game_ids WHERE client_id = ?1",
                                "DELETE FROM champ_members WHERE uuid = ?1", "DELETE FROM name_effects WHERE uuid = ?1",
                                "DELETE FROM rank_profiles WHERE uuid = ?1", "DELETE FROM weekly_members WHERE uuid = ?1"}) {
            db_.Prepare(sql).Bind(1, uuid).Run();
        }
        endSessions_(uuid);
        // The compensations' table exists once the server answers compensation requests.
        bool compensations = false;
        {
            // The braces end this statement's life before the DELETE on the table it looked for.
            Statement table = db_.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'compensations'");
            compensations = table.Step();
        }
        if (compensations) db_.Prepare("DELETE FROM compensations WHERE device_id = ?1").Bind(1, uuid).Run();
    });
}

}  // namespace lexora::server

/*
 * Routes the game's HTTP requests: some answers are built here from the configuration, the clock
 * and the database, the others come from the effects, accounts, boards and rooms members. Those
 * members share one database and clock, and are given callbacks into this object, such as the test
 * of a request's session. A login opens a session, and a role update needs a valid one. The
 * configuration and the championship list can be replaced between requests, so mutex_ guards both.
 */
#include "server/GameApi.h"

#include <optional>

#include "server/ChampionshipSchedule.h"
#include "server/RequestFields.h"

namespace lexora::server {

namespace {

using nlohmann::json;

constexpr int64_t kFirstGameId = 100001;

// The role info fields a login or an update carries, as kept.
constexpr const char* kRoleFields[] = {"name",     "picUrl",     "defaultIcon", "frameId", "crownLevel", "curMedal",
                                       "curTrophy", "curLevel", "masterLevel", "region",  "facebookId"};

}  // namespace

// The lambdas keep this, so the object must stay where it is while its members use them. nowMs is
// moved from, so later members take now_, which must be declared before them.
GameApi::GameApi(server::Database& database, std::function<int64_t()> nowMs, json serverConfig, json championships, int64_t sessionLifeMs)
    : db_(database), now_(std::move(nowMs)), sessions_(database, now_, sessionLifeMs),
      rooms_(
          database, now_, [this] { return Championships(); }, [this](const json& body) { return sessions_.Valid(body); }),
      effects_(database, now_, [this](const json& body) { return sessions_.Valid(body); }),
      accounts_(database, now_, [this](const json& body) { return sessions_.Valid(body); },
                [this](const std::string& uuid) { sessions_.Forget(uuid); }),
      boards_(database, now_, [this](const json& body) { return sessions_.Valid(body); }) {
    SetServerConfig(std::move(serverConfig));
    SetChampionships(std::move(championships));
}

bool GameApi::Handles(const std::string& path) { return path.rfind("/fn/", 0) == 0 || path.rfind("/api/", 0) == 0; }

// Anything but an object becomes an empty one, because Answer merges config_ with update, which
// throws on other types.
void GameApi::SetServerConfig(json fields) {
    std::lock_guard lock(mutex_);
    config_ = fields.is_object() ? std::move(fields) : json::object();
}

void GameApi::SetChampionships(json list) {
    std::lock_guard lock(mutex_);
    championships_ = list.is_array() ? std::move(list) : json(nullptr);
}

json GameApi::Championships() const {
    std::lock_guard lock(mutex_);
    return ChampionshipSchedule::InEffect(championships_, now_());
}

json GameApi::Base() const { return {{"serverTime", now_()}, {"resultCode", 0}}; }

HttpReply GameApi::Answer(const HttpRequest& request) {
    const std::string path = request.Path();
    try {
        if (path == "/fn/server-getcommonServerConfig") {
            json reply = {{"serverTime", now_()}};
            std::lock_guard lock(mutex_);
            // A serverTime among the configured fields replaces the clock's value set above.
            reply.update(config_);
            return HttpReply::Json(200, reply.dump());
        }
        if (path == "/fn/common-getClientIP") return HttpReply::Text(200, request.peer);
        if (path == "/fn/reg-getGameIdAndroid") return GameId(request);
        if (auto report = ValueReport(path)) return *report;
        if (path == "/api/getChamConfigList") {
            json reply = Base();
            reply["championshipList"] = Championships();
            return HttpReply::Json(200, reply.dump());
        }
        if (path == "/api/serverTime") return HttpReply::Json(200, Base().dump());
        if (path == "/api/login") return Role(request, true);
        if (path == "/api/updateRoleinfo") return Role(request, false);
        if (auto endpoint = After(path, "/api/")) {
            // The JSON endpoints of the name effects, the player's account and the championship's rooms.
            const bool effects = NameEffects::Handles(*endpoint), account = accounts_.Handles(*endpoint), rooms = rooms_.Handles(*endpoint),
                       boards = Leaderboards::Handles(*endpoint);
            // The body is parsed only for a claimed endpoint, so an unknown one ends as 404
            // whatever its body holds.
            if (effects || account || rooms || boards) {
                const json body = ParseRequestJson(request.body);
                if (request.method != "POST" || !body.is_object()) return HttpReply::Json(400, R"({"error":"bad body"})");
                if (effects) return effects_.Answer(*endpoint, body);
                if (account) return accounts_.Answer(*endpoint, body);
                if (boards) return boards_.Answer(*endpoint, body);
                return rooms_.Answer(*endpoint, body);
            }
        }
    } catch (const std::exception&) {
        // When a transaction's work throws, its changes have been undone before the exception gets
        // here.
        return HttpReply::Json(500, R"({"error":"the request could not be completed"})");
    }
    return HttpReply::Json(404, "");
}

std::optional<HttpReply> GameApi::ValueReport(const std::string& path) {
    // The local server keeps no lifetime-value reports: the install and the logins are taken (code 1),
    // and no report is asked back (code 0).
    if (path == "/fn/bq-installationData" || path == "/fn/bq-loginData") return HttpReply::Json(200, R"({"code":1})");
    if (path == "/fn/bq-reportData") return HttpReply::Json(200, R"({"code":0,"reportCount":0})");
    return std::nullopt;
}

// A client id keeps the number it was first given, so registering again returns the same one. A
// refusal is also HTTP 200, with code 1 and an empty gameId.
HttpReply GameApi::GameId(const HttpRequest& request) {
    auto fields = FormFields(request.body);
    const std::string clientId = fields["clientId"], cloudUid = fields["firebaseId"];
    if (request.method != "POST" || clientId.empty() || clientId.size() > kMaxIdLength || cloudUid.size() > kMaxIdLength) {
        return HttpReply::Json(200, json({{"code", 1}, {"gameId", ""}}).dump());
    }
    // The lookup, the next number and the insert must stay in one transaction: its lock keeps two
    // new clients from being given the same number.
    const int64_t gameId = db_.Transaction([&] {
        Statement known = db_.Prepare("SELECT game_id FROM game_ids WHERE client_id = ?1");
        known.Bind(1, clientId);
        if (known.Step()) {
            const int64_t id = known.Int(0);
            // The registration is repeated with the cloud user id once the device has one.
            if (!cloudUid.empty()) db_.Prepare("UPDATE game_ids SET cloud_uid = ?2 WHERE client_id = ?1").Bind(1, clientId).Bind(2, cloudUid).Run();
            return id;
        }
        // With no rows MAX is NULL, and so is NULL + 1, so COALESCE gives 100001; after a highest
        // id of 100007 it gives 100008.
        Statement next = db_.Prepare("SELECT COALESCE(MAX(game_id) + 1, ?1) FROM game_ids");
        next.Bind(1, kFirstGameId);
        next.Step();
        const int64_t id = next.Int(0);
        db_.Prepare("INSERT INTO game_ids (client_id, game_id, cloud_uid) VALUES (?1, ?2, ?3)").Bind(1, clientId).Bind(2, id).Bind(3, cloudUid).Run();
        return id;
    });
    return HttpReply::Json(200, json({{"code", 0}, {"gameId", std::to_string(gameId)}}).dump());
}

HttpReply GameApi::Role(const HttpRequest& request, bool login) {
    const json body = ParseRequestJson(request.body);
    if (request.method != "POST" || !body.is_object()) return HttpReply::Json(400, R"({"error":"bad body"})");
    json reply = Base();
    const std::string uuid = TextAt(body, "uuid");
    if (uuid.empty() || uuid.size() > kMaxIdLength) {
        // An unusable uuid is reported in resultCode with HTTP 200, unlike a malformed body (400)
        // or a failed proof (401).
        reply["resultCode"] = 1;
        return HttpReply::Json(200, reply.dump());
    }
    // A login proves the installation and opens a session; an update needs one.
    std::optional<std::string> session;
    // The session check and the profile write share one transaction, so if the profile cannot be
    // stored, what Open changed through this database is undone too. Returning false is not a
    // throw: the transaction still commits.
    const bool proven = db_.Transaction([&] {
        if (login) {
            session = sessions_.Open(uuid, TextAt(body, "installSecret"));
            if (!session) return false;
        } else if (!sessions_.Valid(body)) {
            return false;
        }
        Statement kept = db_.Prepare("SELECT profile FROM players WHERE uuid = ?1");
        kept.Bind(1, uuid);
        // Text that does not parse gives a discarded value instead of an exception, and the next
        // line then starts an empty profile.
        json profile = kept.Step() ? json::parse(kept.Text(0), nullptr, false) : json::object();
        if (!profile.is_object()) profile = json::object();
        // The body is merged into the kept profile: with name A and region B kept, a body holding
        // only name C leaves C and B. A null overwrites, while a text too long or a value of
        // another kind leaves the old one.
        for (const char* field : kRoleFields) {
            auto it = body.find(field);
            if (it == body.end()) continue;
            // Only plain values are kept, and texts within a bound.
            if (it->is_string() && it->get_ref<const std::string&>().size() > 1024) continue;
            if (it->is_string() || it->is_number_integer() || it->is_null()) profile[field] = *it;
        }
        // REPLACE writes a whole new row, so a further column in players would fall back to its
        // default here unless it is listed.
        db_.Prepare("INSERT OR REPLACE INTO players (uuid, profile, updated) VALUES (?1, ?2, ?3)")
            .Bind(1, uuid)
            .Bind(2, profile.dump())
            .Bind(3, now_())
            .Run();
        return true;
    });
    if (!proven) return HttpReply::Json(401, login ? R"({"error":"the installation is not proven"})" : R"({"error":"the session is not valid"})");
    if (login) {
        rooms_.AddLogin(uuid, reply);
        // A proven login has always set session, and the transaction has returned by now, so its
        // changes are on disk before the client learns the token.
        reply["sessionToken"] = *session;
    }
    return HttpReply::Json(200, reply.dump());
}

}  // namespace lexora::server

// The game server's two APIs as the game speaks them. The old API under "/fn/" takes form posts:
// "server-getcommonServerConfig" (the start-up configuration with the server's time), "reg-getGameIdAndroid"
// ("clientId", "firebaseId" -> {"code", "gameId"}: one game id per device user id, kept) and
// "common-getClientIP" (the caller's address as plain text). The new API under "/api/" takes JSON
// records and answers each with the reply base {"serverTime", "resultCode"}: "getChamConfigList" (the
// championship list, ChampionshipSchedule), "login" and "updateRoleinfo" (the player's role info, kept), "serverTime", and
// the championship's rooms (ChampionshipRooms: the login's championship part, "enterGroup",
// "uploadScore", "getRankList", "awardAndRank", "award"), the name effects (NameEffects: "getEffect",
// "updateEffect"), the leaderboards and the weekly contest (Leaderboards), the lifetime-value reports
// ("bq-installationData", "bq-loginData", "bq-reportData": taken, none asked back) and the player's account (PlayerAccounts: "revokeTokens", the deletion of all the server
// keeps of the player).
// A login carries the installation's "installSecret" and gets a "sessionToken" (GameSessions; HTTP 401 and
// nothing kept without the proof); "updateRoleinfo" and every other request that changes what is kept of
// the player carry that session.
// Time is the server's clock in milliseconds since 1970, UTC.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "server/ChampionshipRooms.h"
#include "server/Database.h"
#include "server/HttpMessage.h"
#include "server/GameSessions.h"
#include "server/Leaderboards.h"
#include "server/NameEffects.h"
#include "server/PlayerAccounts.h"

namespace lexora::server {

class GameApi {
public:
    // The configuration's fields (minVersion, announcement, ...) and the championship configurations.
    GameApi(Database& database, std::function<int64_t()> nowMs, nlohmann::json serverConfig, nlohmann::json championships,
            int64_t sessionLifeMs = 30LL * 24 * 60 * 60 * 1000);

    static bool Handles(const std::string& path);
    HttpReply Answer(const HttpRequest& request);

    // The configuration's fields; a "serverTime" among them stands in for the clock's (fixtures set it).
    void SetServerConfig(nlohmann::json fields);
    // The configured championships: a list; an empty one runs the rolling weekly schedule, anything
    // else none (ChampionshipSchedule).
    void SetChampionships(nlohmann::json list);
    // The looks of the robots that fill the championship's rooms (ChampionshipRooms::SetRobots).
    void SetChampionshipRobots(nlohmann::json robots) { rooms_.SetRobots(std::move(robots)); }
    // Whether the token is a live session of the device id.
    bool Authorised(const std::string& uuid, const std::string& token) { return sessions_.Valid(uuid, token); }
    // Deletes all the server keeps of the device id (inside a transaction or on its own).
    void ForgetPlayer(const std::string& uuid) { accounts_.Forget(uuid); }
    // The bindings of device ids to installations.
    GameSessions& Sessions() { return sessions_; }

private:
    HttpReply GameId(const HttpRequest& request);
    static std::optional<HttpReply> ValueReport(const std::string& path);
    // Keeps the role info of a login or an update.
    HttpReply Role(const HttpRequest& request, bool login);
    nlohmann::json Base() const;
    // The championships in effect: the configured list, or the rolling weekly schedule without one.
    nlohmann::json Championships() const;

    Database& db_;
    std::function<int64_t()> now_;
    mutable std::mutex mutex_;
    nlohmann::json config_;
    nlohmann::json championships_;
    GameSessions sessions_;
    ChampionshipRooms rooms_;
    NameEffects effects_;
    PlayerAccounts accounts_;
    Leaderboards boards_;
};

}  // namespace lexora::server

// The deletion of a player's account on the game server: "revokeTokens" ({"uuid", "sessionToken", "code"})
// deletes everything kept under the caller's id: its role info, game id, championship seats, name effect,
// leaderboard profile, weekly rooms, compensations, sessions and the binding of the id to its installation, in one transaction. The login's session token must match the caller's
// "uuid" (HTTP 401 otherwise). The reply is the reply base {"serverTime", "resultCode"}.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

#include "server/Database.h"
#include "server/HttpMessage.h"

namespace lexora::server {

class PlayerAccounts {
public:
    // authorised(body): the body's session token belongs to its uuid; endSessions(uuid) ends the id's
    // sessions and its binding to an installation.
    PlayerAccounts(Database& database, std::function<int64_t()> nowMs, std::function<bool(const nlohmann::json&)> authorised,
                   std::function<void(const std::string&)> endSessions);

    bool Handles(const std::string& endpoint) const { return endpoint == "revokeTokens"; }
    HttpReply Answer(const std::string& endpoint, const nlohmann::json& body);
    // Deletes everything kept under the id, in one transaction (or as part of the caller's).
    void Forget(const std::string& uuid);

private:
    nlohmann::json Base(int code) const;

    Database& db_;
    std::function<int64_t()> now_;
    std::function<bool(const nlohmann::json&)> authorised_;
    std::function<void(const std::string&)> endSessions_;
};

}  // namespace lexora::server

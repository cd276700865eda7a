// What the game server keeps of a player beside the championship rooms, and its deletion:
// - "updateEffect" keeps the caller's name effect ({"id"}), "getEffect" answers the effects of the asked
//   players ({"ids": [...]} -> {"effects": [{"uuid", "id"}]}, those without one left out);
// - "revokeTokens" deletes everything kept under the caller's id: its role info, game id, championship
//   seats, name effect, compensations and sessions, in one transaction.
// The requests that change what is kept carry the login's "sessionToken"; one that does not match the
// caller's "uuid" is refused with HTTP 401. Replies are the reply base {"serverTime", "resultCode"}.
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
    // authorised(body): the body's session token belongs to its uuid.
    PlayerAccounts(Database& database, std::function<int64_t()> nowMs, std::function<bool(const nlohmann::json&)> authorised);

    bool Handles(const std::string& endpoint) const;
    HttpReply Answer(const std::string& endpoint, const nlohmann::json& body);

private:
    nlohmann::json Base(int code) const;
    HttpReply UpdateEffect(const std::string& uuid, const nlohmann::json& body);
    HttpReply GetEffect(const nlohmann::json& body);
    HttpReply Revoke(const std::string& uuid);

    Database& db_;
    std::function<int64_t()> now_;
    std::function<bool(const nlohmann::json&)> authorised_;
};

}  // namespace lexora::server

// The game server's sessions. A login proves the installation it comes from with the installation's
// secret, the same secret the game proves itself with to the cloud's token exchange: the first login of
// a device id binds the id to that installation (the SHA-256 of its secret), and a later login for the
// id gets a session only with the same secret. A session token (kept only as its SHA-256) lives
// lifetimeMs from its login, and a new login of the player ends its older sessions. Requests that change
// what the server keeps of a player carry the token with the player's id.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/Database.h"

namespace lexora::server {

class GameSessions {
public:
    GameSessions(Database& database, std::function<int64_t()> nowMs, int64_t lifetimeMs);

    // A new session token for the device id, proven by the installation's secret; none when the secret is
    // missing or malformed, or the id is bound to another installation.
    std::optional<std::string> Open(const std::string& uuid, const std::string& secret);
    // Whether the token is a live session of the device id.
    bool Valid(const std::string& uuid, const std::string& token);
    // The same for a request's "uuid" and "sessionToken".
    bool Valid(const nlohmann::json& body);
    // Ends the id's sessions and its binding to an installation (inside a transaction).
    void Forget(const std::string& uuid);
    // The SHA-256 of the secret the device id is bound to; none when it is bound to no installation
    // (inside a transaction).
    std::optional<std::string> BoundSecret(const std::string& uuid);
    // Binds the device id to the installation with the secret of this SHA-256 instead, ending its
    // sessions (inside a transaction). The caller has proven the player (CloudService's restore).
    void Rebind(const std::string& uuid, const std::string& secretHash);

private:
    Database& db_;
    std::function<int64_t()> now_;
    int64_t lifetimeMs_;
};

}  // namespace lexora::server

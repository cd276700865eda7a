// The players' name effects as the game server keeps them:
// - "updateEffect" ({"uuid", "sessionToken", "id", "end"}) records the caller's effect: the login's session
//   token must match the caller (HTTP 401 otherwise); the effect starts at the server's time, whatever the
//   request says; "end" is -1 for no end or a time in milliseconds after now; id 0 takes the effect off;
// - "getEffect" ({"uuid", "ids": [...]}, at most 20 ids) lists {"uuid", "id"} for each listed player whose
//   kept effect has not ended.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

#include "server/Database.h"
#include "server/HttpMessage.h"

namespace lexora::server {

class NameEffects {
public:
    static constexpr size_t kMaxIds = 20;

    // authorised tells whether a request's "sessionToken" belongs to its "uuid".
    NameEffects(Database& database, std::function<int64_t()> nowMs, std::function<bool(const nlohmann::json&)> authorised);

    static bool Handles(const std::string& endpoint) { return endpoint == "getEffect" || endpoint == "updateEffect"; }
    HttpReply Answer(const std::string& endpoint, const nlohmann::json& body);

private:
    HttpReply Get(const nlohmann::json& body);
    HttpReply Update(const nlohmann::json& body);
    nlohmann::json Base(int code) const;

    Database& db_;
    std::function<int64_t()> now_;
    std::function<bool(const nlohmann::json&)> authorised_;
};

}  // namespace lexora::server

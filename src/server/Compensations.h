// The compensations the operators hand to devices, answered by the cloud function under the old API:
// "common-compensation" (form "deviceId") gives the device's oldest compensation not yet claimed as
// {"code": 0, its fields as texts, "grantId"}, or {"code": 1} when none waits; "common-compensation-claimed"
// (form "deviceId", "grantId", "sessionToken") marks that grant claimed, so it is not answered again; the
// claim needs the device's game-server session (HTTP 401 otherwise). An operator adds one with Add (the
// server's "compensate" command).
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/Database.h"
#include "server/HttpMessage.h"

namespace lexora::server {

class Compensations {
public:
    // authorised(deviceId, sessionToken): the token is a live session of the device.
    Compensations(Database& database, std::function<int64_t()> nowMs,
                  std::function<bool(const std::string&, const std::string&)> authorised);

    static bool Handles(const std::string& path);
    HttpReply Answer(const HttpRequest& request);

    // Adds a compensation for the device: the fields of the reply (texts or numbers; "code" and
    // "grantId" are the server's). Its grant id; none for a bad device id or fields.
    std::optional<int64_t> Add(const std::string& deviceId, const nlohmann::json& fields);

private:
    HttpReply Next(const HttpRequest& request);
    HttpReply Claimed(const HttpRequest& request);

    Database& db_;
    std::function<int64_t()> now_;
    std::function<bool(const std::string&, const std::string&)> authorised_;
};

}  // namespace lexora::server

// How the leaderboards and the weekly contest talk to the game server: a JSON record posted to a new-API
// endpoint (the reply sets the server clock), answered on the main thread, and waited for by a routine.
// The rank profile, boards and rooms carry the device's user id and the friends' ids: they go only over
// https or to this machine, and their ids never reach the log.
#pragma once

#include <memory>
#include <string>

#include "engine/Routine.h"

namespace lexora {

struct ServerAnswer {
    bool done = false;
    bool delivered = false;  // a reply arrived (body); otherwise error holds the transport's text
    std::string body;
    std::string error;
};

// Starts the post; the answer is filled when the reply (or the failure) arrives. timeoutSeconds 0 is
// the transport's default.
std::shared_ptr<ServerAnswer> PostToGameServer(const std::string& endpoint, const std::string& json, int timeoutSeconds);
// Waits until the answer is done.
engine::Routine WaitForAnswer(std::shared_ptr<ServerAnswer> answer);
// The JSON text with the values of every "uuid", "fbId" and "sessionToken" key replaced by "***" (texts that are not
// JSON come back as "<not JSON, N bytes>").
std::string RedactIds(const std::string& json);

}  // namespace lexora

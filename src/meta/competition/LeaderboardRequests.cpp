/*
 * Posts JSON to the game server and hands back a shared answer at once, which the reply or error
 * callback fills in later. WaitForAnswer polls its done flag once a frame, so a routine reads the
 * body or error after that. RedactIds works apart from this: it parses a JSON text, masks the id
 * values and writes it out again.
 */
#include "meta/competition/LeaderboardRequests.h"

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "app/helpers/ConfigData.h"
#include "engine/MainThread.h"
#include "framework/net/NetworkMsgHelper.h"
#include "platform/HttpClient.h"

namespace lexora {

// The caller and both callbacks share the answer, so it outlives a caller that stops waiting.
std::shared_ptr<ServerAnswer> PostToGameServer(const std::string& endpoint, const std::string& json, int timeoutSeconds) {
    auto answer = std::make_shared<ServerAnswer>();
    const std::string url = ConfigData::NewFunctionURL(endpoint);
    if (!platform::HttpClient::SecureOrLoopback(url)) {
        Log::Error("The game server's " + endpoint + " is sent over https only, not to " + url);
        answer->error = "the game server's address is not https";
        // As a transport failure: on the main thread, after the call returned.
        engine::MainThread::Post([answer] { answer->done = true; });
        return answer;
    }
    NetworkMsgHelper::SendJson(
        url, json,
        [answer](const std::string& body) {
            answer->delivered = true;
            answer->body = body;
            answer->done = true;
        },
        [answer](const std::string& error) {
            answer->error = error;
            answer->done = true;
        },
        timeoutSeconds);
    return answer;
}

engine::Routine WaitForAnswer(std::shared_ptr<ServerAnswer> answer) {
    while (!answer->done) co_await engine::NextFrame{};
}

namespace {

void Redact(nlohmann::json& value) {
    if (value.is_object()) {
        for (auto& [key, item] : value.items()) {
            if (key == "uuid" || key == "fbId" || key == "sessionToken") {
                // An array keeps its type but not its length: ["a","b"] becomes ["***"], which
                // hides how many ids there were.
                item = item.is_array() ? nlohmann::json::array({"***"}) : nlohmann::json("***");
            } else {
                Redact(item);
            }
        }
    } else if (value.is_array()) {
        for (auto& item : value) Redact(item);
    }
}

}  // namespace

std::string RedactIds(const std::string& json) {
    // With exceptions off, a bad text gives a discarded value instead of throwing.
    nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded()) return "<not JSON, " + std::to_string(json.size()) + " bytes>";
    Redact(value);
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace lexora

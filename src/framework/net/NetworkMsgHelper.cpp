/*
 * Posts JSON and checks the reply before the sender sees it. A usable reply sets the clock first
 * and then reaches the response callback; an unusable one is logged and goes to the error
 * callback.
 */
#include "framework/net/NetworkMsgHelper.h"

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "app/time/TimeUtils.h"

namespace lexora {

void NetworkMsgHelper::SendJson(const std::string& url, const std::string& json, NetAPI::TextCallback onResponse,
                                NetAPI::TextCallback onError, int timeout) {
    // The closures copy the address and callbacks, since the reply comes after this call has
    // returned.
    NetAPI::PostJSON(
        url, json, [url, onResponse, onError](const std::string& body) { OnReply(url, body, onResponse, onError); },
        [url, onError](const std::string& error) {
            Log::Warning("url: " + url + " error: " + error);
            if (onError) onError(error);
        },
        timeout);
}

void NetworkMsgHelper::OnReply(const std::string& url, const std::string& body, const NetAPI::TextCallback& onResponse,
                               const NetAPI::TextCallback& onError) {
    // Parsing without exceptions turns broken text into a discarded value, which is no object and
    // so fails the test below.
    nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    auto time = reply.is_object() ? reply.find("serverTime") : reply.end();
    // The order matters: the iterator may be read only once it is known not to be the end. A
    // serverTime sent as text or as a fraction is refused too.
    if (!reply.is_object() || time == reply.end() || !time->is_number_integer()) {
        // Without its server time a reply would set the clock to 1970.
        const std::string error = reply.is_object() ? "the reply has no serverTime" : "the reply is not JSON";
        Log::Warning("url: " + url + " error: " + error);
        if (onError) onError(error);
        return;
    }
    if (startUpTimeSync == 1) TimeUtils::UpdateTimeStamp(time->get<int64_t>());
    if (onResponse) onResponse(body);
}

}  // namespace lexora

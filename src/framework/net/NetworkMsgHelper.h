// Sends a request record to the game server's JSON API and keeps the game clock in step: every reply's
// serverTime sets the server clock (raising E_RecieveServerTime) before the sender sees the reply. A
// reply that is not a JSON object, or that carries no serverTime, is a failure: the clock stays as it
// was and the sender's error callback runs. Transport failures are logged as "url: " + url + " error: "
// + the error text, then reach the error callback.
#pragma once

#include <functional>
#include <string>

#include "framework/net/MessageJson.h"
#include "framework/net/NetAPI.h"

namespace lexora {

class NetworkMsgHelper {
public:
    // 1: every reply through SendMsg sets the clock (nothing turns the switch off).
    static constexpr int startUpTimeSync = 1;

    template <class Request>
    static void SendMsg(const std::string& url, const Request& request, NetAPI::TextCallback onResponse,
                        NetAPI::TextCallback onError, int timeout) {
        SendJson(url, ToJson(request), std::move(onResponse), std::move(onError), timeout);
    }
    static void SendJson(const std::string& url, const std::string& json, NetAPI::TextCallback onResponse,
                         NetAPI::TextCallback onError, int timeout);
    // The reply step of SendMsg: sets the clock from the reply and hands it on, or reports the failure.
    static void OnReply(const std::string& url, const std::string& body, const NetAPI::TextCallback& onResponse,
                        const NetAPI::TextCallback& onError);
};

}  // namespace lexora

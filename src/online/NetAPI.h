// Requests to the game's API server.
#pragma once

#include <functional>
#include <string>

namespace lexora {

class NetAPI {
public:
    // The fixed setting that holds the word-definition service's API key (32 upper-case hexadecimal
    // digits). It is injected with the settings of a deployment, never kept in the source.
    static constexpr const char* DictionaryApiKeySetting = "DictionaryApiKey";

    // POSTs the JSON text, UTF-8 and gzip-compressed, with "Content-Type: application/json;
    // charset=utf-8", "Authorization: Api-Key " and the key, "Content-Encoding: gzip" and
    // "Accept-Encoding: gzip" (a gzip reply is decoded before it is handed over). A time-out above 0 is
    // in seconds; 0 sets none. A network or HTTP error (status 400 and above) calls pOnError with the
    // client's error text, otherwise pOnResponse gets the reply body; both run on the main thread, never
    // before this returns. The key goes only over https (or to this machine) and is never logged: a
    // missing or malformed key, or a plain-http address elsewhere, is an error without a request.
    // Throws std::runtime_error "Compression failed: " and the reason when the body cannot be
    // compressed.
    static void PostJSONNew(const std::string& pURL, const std::string& pJSONString,
                            std::function<void(const std::string&)> pOnResponse,
                            std::function<void(const std::string&)> pOnError, int pTimeout);
};

}  // namespace lexora

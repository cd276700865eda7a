#include "online/NetAPI.h"

#include <algorithm>
#include <stdexcept>

#include "app/core/Log.h"
#include "app/helpers/FixedSettings.h"
#include "engine/Gzip.h"
#include "engine/MainThread.h"
#include "platform/HttpClient.h"

namespace lexora {

namespace {

bool IsApiKey(const std::string& key) {
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

void Fail(std::function<void(const std::string&)> onError, std::string error) {
    engine::MainThread::Post([onError = std::move(onError), error = std::move(error)] {
        if (onError) onError(error);
    });
}

}  // namespace

void NetAPI::PostJSONNew(const std::string& pURL, const std::string& pJSONString,
                         std::function<void(const std::string&)> pOnResponse,
                         std::function<void(const std::string&)> pOnError, int pTimeout) {
    std::string body;
    try {
        body = engine::Gzip::Compress(pJSONString);
    } catch (const engine::GzipException& e) {
        throw std::runtime_error(std::string("Compression failed: ") + e.what());
    }
    const std::string key = FixedSettings::GetString(DictionaryApiKeySetting);
    if (!IsApiKey(key)) {
        Log::Error("PostJSONNew: the setting " + std::string(DictionaryApiKeySetting) +
                   " is missing or not 32 upper-case hexadecimal digits; nothing sent to " + pURL);
        Fail(std::move(pOnError), "the service key is not set");
        return;
    }
    if (!platform::HttpClient::SecureOrLoopback(pURL)) {
        Log::Error("PostJSONNew: the service key is sent over https only, not to " + pURL);
        Fail(std::move(pOnError), "the service address is not https");
        return;
    }
    platform::HttpRequest request;
    request.url = pURL;
    request.post = true;
    request.body = std::move(body);
    request.headers = {"Content-Type: application/json; charset=utf-8", "Authorization: Api-Key " + key,
                       "Content-Encoding: gzip"};
    request.acceptEncoding = "gzip";
    request.timeoutMs = pTimeout > 0 ? static_cast<long>(pTimeout) * 1000 : 0;
    platform::HttpClient::Send(std::move(request), [onResponse = std::move(pOnResponse),
                                                    onError = std::move(pOnError)](const platform::HttpResponse& r) {
        if (!r.ok) {
            if (onError) onError(r.error);
        } else if (r.status >= 400) {
            if (onError) onError("HTTP " + std::to_string(r.status));
        } else if (onResponse) {
            onResponse(r.body);
        }
    });
}

}  // namespace lexora

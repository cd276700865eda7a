/*
 * Runs each HTTP exchange as a routine on the singleton and turns its outcome into one callback.
 * The form and JSON posts differ in body and headers, then meet in one shared routine that checks
 * the address, limits the reply size, waits for the fetch and judges the result. The relayed GET
 * and the file download take paths of their own. Limits and time-outs are read from the settings
 * when a request runs, not once at startup. Because routines outlive the call that started them,
 * they take their arguments by value.
 */
#include "framework/net/NetAPI.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "app/core/Log.h"
#include "app/helpers/FixedSettings.h"
#include "data/remote/NetResources.h"
#include "engine/Application.h"
#include "engine/Gzip.h"
#include "engine/MainThread.h"
#include "framework/net/NetHost.h"
#include "framework/net/ServerMessages.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

// Lower-case digits are refused, so "AB" repeated 16 times passes and "ab" repeated 16 times does
// not. As nothing but 0-9 and A-F gets through, the key cannot bring a space or line break into
// the header it is later joined to.
bool IsApiKey(const std::string& key) {
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// A request that cannot be sent: its error callback runs on a later frame, as a reply's would.
void Fail(NetAPI::TextCallback onError, std::string error) {
    // Both values move into the closure because the caller's arguments are gone by the time the
    // posted call runs.
    engine::MainThread::Post([onError = std::move(onError), error = std::move(error)] {
        if (onError) onError(error);
    });
}

// Picks the time-out in three steps. A timeout of 10 gives 10 s whatever the setting says; a
// timeout of 0 gives the setting; a setting of 0 or below gives the fallback, so the result stays
// positive as long as the fallback is.
float Seconds(int timeout, const char* setting, int fallback) {
    if (timeout > 0) return static_cast<float>(timeout);
    const double configured = FixedSettings::GetDouble(setting, fallback);
    return static_cast<float>(configured > 0 ? configured : fallback);
}

// The error text of a finished exchange, "" when it is a success by the common rule.
std::string ErrorOf(const platform::HttpResponse& r) {
    // The transport result is tested before the status, since a status means something only when a
    // reply arrived. An empty transport error gets a text of its own because callers read "" as
    // success.
    if (!r.ok) return r.error.empty() ? "connection failed" : r.error;
    // Status 404 gives "HTTP 404"; 204 or 302 counts as success and leads to the response
    // callback.
    if (r.status >= 400) return "HTTP " + std::to_string(r.status);
    return "";
}

}  // namespace

std::string NetAPI::PARAM_VALUE_USER_ID() { return platform::NativeBridge::GetUserId(); }

std::string NetAPI::PARAM_VALUE_APP_VERSION() { return engine::Application::Version(); }

void NetAPI::Start(engine::Routine routine) { Instance()->StartRoutine(std::move(routine)); }

// The parameters live in the routine's frame, which keeps the request and both callbacks alive
// across the wait. One of the two callbacks is chosen at the end; an empty one is skipped.
engine::Routine NetAPI::RequestTask(platform::HttpRequest request, int timeout, TextCallback onResponse,
                                    TextCallback onError) {
    if (!platform::HttpClient::IsHttpUrl(request.url)) {
        // No server address set (or not a web address): nothing is sent.
        Log::Info("NetAPI: not an http address: " + request.url);
        if (onError) onError("no server address");
        co_return;
    }
    // Must be set before the fetch, which takes the request over by move; after that the request
    // may not be read again.
    request.maxBytes = NetResources::MaxBytes(ReplyMaxSetting, kDefaultReplyMaxMiB);
    // Shared between this routine and the fetch: the fetch fills it while this routine waits, and
    // it is read only after the wait.
    auto reply = std::make_shared<platform::HttpResponse>();
    engine::Routine fetch = platform::HttpClient::Fetch(std::move(request), Seconds(timeout, TimeoutSetting, 30), reply);
    co_await fetch;
    const std::string error = ErrorOf(*reply);
    if (!error.empty()) {
        if (onError) onError(error);
    } else if (onResponse) {
        onResponse(reply->body);
    }
}

// Pairs are written in the order given and equal names are all kept. Name and value are both
// escaped, so a '&' or '=' inside them cannot be taken for a separator.
std::string NetAPI::EncodeForm(const Form& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out += '&';
        out += platform::HttpClient::Escape(name) + "=" + platform::HttpClient::Escape(value);
    }
    return out;
}

// Decodes in a single pass: "%3A" becomes 3 * 16 + 10 = 58, a colon, while "%2541" becomes "%41"
// and is not decoded again.
std::string NetAPI::UnescapeURL(const std::string& url) {
    auto hex = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < url.size(); ++i) {
        // The length test comes first so that the two digits are never read past the end. A '%'
        // without two hexadecimal digits after it is copied as it is: "100%" and "%zz" stay
        // unchanged.
        if (url[i] == '%' && i + 2 < url.size() && hex(url[i + 1]) >= 0 && hex(url[i + 2]) >= 0) {
            out += static_cast<char>(hex(url[i + 1]) * 16 + hex(url[i + 2]));
            i += 2;
        } else {
            out += url[i];
        }
    }
    return out;
}

void NetAPI::PostForm(const std::string& url, const Form& form, TextCallback onResponse, TextCallback onError,
                      int timeout) {
    Start(PostFormTask(url, form, std::move(onResponse), std::move(onError), timeout));
}

// Awaiting the inner routine keeps this one alive until a callback has run, so a caller can await
// the whole post as one step.
engine::Routine NetAPI::PostFormTask(std::string url, Form form, TextCallback onResponse, TextCallback onError,
                                     int timeout) {
    platform::HttpRequest request;
    request.url = std::move(url);
    request.post = true;
    request.body = EncodeForm(form);
    request.headers = {"Content-Type: application/x-www-form-urlencoded"};
    engine::Routine task = RequestTask(std::move(request), timeout, std::move(onResponse), std::move(onError));
    co_await task;
}

void NetAPI::PostJSON(const std::string& url, const std::string& json, TextCallback onResponse, TextCallback onError,
                      int timeout) {
    Start(PostJSONTask(url, json, std::move(onResponse), std::move(onError), timeout));
}

engine::Routine NetAPI::PostJSONTask(std::string url, std::string json, TextCallback onResponse, TextCallback onError,
                                     int timeout) {
    platform::HttpRequest request;
    request.url = std::move(url);
    request.post = true;
    request.body = std::move(json);
    request.headers = {"Content-Type: application/json"};
    engine::Routine task = RequestTask(std::move(request), timeout, std::move(onResponse), std::move(onError));
    co_await task;
}

std::string NetAPI::Compress(const std::string& bytes) {
    try {
        // The failure is thrown on as one exception type with a fixed prefix, whatever standard
        // exception the compressor raised.
        return engine::Gzip::Compress(bytes);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Compression failed: ") + e.what());
    }
}

void NetAPI::PostJSONNew(const std::string& pURL, const std::string& pJSONString, TextCallback pOnResponse,
                         TextCallback pOnError, int pTimeout) {
    platform::HttpRequest request;
    // Compression runs before the key and address checks, so a body that cannot be compressed
    // throws to the caller and neither callback is called.
    request.body = Compress(pJSONString);
    const std::string key = FixedSettings::GetString(DictionaryApiKeySetting);
    if (!IsApiKey(key)) {
        Log::Error("PostJSONNew: the setting " + std::string(DictionaryApiKeySetting) +
                   " is missing or not 32 upper-case hexadecimal digits; nothing sent to " + pURL);
        Fail(std::move(pOnError), "the service key is not set");
        return;
    }
    // Tested before the header with the key is built, so a refused address never has a request
    // carrying the key.
    if (!platform::HttpClient::SecureOrLoopback(pURL)) {
        Log::Error("PostJSONNew: the service key is sent over https only, not to " + pURL);
        Fail(std::move(pOnError), "the service address is not https");
        return;
    }
    request.url = pURL;
    request.post = true;
    request.headers = {"Content-Type: application/json; charset=utf-8", "Authorization: Api-Key " + key,
                       "Content-Encoding: gzip"};
    // Concerns the reply, while the Content-Encoding header above describes the body being sent;
    // the two are independent.
    request.acceptEncoding = "gzip";
    Start(RequestTask(std::move(request), pTimeout, std::move(pOnResponse), std::move(pOnError)));
}

void NetAPI::PutByGet(const std::string& url, TextCallback onSuccess, int timeout) {
    platform::HttpRequest request;
    request.url = UnescapeURL(url);
    // The decoded address travels in the request and the original beside it, because the relay
    // needs the encoded form.
    Start(PutByGetTask(std::move(request), url, timeout, std::move(onSuccess)));
}

engine::Routine NetAPI::PutByGetTask(platform::HttpRequest request, std::string url, int timeout,
                                     TextCallback onSuccess) {
    auto reply = std::make_shared<platform::HttpResponse>();
    request.maxBytes = NetResources::MaxBytes(ReplyMaxSetting, kDefaultReplyMaxMiB);
    if (platform::HttpClient::IsHttpUrl(request.url)) {
        engine::Routine fetch = platform::HttpClient::Fetch(std::move(request), Seconds(timeout, TimeoutSetting, 30), reply);
        co_await fetch;
    }
    // Stricter than the posts' rule: 204 is relayed too, although it is no error there.
    if (!(reply->ok && reply->status == 200)) NetHost::Current().RelayFailedGet(url);
    // Runs after failures as well, there being no error callback: a 404 hands over its own body, a
    // connection error "".
    if (onSuccess) onSuccess(reply->ok ? reply->body : "");
}

void NetAPI::DownLoadFile(const std::string& pURL, DownloadCallback callback) {
    Start(DownLoadFileTask(pURL, std::move(callback)));
}

engine::Routine NetAPI::DownLoadFileTask(std::string pURL, DownloadCallback callback) {
    engine::Routine download = NetResources::DownLoadFileTask(std::move(pURL), std::move(callback));
    co_await download;
}

// Assigns only the base part, so the fields of a derived request keep their values while the
// client time is read anew.
void NetAPI::SetRequestBaseMembers(CSRequestBase& request) { request = CSRequestBase(); }

}  // namespace lexora

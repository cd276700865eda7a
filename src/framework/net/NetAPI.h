// The game's HTTP client: each request runs as a routine on this scene-bound object and its callback runs
// on the main thread, at most once and never before the call returns. Requests start at once and run
// side by side. A time-out above 0 is in seconds of the frame clock; a request given none gets the
// fixed setting "HttpTimeoutSeconds" (30 when unset), so no request waits for ever. A connection error,
// a time-out or an HTTP status of 400 and above is an error; the routines end with this object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/MonoSingleton.h"
#include "engine/Routine.h"
#include "platform/HttpClient.h"

namespace lexora {

struct CSRequestBase;

class NetAPI : public MonoSingleton<NetAPI> {
public:
    using Form = std::vector<std::pair<std::string, std::string>>;
    using TextCallback = std::function<void(const std::string&)>;
    using DownloadCallback = std::function<void(bool ok, const std::vector<uint8_t>& data)>;

    static constexpr const char* PARAM_NAME_OS = "os";
    static constexpr const char* PARAM_NAME_IS_RELEASE = "release";
    static constexpr const char* PARAM_NAME_USER_ID = "userId";
    static constexpr const char* PARAM_NAME_APP_VERSION = "version";
    static constexpr const char* PARAM_NAME_DEVICEID = "deviceId";
    static constexpr int PARAM_VALUE_OS = 0;
    static constexpr int PARAM_VALUE_PLATFORM = 0;
    static constexpr int PARAM_VALUE_IS_RELEASE = 1;
    // The fixed setting that holds the word-definition service's API key (32 upper-case hexadecimal
    // digits). It is injected with the settings of a deployment, never kept in the source.
    static constexpr const char* DictionaryApiKeySetting = "DictionaryApiKey";
    static constexpr const char* TimeoutSetting = "HttpTimeoutSeconds";
    // The largest reply of the game server (and the word-definition service) taken, in MiB (4 unless
    // set); a larger one fails the request.
    static constexpr const char* ReplyMaxSetting = "ServerReplyMaxMiB";
    static constexpr int kDefaultReplyMaxMiB = 4;

    // The device user id and the app's version text.
    static std::string PARAM_VALUE_USER_ID();
    static std::string PARAM_VALUE_APP_VERSION();

    // POST of the form, url-encoded.
    static void PostForm(const std::string& url, const Form& form, TextCallback onResponse, TextCallback onError,
                         int timeout);
    static engine::Routine PostFormTask(std::string url, Form form, TextCallback onResponse, TextCallback onError,
                                        int timeout);
    // POST of the JSON text, "application/json".
    static void PostJSON(const std::string& url, const std::string& json, TextCallback onResponse,
                         TextCallback onError, int timeout);
    static engine::Routine PostJSONTask(std::string url, std::string json, TextCallback onResponse,
                                        TextCallback onError, int timeout);
    // POSTs the JSON text, UTF-8 and gzip-compressed, with "Content-Type: application/json;
    // charset=utf-8", "Authorization: Api-Key " and the key, "Content-Encoding: gzip" and
    // "Accept-Encoding: gzip" (a gzip reply is decoded before it is handed over). The key goes only over
    // https (or to this machine) and is never logged: a missing or malformed key, or a plain-http
    // address elsewhere, is an error without a request. Throws std::runtime_error "Compression failed: "
    // and the reason when the body cannot be compressed.
    static void PostJSONNew(const std::string& pURL, const std::string& pJSONString, TextCallback pOnResponse,
                            TextCallback pOnError, int pTimeout);
    // GET of the percent-decoded address. A connection error or any status but 200 hands the address
    // (still encoded) to the report relay (AnalyticsApi::RelayFailedGet), which sends it again; onSuccess
    // then gets the body ("" after a connection error).
    static void PutByGet(const std::string& url, TextCallback onSuccess, int timeout);
    // GET of the file: (false, nothing) on a connection or HTTP error, else (true, the body). Its time-out
    // is the setting "DownloadTimeoutSeconds" (120 when unset).
    static void DownLoadFile(const std::string& pURL, DownloadCallback callback);
    static engine::Routine DownLoadFileTask(std::string pURL, DownloadCallback callback);
    // Fills the request base: uuid, version, os 0, platform 0, clientTime.
    static void SetRequestBaseMembers(CSRequestBase& request);
    // The gzip stream of the bytes; throws std::runtime_error "Compression failed: " and the reason.
    static std::string Compress(const std::string& bytes);
    // "a=1&b=x%20y".
    static std::string EncodeForm(const Form& form);
    // The percent-escapes of the text decoded ("+" stays).
    static std::string UnescapeURL(const std::string& url);

private:
    // Sends the request and hands the reply to the callbacks by the common rule.
    static engine::Routine RequestTask(platform::HttpRequest request, int timeout, TextCallback onResponse,
                                       TextCallback onError);
    static engine::Routine PutByGetTask(platform::HttpRequest request, std::string url, int timeout,
                                        TextCallback onSuccess);
    static void Start(engine::Routine routine);
};

}  // namespace lexora

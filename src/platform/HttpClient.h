// Asynchronous HTTP requests (libcurl on a worker thread). The reply is handed to the callback on the
// main thread through the engine's main-thread queue, announced there as expected work while the
// transfer runs. Certificates are verified for HTTPS. Every reply is bounded in size: a body (after
// decoding) larger than the request's bound ends the transfer as a failure with TooLargeError.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace platform {

struct HttpResponse {
    bool ok = false;     // the transfer completed (any status)
    long status = 0;     // the HTTP status code
    std::string body;
    std::string error;   // why the transfer failed
};

struct HttpRequest {
    std::string url;
    bool post = false;                 // POST of the body; GET otherwise
    std::string method;                // another method name sent as it is ("PUT"), with the body if any
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    long timeoutMs = 0;                // 0: none
    // Content encodings asked for and decoded ("gzip"); empty asks for none.
    std::string acceptEncoding;
    // The largest body taken, in bytes (decoded); a larger one fails the transfer.
    size_t maxBytes = kDefaultMaxBytes;
    // When set, the body is written to this file (made or truncated) instead of the reply's body text;
    // a failed transfer removes it.
    std::string bodyFile;

    static constexpr size_t kDefaultMaxBytes = size_t{16} << 20;
};

// An address as curl reads it: scheme and host in lower case, the port as written ("" when none).
struct UrlParts {
    std::string scheme;
    std::string host;
    std::string port;
};

// Stops a request in flight: set it and the transfer ends soon after, its callback getting a failure.
using HttpCancel = std::shared_ptr<std::atomic<bool>>;

class HttpClient {
public:
    static constexpr const char* TimeoutError = "Request timeout";
    // The start of the error of a reply larger than its bound.
    static constexpr const char* TooLargeError = "the reply is larger than its bound of";
    // The start of the error of a body that could not be written to its file.
    static constexpr const char* WriteError = "the reply cannot be written to";

    // Sends the request; the callback runs on the main thread.
    static HttpCancel Send(HttpRequest request, std::function<void(const HttpResponse&)> done);
    // Transfers whose thread has not ended yet (a test forks only while none runs).
    static int InFlight();
    // A routine that sends the request and waits for its reply a frame at a time, then fills *out. A
    // time-out above 0 is counted in the frames' unscaled time (so it follows the engine's clock); when
    // it passes first the transfer is stopped and the reply is a failure with the error TimeoutError.
    static engine::Routine Fetch(HttpRequest request, float timeoutSeconds, std::shared_ptr<HttpResponse> out);
    // Whether the address is an absolute http or https address.
    static bool IsHttpUrl(const std::string& url);
    // GET of the address with a time-out; the callback runs on the main thread.
    static void Get(const std::string& url, long timeoutMs, std::function<void(const HttpResponse&)> done);
    // The text with every byte outside the unreserved set written as %XX.
    static std::string Escape(const std::string& text);
    // Whether the address is https, or http to this machine (127.0.0.0/8, localhost, [::1]): the address
    // is parsed as curl parses it and its host itself is compared, so user-info before another host or
    // a name that only starts like a loopback address is refused.
    static bool SecureOrLoopback(const std::string& url);
    // The parts of an absolute address of any scheme; none when it is not one.
    static std::optional<UrlParts> ParseUrl(const std::string& url);
};

}  // namespace platform

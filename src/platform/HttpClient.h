// Asynchronous HTTP requests (libcurl on a worker thread). The reply is handed to the callback on the
// main thread through the engine's main-thread queue. Certificates are verified for HTTPS.
#pragma once

#include <functional>
#include <string>

namespace platform {

struct HttpResponse {
    bool ok = false;     // the transfer completed (any status)
    long status = 0;     // the HTTP status code
    std::string body;
    std::string error;   // why the transfer failed
};

class HttpClient {
public:
    // GET of the address with a time-out; the callback runs on the main thread.
    static void Get(const std::string& url, long timeoutMs, std::function<void(const HttpResponse&)> done);
    // The text with every byte outside the unreserved set written as %XX.
    static std::string Escape(const std::string& text);
    // Whether the address is https, or http to this machine (127.0.0.0/8, localhost, [::1]).
    static bool SecureOrLoopback(const std::string& url);
};

}  // namespace platform

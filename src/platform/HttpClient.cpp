/*
 * Runs each HTTP transfer on a detached thread of its own with libcurl and hands the reply to the
 * main thread. Send starts the thread and returns a flag that ends the transfer when set; Get is a
 * short form of it, and Fetch wraps it in a routine that waits frame by frame. A body goes through
 * Collect into memory or a file under a size bound. The URL helpers let callers check an address
 * before they send anything to it.
 */
#include "platform/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/MainThread.h"
#include "engine/Time.h"

namespace platform {

namespace {

// Where a body goes: the reply's text or a file, never past the bound.
struct Sink {
    std::string* text = nullptr;
    std::FILE* file = nullptr;
    size_t taken = 0;
    size_t bound = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Since taken never exceeds bound, the subtraction cannot wrap, while adding n to taken might.
    // With a bound of 100 and 90 taken, a block of 20 is refused because only 10 are left.
    if (n > sink->bound - sink->taken) {
        sink->tooLarge = true;
        return 0;  // ends the transfer
    }
    sink->taken += n;
    if (sink->file) {
        if (std::fwrite(data, 1, n, sink->file) != n) {
            // Returning less than n makes curl report the same write error as for a body that is
            // too large; the two flags tell the cases apart afterwards.
            sink->writeFailed = true;
            return 0;
        }
    } else {
        sink->text->append(data, n);
    }
    return n;
}

// Ends the transfer once its request was cancelled.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Runs on the caller's thread before a worker starts, so that workers do not set off curl's
// implicit global set-up side by side.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string HttpClient::Escape(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, unsigned so that the shift gives an index from 0 to 15: a space (0x20)
    // becomes "%20", and a two-byte UTF-8 letter becomes two escapes. A "/" is escaped too, so a
    // path has to be split before it comes here.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<UrlParts> HttpClient::ParseUrl(const std::string& url) {
    // An address names its host right after "scheme://". The URL parser also reads "scheme:/x" and
    // "scheme:///x" as host x, which would take part of a path (a token) for the host.
    const size_t authority = url.find("://");
    if (authority == std::string::npos || authority + 3 >= url.size() || url[authority + 3] == '/' ||
        url.find_first_of("/?#") < authority) {
        return std::nullopt;
    }
    CURLU* parsed = curl_url();
    if (!parsed) return std::nullopt;
    std::optional<UrlParts> parts;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        auto get = [parsed](CURLUPart which) {
            char* part = nullptr;
            std::string text;
            if (curl_url_get(parsed, which, &part, 0) == CURLUE_OK && part) text = part;
            curl_free(part);
            return text;
        };
        // The port is empty unless the address spells one out. Scheme and host are put in lower
        // case because SecureOrLoopback compares them exactly.
        parts = UrlParts{get(CURLUPART_SCHEME), get(CURLUPART_HOST), get(CURLUPART_PORT)};
        for (char& c : parts->scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : parts->host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (parts->scheme.empty() || parts->host.empty()) parts.reset();
    }
    curl_url_cleanup(parsed);
    return parts;
}

bool HttpClient::SecureOrLoopback(const std::string& url) {
    const std::optional<UrlParts> parts = ParseUrl(url);
    if (!parts) return false;
    if (parts->scheme == "https") return true;
    if (parts->scheme != "http") return false;
    if (parts->host == "localhost" || parts->host == "[::1]") return true;
    // An IPv4 address in 127.0.0.0/8, written as four decimal numbers.
    in_addr address{};
    return inet_pton(AF_INET, parts->host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

bool HttpClient::IsHttpUrl(const std::string& url) {
    const size_t scheme = url.rfind("https://", 0) == 0 ? 8 : url.rfind("http://", 0) == 0 ? 7 : 0;
    return scheme > 0 && url.size() > scheme && url[scheme] != '/';
}

engine::Routine HttpClient::Fetch(HttpRequest request, float timeoutSeconds, std::shared_ptr<HttpResponse> out) {
    struct State {
        bool arrived = false;
        HttpResponse response;
    };
    // Shared with the callback, because the transfer may reply after this routine has ended; a
    // late reply then lands here and never in out.
    auto state = std::make_shared<State>();
    // The same limit is given to curl, 2.5 seconds as 2500 ms, while the loop below counts frame
    // time. At 0 or less the request keeps its own limit and the loop waits for the reply.
    if (timeoutSeconds > 0) request.timeoutMs = static_cast<long>(timeoutSeconds * 1000.0f);
    HttpCancel cancel = Send(std::move(request), [state](const HttpResponse& r) {
        state->arrived = true;
        state->response = r;
    });
    // A routine ended early (its host went) stops its transfer too.
    struct StopOnExit {
        HttpCancel cancel;
        // Runs on the normal way out too, where the transfer has already replied and the flag no
        // longer matters.
        ~StopOnExit() { cancel->store(true); }
    } stop{cancel};
    float waited = 0;
    while (!state->arrived) {
        if (timeoutSeconds > 0 && waited >= timeoutSeconds) {
            cancel->store(true);
            HttpResponse timedOut;
            timedOut.error = TimeoutError;
            if (out) *out = std::move(timedOut);
            co_return;
        }
        co_await engine::NextFrame();
        waited += engine::Time::UnscaledDeltaTime();
    }
    if (out) *out = std::move(state->response);
}

void HttpClient::Get(const std::string& url, long timeoutMs, std::function<void(const HttpResponse&)> done) {
    HttpRequest request;
    request.url = url;
    request.timeoutMs = timeoutMs;
    Send(std::move(request), std::move(done));
}

namespace {
std::atomic<int> inFlight{0};
}  // namespace

int HttpClient::InFlight() { return inFlight.load(); }

HttpCancel HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    GlobalInit();
    inFlight.fetch_add(1);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // Paired with the one PostExpected below, which the worker reaches whether or not curl could
    // start.
    engine::MainThread::Expect();
    // The thread is detached, so it owns all it uses. A cancelled transfer still calls done,
    // normally with an error.
    std::thread([request = std::move(request), done = std::move(done), cancel]() mutable {
        {
            // Everything the transfer holds is released in this scope, before it stops counting as in flight.
            HttpRequest held = std::move(request);
            std::function<void(const HttpResponse&)> then = std::move(done);
            HttpCancel stop = std::move(cancel);
            auto response = std::make_shared<HttpResponse>();
            CURL* curl = curl_easy_init();
            curl_slist* headers = nullptr;
            if (!curl) {
                response->error = "cannot start a transfer";
            } else {
                curl_easy_setopt(curl, CURLOPT_URL, held.url.c_str());
                curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, held.timeoutMs);
                // Keeps curl from using signals for its time-outs, which does not work with
                // several threads.
                curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
                curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
                curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
                // Other schemes curl knows, such as file, are refused here. Redirects are not
                // followed, so a 3xx reply comes back as it is.
                curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
                Sink sink;
                sink.text = &response->body;
                sink.bound = held.maxBytes;
                if (!held.bodyFile.empty()) sink.file = std::fopen(held.bodyFile.c_str(), "wb");
                curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
                curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
                // A declared length past the bound ends the transfer before its body.
                curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                                 static_cast<curl_off_t>(std::min<size_t>(held.maxBytes, size_t{1} << 62)));
                // Curl calls the progress function only with this switched off, and without those
                // calls the cancel flag would go unseen.
                curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
                curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
                curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stop.get());
                if (!held.method.empty()) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, held.method.c_str());
                // Any method with a body uses curl's POST machinery, while the custom request set
                // above keeps its own verb, such as PUT, on the request line.
                if (held.post || (!held.method.empty() && !held.body.empty())) {
                    curl_easy_setopt(curl, CURLOPT_POST, 1L);
                    // Curl does not copy this data, so held.body has to live until the transfer
                    // ends; the explicit size lets it contain zero bytes.
                    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, held.body.data());
                    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(held.body.size()));
                }
                if (!held.acceptEncoding.empty()) {
                    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, held.acceptEncoding.c_str());
                }
                for (const std::string& header : held.headers) headers = curl_slist_append(headers, header.c_str());
                if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
                // If the file could not be opened, nothing is sent and the transfer counts as a
                // write failure.
                CURLcode rc = !held.bodyFile.empty() && !sink.file ? CURLE_WRITE_ERROR : curl_easy_perform(curl);
                // Buffered data may reach the disk only at the close, so a failure there spoils
                // the transfer as well.
                if (sink.file && std::fclose(sink.file) != 0) sink.writeFailed = true;
                if (rc == CURLE_OK && !sink.writeFailed) {
                    // Set for any completed exchange, a 404 included; callers have to look at the
                    // status themselves.
                    response->ok = true;
                    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response->status);
                } else if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
                    response->error = std::string(TooLargeError) + " " + std::to_string(held.maxBytes) + " bytes";
                    response->body.clear();
                } else if (sink.writeFailed || (!held.bodyFile.empty() && !sink.file)) {
                    response->error = std::string(WriteError) + " " + held.bodyFile;
                } else {
                    response->error = curl_easy_strerror(rc);
                }
                // Removes a partly written file, so that it is not taken for a whole body.
                if (!response->ok && !held.bodyFile.empty()) std::remove(held.bodyFile.c_str());
                curl_slist_free_all(headers);
                curl_easy_cleanup(curl);
            }
            // The response is shared rather than copied into the posted call, which spares a copy
            // of a large body.
            engine::MainThread::PostExpected([done = std::move(then), response] {
                if (done) done(*response);
            });
        }
        // Comes after the post, so a count of zero means that each reply has been handed to the
        // main-thread queue, though not that its callback has run.
        inFlight.fetch_sub(1);
    }).detach();
    return cancel;
}

}  // namespace platform

#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

#include "server/Gzip.h"

namespace lexora::server {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool WriteAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string Trim(const std::string& text) {
    size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = text.find_last_not_of(" \t");
    return text.substr(a, b - a + 1);
}

bool AllDigits(const std::string& text) {
    if (text.empty() || text.size() > 18) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The servers of the process, for CloseAllConnections.
std::mutex& LiveMutex() {
    static std::mutex mutex;
    return mutex;
}
std::list<HttpServer*>& Live() {
    static std::list<HttpServer*> servers;
    return servers;
}

}  // namespace

bool HttpServer::Peer::Connected() const {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return true;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return false;
    char c;
    return recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

HttpServer::HttpServer(Options options, Handler handler) : options_(options), handler_(std::move(handler)) {
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_ < 0) throw std::runtime_error("cannot open a socket");
    int yes = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only, whatever the options say
    addr.sin_port = htons(static_cast<uint16_t>(options_.port));
    if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_, 64) != 0) {
        close(listen_);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(options_.port));
    }
    socklen_t len = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (options_.maxConnections < 1) options_.maxConnections = 1;
    acceptor_ = std::thread([this] { Accept(); });
    std::lock_guard live(LiveMutex());
    Live().push_back(this);
}

HttpServer::~HttpServer() { Stop(); }

std::string HttpServer::Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

void HttpServer::Stop() {
    {
        std::lock_guard live(LiveMutex());
        Live().remove(this);
    }
    if (stopping_.exchange(true)) return;
    changed_.notify_all();
    if (acceptor_.joinable()) acceptor_.join();
    std::unique_lock lock(mutex_);
    // Wakes the connections' reads; a handler that waits sees its peer gone.
    for (int fd : open_) shutdown(fd, SHUT_RDWR);
    changed_.wait(lock, [this] { return serving_ == 0; });
    lock.unlock();
    close(listen_);
}

void HttpServer::CloseConnections() {
    std::unique_lock lock(mutex_);
    for (int fd : open_) shutdown(fd, SHUT_RDWR);
    changed_.wait(lock, [this] { return serving_ == 0; });
}

int HttpServer::LiveServers() {
    std::lock_guard live(LiveMutex());
    return static_cast<int>(Live().size());
}

void HttpServer::CloseAllConnections() {
    std::lock_guard live(LiveMutex());
    for (HttpServer* server : Live()) server->CloseConnections();
}

void HttpServer::Accept() {
    while (!stopping_) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, std::chrono::milliseconds(20),
                              [this] { return stopping_ || serving_ < options_.maxConnections; });
            if (stopping_) return;
            if (serving_ >= options_.maxConnections) continue;
        }
        pollfd p{listen_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        std::lock_guard lock(mutex_);
        ++serving_;
        open_.push_back(fd);
        // The thread ends by itself; Stop waits for the count of served connections to reach 0.
        std::thread([this, fd] { Serve(fd); }).detach();
    }
}

void HttpServer::Serve(int fd) {
    std::string buffer;
    bool first = true;
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    char address[INET_ADDRSTRLEN] = "";
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) == 0) inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
    while (!stopping_) {
        HttpRequest request;
        if (!ReadRequest(fd, buffer, &request, first)) break;
        first = false;
        request.peer = address;
        HttpReply reply;
        try {
            reply = handler_(request, Peer(fd));
        } catch (const std::exception&) {
            reply = HttpReply::Json(500, R"({"error":"the request could not be completed"})");
        }
        if (reply.drop) break;
        const std::string connection = AsciiLower(request.Header("connection"));
        const bool http10 = request.line.size() >= 8 && EndsWith(request.line, "HTTP/1.0");
        const bool keep = options_.keepAlive && !stopping_ && connection != "close" && !(http10 && connection != "keep-alive");
        Write(fd, reply, keep);
        if (options_.written) options_.written();
        if (!keep) break;
    }
    close(fd);
    std::lock_guard lock(mutex_);
    open_.remove(fd);
    --serving_;
    changed_.notify_all();
}

bool HttpServer::ReadRequest(int fd, std::string& data, HttpRequest* request, bool first) {
    // The first byte may take the idle time; the rest of the request must follow within the read time.
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(first ? options_.readTimeoutMs : options_.idleTimeoutMs);
    bool started = !data.empty();
    if (started) deadline = Clock::now() + std::chrono::milliseconds(options_.readTimeoutMs);
    auto readMore = [&]() {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, MillisecondsLeft(deadline)) <= 0) return false;
        char chunk[16384];
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        data.append(chunk, static_cast<size_t>(n));
        if (!started) {
            started = true;
            deadline = Clock::now() + std::chrono::milliseconds(options_.readTimeoutMs);
        }
        return true;
    };
    auto refuse = [&](int status, const std::string& why) {
        Write(fd, HttpReply::Json(status, "{\"error\":\"" + why + "\"}"), false);
        return false;
    };
    size_t headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (data.size() > options_.maxHeadBytes) return refuse(431, "request head too large");
        if (!readMore()) return false;
    }
    if (headEnd + 4 > options_.maxHeadBytes) return refuse(431, "request head too large");

    const size_t lineEnd = data.find("\r\n");
    request->line = data.substr(0, lineEnd);
    const size_t space = request->line.find(' ');
    const size_t lastSpace = request->line.rfind(' ');
    if (space == std::string::npos || lastSpace == space || request->line.compare(lastSpace + 1, 5, "HTTP/") != 0) {
        return refuse(400, "bad request line");
    }
    request->method = request->line.substr(0, space);
    request->target = request->line.substr(space + 1, lastSpace - space - 1);
    if (request->target.empty() || request->target[0] != '/') return refuse(400, "bad request target");
    for (size_t at = lineEnd + 2; at < headEnd;) {
        size_t end = data.find("\r\n", at);
        std::string header = data.substr(at, end - at);
        size_t colon = header.find(':');
        if (colon == std::string::npos || colon == 0) return refuse(400, "bad header");
        const std::string name = AsciiLower(header.substr(0, colon)), value = Trim(header.substr(colon + 1));
        // Two lengths that differ leave the body's end in doubt.
        if (name == "content-length" && request->headers.count(name) && request->headers[name] != value) {
            return refuse(400, "two different Content-Length headers");
        }
        request->headers[name] = value;
        at = end + 2;
    }
    if (request->headers.count("transfer-encoding")) return refuse(411, "a body needs a Content-Length");
    size_t length = 0;
    if (request->headers.count("content-length")) {
        const std::string text = request->Header("content-length");
        if (!AllDigits(text)) return refuse(400, "bad Content-Length");
        length = std::stoull(text);
    }
    if (length > options_.maxBodyBytes) return refuse(413, "request body too large");
    if (AsciiLower(request->Header("expect")) == "100-continue" && data.size() - headEnd - 4 < length) {
        if (!WriteAll(fd, "HTTP/1.1 100 Continue\r\n\r\n")) return false;
    }
    while (data.size() - headEnd - 4 < length) {
        if (!readMore()) return false;
    }
    request->body = data.substr(headEnd + 4, length);
    data.erase(0, headEnd + 4 + length);
    return true;
}

void HttpServer::Write(int fd, const HttpReply& reply, bool keepAlive) {
    const std::string body = reply.gzip ? Gzip::Compress(reply.body) : reply.body;
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) +
                       "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " + std::to_string(body.size()) +
                       (reply.gzip ? "\r\nContent-Encoding: gzip" : "") +
                       (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
    WriteAll(fd, head + body);
}

}  // namespace lexora::server

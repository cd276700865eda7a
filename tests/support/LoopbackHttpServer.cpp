#include "support/LoopbackHttpServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/Gzip.h"

namespace lexora::testing {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// Whether the peer is still connected: no hang-up and no end of stream waiting to be read.
bool PeerConnected(int connection) {
    pollfd p{connection, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return true;
    if (p.revents & (POLLHUP | POLLERR)) return false;
    char c;
    return recv(connection, &c, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

bool WriteAll(int connection, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string LoopbackHttpServer::Request::Header(const std::string& lowerCaseName) const {
    auto it = headers.find(lowerCaseName);
    return it == headers.end() ? std::string() : it->second;
}

LoopbackHttpServer::LoopbackHttpServer(std::vector<Reply> replies) : replies_(replies.begin(), replies.end()) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    listen(fd_, 8);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    close(fd_);
}

void LoopbackHttpServer::Add(Reply reply) {
    std::lock_guard lock(mutex_);
    replies_.push_back(std::move(reply));
}

void LoopbackHttpServer::SetHandler(std::function<Reply(const Request&)> handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void LoopbackHttpServer::Release() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackHttpServer::WaitForRequests(size_t count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= count; });
}

int LoopbackHttpServer::Answered() const {
    std::lock_guard lock(mutex_);
    return answered_;
}

void LoopbackHttpServer::Serve() {
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        int connection = accept(fd_, nullptr, nullptr);
        if (connection < 0) continue;
        Handle(connection);
        close(connection);
    }
}

void LoopbackHttpServer::Handle(int connection) {
    // The head, then as many body bytes as Content-Length names.
    std::string data;
    size_t headEnd = std::string::npos;
    auto readMore = [&] {
        pollfd p{connection, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) return false;
        char buf[4096];
        ssize_t n = recv(connection, buf, sizeof buf, 0);
        if (n <= 0) return false;
        data.append(buf, static_cast<size_t>(n));
        return true;
    };
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (!readMore()) return;
    }
    Request request;
    size_t lineEnd = data.find("\r\n");
    request.line = data.substr(0, lineEnd);
    size_t space = request.line.find(' ');
    request.method = request.line.substr(0, space);
    request.target = request.line.substr(space + 1, request.line.rfind(' ') - space - 1);
    for (size_t at = lineEnd + 2; at < headEnd;) {
        size_t end = data.find("\r\n", at);
        std::string header = data.substr(at, end - at);
        size_t colon = header.find(':');
        if (colon != std::string::npos) {
            size_t value = header.find_first_not_of(' ', colon + 1);
            request.headers[Lower(header.substr(0, colon))] = value == std::string::npos ? "" : header.substr(value);
        }
        at = end + 2;
    }
    if (Lower(request.Header("expect")) == "100-continue") WriteAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
    const size_t length = request.headers.count("content-length") ? std::stoul(request.Header("content-length")) : 0;
    while (data.size() - headEnd - 4 < length) {
        if (!readMore()) return;
    }
    request.body = data.substr(headEnd + 4, length);

    Reply reply;
    {
        std::unique_lock lock(mutex_);
        requests_.push_back(request);
        changed_.notify_all();
        if (handler_) {
            reply = handler_(request);
        } else if (replies_.empty()) {
            reply.status = 404;
        } else {
            reply = replies_.front();
            replies_.pop_front();
        }
        // A held or silent reply waits while the client is there; the server's end stops it too.
        while (!stopping_ && (reply.silent || (reply.hold && !released_))) {
            changed_.wait_for(lock, std::chrono::milliseconds(10));
            if (!PeerConnected(connection)) return;
        }
        if (reply.silent) return;
    }
    if (reply.endless) {
        // No length and no end: the client stops it (at most 64 GiB are offered).
        std::string chunk = reply.body.empty() ? std::string(65536, 'x') : reply.body;
        if (!WriteAll(connection, "HTTP/1.1 200 OK\r\nContent-Type: " + reply.contentType + "\r\nConnection: close\r\n\r\n")) return;
        for (size_t sent = 0; sent < (size_t{64} << 30) && !stopping_; sent += chunk.size()) {
            if (!WriteAll(connection, chunk)) break;
        }
        std::lock_guard lock(mutex_);
        ++answered_;
        return;
    }
    std::string body = reply.gzip ? engine::Gzip::Compress(reply.body) : reply.body;
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                       "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " + std::to_string(body.size()) +
                       (reply.gzip ? "\r\nContent-Encoding: gzip" : "") + "\r\nConnection: close\r\n\r\n";
    WriteAll(connection, head + body);
    std::lock_guard lock(mutex_);
    ++answered_;
}

}  // namespace lexora::testing

// A real HTTP/1.1 server on 127.0.0.1 for tests of code that talks to a peer: the local server's HTTP
// layer, serving one connection at a time and closing it after the reply. It answers each request with
// the next canned reply in order (404 with an empty body when none is left) or, once a handler is set,
// with the handler's reply, and records every request it read.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "server/HttpMessage.h"
#include "server/HttpServer.h"

namespace lexora::testing {

class LoopbackHttpServer {
public:
    // line, method, target, headers (names in lower case), body (as sent, not decoded), Header(name).
    struct Request : server::HttpRequest {
        Request() = default;
        explicit Request(const server::HttpRequest& r) : server::HttpRequest(r) {}
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        bool gzip = false;    // the body goes gzip-compressed, with "Content-Encoding: gzip"
        bool hold = false;    // sent only once Release() is called
        bool silent = false;  // never sent: the connection stays open until the client leaves
        bool drop = false;    // never sent: the connection is closed at once
    };
    static Reply From(const server::HttpReply& reply) { return {reply.status, reply.body, reply.contentType, reply.gzip}; }

    explicit LoopbackHttpServer(std::vector<Reply> replies = {});
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Queues another reply (any thread).
    void Add(Reply reply);
    // Answers every later request by the handler (it runs on the server's thread).
    void SetHandler(std::function<Reply(const Request&)> handler);
    // Lets held replies go.
    void Release();
    int Port() const { return http_->Port(); }
    // "http://127.0.0.1:PORT" followed by the path.
    std::string Url(const std::string& path) const { return http_->Url(path); }
    std::vector<Request> Requests() const;
    // Waits (in real time, without running frames) until the server has read this many requests;
    // false after the time limit.
    bool WaitForRequests(size_t count, int timeoutMs = 20000) const;
    // Replies sent so far (counted as each is sent, so a client that has a reply finds it counted).
    int Answered() const;

private:
    server::HttpReply Handle(const server::HttpRequest& received, const server::HttpServer::Peer& peer);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Reply> replies_;
    std::function<Reply(const Request&)> handler_;
    std::vector<Request> requests_;
    int answered_ = 0;
    bool released_ = false;
    bool stopping_ = false;
    std::unique_ptr<server::HttpServer> http_;
};

}  // namespace lexora::testing

// A real HTTP/1.1 server on 127.0.0.1 for tests of code that talks to a peer. It answers requests one
// connection at a time, each with the next canned reply in order (404 with an empty body when none is
// left) or, once a handler is set, with the handler's reply; it closes the connection after the reply
// and records every request it read.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace lexora::testing {

class LoopbackHttpServer {
public:
    struct Request {
        std::string line;  // "POST /dictionary HTTP/1.1"
        std::string method;
        std::string target;  // path and query as sent
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;  // as sent, not decoded
        // The header's value, "" when it was not sent.
        std::string Header(const std::string& lowerCaseName) const;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        bool gzip = false;    // the body goes gzip-compressed, with "Content-Encoding: gzip"
        bool hold = false;    // sent only once Release() is called
        bool silent = false;  // never sent: the connection stays open until the client leaves
        bool endless = false; // a body without a length that never ends: the body repeated until the client leaves
    };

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
    int Port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by the path.
    std::string Url(const std::string& path) const;
    std::vector<Request> Requests() const;
    // Waits (in real time, without running frames) until the server has read this many requests;
    // false after the time limit.
    bool WaitForRequests(size_t count, int timeoutMs = 20000) const;
    // Replies written so far.
    int Answered() const;

private:
    void Serve();
    void Handle(int connection);

    int fd_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Reply> replies_;
    std::function<Reply(const Request&)> handler_;
    std::vector<Request> requests_;
    int answered_ = 0;
    bool released_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace lexora::testing

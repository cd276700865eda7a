// A small HTTP/1.1 server that listens on 127.0.0.1 only. Every connection is served by its own thread
// (at most maxConnections at once; further ones wait in the listen backlog), and each request goes to the
// handler, which runs on that thread. Requests are bounded: a head larger than maxHeadBytes answers 431,
// a body larger than maxBodyBytes 413 (before it is read), a chunked body 411, two Content-Length heads
// that differ 400, a request that does not arrive whole within readTimeoutMs is dropped; an idle
// kept-alive connection closes after idleTimeoutMs. "Expect: 100-continue" is answered once the body's size is known to fit.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include "server/HttpMessage.h"

namespace lexora::server {

class HttpServer {
public:
    struct Options {
        int port = 0;  // 0: a free port chosen by the system
        int maxConnections = 64;
        bool keepAlive = true;  // false: every connection closes after its reply
        size_t maxHeadBytes = 16 * 1024;
        size_t maxBodyBytes = 1024 * 1024;
        int readTimeoutMs = 10000;
        int idleTimeoutMs = 5000;
        // Told after each reply has been written (fixtures count them).
        std::function<void()> written;
    };

    // The connection a request came on, for handlers that wait before they answer.
    class Peer {
    public:
        explicit Peer(int fd) : fd_(fd) {}
        // False once the client has closed its end (pending pipelined bytes count as connected).
        bool Connected() const;

    private:
        int fd_;
    };

    using Handler = std::function<HttpReply(const HttpRequest&, const Peer&)>;

    // Binds and starts listening; throws std::runtime_error when the port cannot be had.
    HttpServer(Options options, Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by the path.
    std::string Url(const std::string& path) const;
    // Stops accepting, wakes every connection and waits for their threads (also done by the destructor).
    void Stop();
    // Closes every open connection and waits for their threads, while the server goes on accepting new
    // ones. For every server of the process: a test forks only while no connection thread runs.
    static void CloseAllConnections();
    // How many servers the process runs (each has its accepting thread).
    static int LiveServers();

private:
    void CloseConnections();
    void Accept();
    void Serve(int fd);
    // The next request of the connection into *request; false when the connection is to close (an
    // error reply, if any, has been written).
    bool ReadRequest(int fd, std::string& buffer, HttpRequest* request, bool first);
    void Write(int fd, const HttpReply& reply, bool keepAlive);

    Options options_;
    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::list<int> open_;  // connections being served
    int serving_ = 0;
    std::list<std::thread> workers_;
    std::thread acceptor_;
};

}  // namespace lexora::server

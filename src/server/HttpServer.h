// A small HTTP/1.1 server that listens on 127.0.0.1 only. One thread holds every open connection and
// reads their requests as bytes arrive (an idle or slow connection costs a socket, no thread); a request
// that has arrived whole goes to the handler on a worker thread (at most maxConnections at once, the
// rest wait their turn), which writes the reply and hands a kept-alive connection back. At most maxOpen
// connections are open at once: a new one beyond that closes the open one that has been quiet longest
// (idle, or sending its request slowest), never one whose request is being answered.
// Requests are bounded: a head larger than maxHeadBytes answers 431, a body larger than maxBodyBytes 413
// (before it is read), a chunked body 411, two Content-Length heads that differ 400, a request that does
// not arrive whole within readTimeoutMs of its first byte is dropped, and so is a new connection that
// sends nothing within readTimeoutMs; an idle kept-alive connection closes after idleTimeoutMs.
// "Expect: 100-continue" is answered once the body's size is known to fit.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "server/HttpMessage.h"

namespace lexora::server {

class HttpServer {
public:
    struct Options {
        int port = 0;  // 0: a free port chosen by the system
        int maxConnections = 64;  // requests handled at once
        int maxOpen = 4096;  // connections open at once (also bounded by the process's file limit)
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
    // Stops accepting, closes every connection and waits for the handlers (also done by the destructor).
    void Stop();
    // How many connections are open (idle, being read or being answered), and how many have been closed
    // to make room for new ones.
    int OpenConnections() const;
    int64_t Evicted() const;
    // Closes every open connection and waits for the worker threads to end, while the server goes on
    // accepting new ones. For every server of the process: a test forks only while no worker runs.
    static void CloseAllConnections();
    // How many servers the process runs (each has its connection thread).
    static int LiveServers();

private:
    using Clock = std::chrono::steady_clock;
    struct Connection {
        int fd = -1;
        std::string address;
        std::string buffer;
        bool continued = false;  // "100 Continue" sent for the request being read
        bool ended = false;  // the client has closed its end
        bool handling = false;  // its request is with a worker
        Clock::time_point deadline, active;
    };
    struct Job {
        Connection* connection;
        HttpRequest request;
    };
    enum class Parsed { More, Request, Close };

    void Run();
    void AcceptAll();
    void ReadFrom(Connection& c);
    // Takes the complete requests of the buffer to a worker; closes the connection on an error.
    void Process(Connection& c);
    // The buffer's next request into *request; Close when the connection is to close (an error reply, if
    // any, has been written).
    Parsed Parse(Connection& c, HttpRequest* request);
    void Dispatch(Connection& c, HttpRequest request);
    void CloseConnection(Connection& c);
    // The connection quiet longest that no worker holds; none when every one is being answered.
    Connection* Quietest();
    void TakeBack();
    void Expire();
    void CloseIdle();
    void Wake();
    void Work();
    void Answer(Job& job);
    // Writes the reply; waiting, the client may take the read time for each pause (the workers), else it
    // is sent only as far as the socket takes it at once (the connection thread). False when it did not all go out.
    bool Write(int fd, const HttpReply& reply, bool keepAlive, bool wait);
    void CloseConnections();

    Options options_;
    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    int poll_ = -1;  // epoll
    int wake_ = -1;  // eventfd
    int maxOpen_ = 0;
    bool listening_ = true;  // the listening socket is watched (not while the file limit is reached)
    std::atomic<bool> stopping_{false};
    // The connection thread's own: every open connection by its socket.
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
    std::atomic<int> open_{0};
    std::atomic<int64_t> evicted_{0};

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;  // requests waiting for a worker
    std::deque<std::pair<Connection*, bool>> returned_;  // connections handed back (kept alive or not)
    int workers_ = 0, idleWorkers_ = 0;
    int64_t closeAsked_ = 0, closeDone_ = 0;  // CloseConnections' rounds
    bool running_ = true;  // the connection thread has not ended
    std::thread thread_;
};

}  // namespace lexora::server

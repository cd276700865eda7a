// An HTTP peer on 127.0.0.1 whose every reply is a body without a length that never ends: after the
// head it sends the same chunk until the client leaves (or 64 GiB were offered). For tests of the
// bounds a client puts on what it takes.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace lexora::testing {

class EndlessHttpServer {
public:
    EndlessHttpServer();
    ~EndlessHttpServer();
    EndlessHttpServer(const EndlessHttpServer&) = delete;
    EndlessHttpServer& operator=(const EndlessHttpServer&) = delete;

    // "http://127.0.0.1:PORT" followed by the path.
    std::string Url(const std::string& path) const;
    // Connections answered so far.
    int Answered() const { return answered_; }

private:
    void Serve();

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

}  // namespace lexora::testing

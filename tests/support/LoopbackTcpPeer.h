// A raw TCP peer on 127.0.0.1 for tests of socket code: accepts one connection at a time, sends the
// bytes a test hands it, and records what it receives. Waits end when the condition holds, or fail
// after a generous deadline so that a fault cannot hang the suite.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace lexora::testing {

class LoopbackTcpPeer {
public:
    LoopbackTcpPeer();
    ~LoopbackTcpPeer();
    LoopbackTcpPeer(const LoopbackTcpPeer&) = delete;
    LoopbackTcpPeer& operator=(const LoopbackTcpPeer&) = delete;

    int Port() const { return port_; }
    // Waits for the client's connection; false when none came.
    bool WaitConnected();
    // Sends the bytes on the accepted connection (in one write).
    void Send(const std::string& bytes);
    // Closes the accepted connection (the client sees the peer close).
    void CloseConnection();
    // Waits until at least n bytes arrived; the bytes received so far.
    std::string WaitReceived(size_t n);

    // A port on which nothing listens (bound, then closed).
    static int ClosedPort();
    // Waits, yielding, until the condition holds; false after the deadline.
    static bool WaitUntil(const std::function<bool()>& condition);

private:
    void Serve();

    int listen_ = -1;
    int connection_ = -1;
    int port_ = 0;
    bool stopping_ = false;
    std::string received_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};

}  // namespace lexora::testing

// A blocking IPv4 TCP stream socket for code that runs its own background thread. Connect waits in
// short polls so that another thread can abort it (Abort); Abort also wakes a blocked Receive.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace platform {

class TcpSocket {
public:
    TcpSocket();
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // The descriptor (-1 when the socket could not be made).
    int Handle() const { return fd_; }
    // Connects to ip:port (dotted IPv4); false with the reason on failure or after Abort.
    bool Connect(const std::string& ip, int port, std::string* error);
    // Bytes received (up to len), 0 when the peer closed, -1 on an error or after Abort.
    long Receive(void* buffer, size_t len, std::string* error);
    // Sends every byte; false with the reason on failure.
    bool SendAll(const void* data, size_t len, std::string* error);
    // Stops a running Connect or Receive from another thread (the socket stays open until destroyed).
    void Abort();

private:
    int fd_ = -1;
    std::atomic<bool> aborted_{false};
};

}  // namespace platform

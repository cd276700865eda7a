/*
 * A thread of its own accepts connections one after another and appends what each sends to a
 * single buffer, while the test's thread sends, closes and waits. The mutex guards the
 * connection's descriptor, the stop flag and that buffer; the condition variable wakes the waits
 * when a connection or bytes arrive.
 */
#include "support/LoopbackTcpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace lexora::testing {

namespace {
constexpr auto kDeadline = std::chrono::seconds(10);

int Listen(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one it chose.
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(fd, 4);
    socklen_t size = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    *port = ntohs(address.sin_port);
    return fd;
}
}  // namespace

LoopbackTcpPeer::LoopbackTcpPeer() {
    listen_ = Listen(&port_);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackTcpPeer::~LoopbackTcpPeer() {
    {
        // The flag goes up before the shutdowns: a connection accepted at that moment is then
        // either closed by Serve itself or already stored for CloseConnection to end. Otherwise
        // join could wait on a recv that nothing ends.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    ::shutdown(listen_, SHUT_RDWR);
    CloseConnection();
    thread_.join();
    ::close(listen_);
}

void LoopbackTcpPeer::Serve() {
    for (;;) {
        const int c = ::accept(listen_, nullptr, nullptr);
        if (c < 0) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                ::close(c);
                return;
            }
            connection_ = c;
        }
        changed_.notify_all();
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(c, buffer, sizeof(buffer), 0);
            // 0 is the client's orderly end and a negative value an error; both lead back to
            // accept. The received bytes stay, so they add up across connections.
            if (n <= 0) break;
            std::lock_guard<std::mutex> lock(mutex_);
            received_.append(buffer, static_cast<size_t>(n));
            changed_.notify_all();
        }
    }
}

bool LoopbackTcpPeer::WaitConnected() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kDeadline, [this] { return connection_ >= 0; });
}

void LoopbackTcpPeer::Send(const std::string& bytes) {
    int c;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        c = connection_;
    }
    // MSG_NOSIGNAL turns a write to a departed client into an error result instead of a SIGPIPE,
    // which would end the test process.
    if (c >= 0) ::send(c, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void LoopbackTcpPeer::CloseConnection() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (connection_ >= 0) {
        ::shutdown(connection_, SHUT_RDWR);
        ::close(connection_);
        connection_ = -1;
    }
}

std::string LoopbackTcpPeer::WaitReceived(size_t n) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The result of the wait is dropped: after the deadline the caller gets fewer than n bytes and
    // has to check the content.
    changed_.wait_for(lock, kDeadline, [&] { return received_.size() >= n; });
    return received_;
}

int LoopbackTcpPeer::ClosedPort() {
    int port = 0;
    const int fd = Listen(&port);
    ::close(fd);
    return port;
}

bool LoopbackTcpPeer::WaitUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace lexora::testing

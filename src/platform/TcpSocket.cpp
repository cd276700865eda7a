/*
 * Opens one IPv4 stream socket, connects it in non-blocking mode, then switches it back to
 * blocking for plain receive and send loops. The atomic aborted_ flag links the threads: Abort
 * sets it and shuts the socket down, while Connect and Receive check it around their waits. It is
 * not cleared again, so both keep failing after an Abort.
 */
#include "platform/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {
std::string ErrnoText(int code) { return std::strerror(code); }
}  // namespace

TcpSocket::TcpSocket() { fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); }

TcpSocket::~TcpSocket() {
    if (fd_ >= 0) ::close(fd_);
}

bool TcpSocket::Connect(const std::string& ip, int port, std::string* error) {
    if (fd_ < 0) {
        *error = "no socket";
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (port < 0 || port > 65535 || ::inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1) {
        *error = "bad address " + ip + ":" + std::to_string(port);
        return false;
    }
    address.sin_port = htons(static_cast<uint16_t>(port));
    const int flags = ::fcntl(fd_, F_GETFL, 0);
    ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    if (rc != 0 && errno != EINPROGRESS) {
        *error = ErrnoText(errno);
        return false;
    }
    while (rc != 0) {
        if (aborted_) {
            *error = "aborted";
            return false;
        }
        pollfd p{fd_, POLLOUT, 0};
        // The 50 ms limit bounds how long an Abort goes unnoticed here; a timeout or EINTR just
        // goes round again.
        const int ready = ::poll(&p, 1, 50);
        if (ready < 0 && errno != EINTR) {
            *error = ErrnoText(errno);
            return false;
        }
        if (ready > 0) {
            // Writable only means the attempt has ended; SO_ERROR tells whether it succeeded or,
            // say, was refused.
            int code = 0;
            socklen_t size = sizeof(code);
            ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &code, &size);
            if (code != 0) {
                *error = ErrnoText(code);
                return false;
            }
            rc = 0;
        }
    }
    ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    if (aborted_) {
        *error = "aborted";
        return false;
    }
    return true;
}

long TcpSocket::Receive(void* buffer, size_t len, std::string* error) {
    for (;;) {
        if (aborted_) {
            *error = "aborted";
            return -1;
        }
        const ssize_t n = ::recv(fd_, buffer, len, 0);
        // After a shutdown recv returns 0, just as when the peer closes; the second look at the
        // flag tells the two apart.
        if (n >= 0) return aborted_ ? -1 : static_cast<long>(n);
        if (errno == EINTR) continue;
        *error = ErrnoText(errno);
        return -1;
    }
}

bool TcpSocket::SendAll(const void* data, size_t len, std::string* error) {
    const char* p = static_cast<const char*>(data);
    while (len > 0) {
        // MSG_NOSIGNAL makes a closed connection an EPIPE error instead of a SIGPIPE, which by
        // default ends the process.
        const ssize_t n = ::send(fd_, p, len, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            *error = ErrnoText(errno);
            return false;
        }
        p += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

void TcpSocket::Abort() {
    // Set before the shutdown, so a recv woken by it already finds the flag.
    aborted_ = true;
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

}  // namespace platform

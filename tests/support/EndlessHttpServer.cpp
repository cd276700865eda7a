/*
 * One thread accepts loopback connections and serves them one after another, from the constructor
 * until the destructor raises the stop flag and joins it.
 */
#include "support/EndlessHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace lexora::testing {

EndlessHttpServer::EndlessHttpServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at 0, so bind picks a free one and getsockname reads it back.
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listen_, 4) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("EndlessHttpServer: no loopback port");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

EndlessHttpServer::~EndlessHttpServer() {
    // The flag goes up first so that the loops in Serve end.
    stopping_ = true;
    ::shutdown(listen_, SHUT_RDWR);
    ::close(listen_);
    // Serve uses the members, so they must outlive the thread.
    thread_.join();
}

std::string EndlessHttpServer::Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

void EndlessHttpServer::Serve() {
    const std::string chunk(64 * 1024, 'x');
    while (!stopping_) {
        pollfd p{listen_, POLLIN, 0};
        // The 50 ms timeout lets the loop look at the flag even when no client comes.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int connection = ::accept(listen_, nullptr, nullptr);
        if (connection < 0) continue;
        // The request's head, then the endless body.
        std::string head;
        char buffer[4096];
        // The head may arrive in pieces; a blank line ends it.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<size_t>(n));
        }
        // With no Content-Length, only closing the connection ends the body.
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL turns a departed client into a failed send instead of a SIGPIPE that would
        // end the process.
        bool open = ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(reply.size());
        for (size_t sent = 0; open && !stopping_ && sent < (size_t{64} << 30); sent += chunk.size()) {
            open = ::send(connection, chunk.data(), chunk.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(chunk.size());
        }
        // Counted after the body stops, so a connection still being fed isn't included yet.
        ++answered_;
        ::close(connection);
    }
}

}  // namespace lexora::testing

// A blocking HTTP client over a raw socket for the server's tests: exact bytes out, the status and body
// back (or the raw reply), so that bounds and malformed requests can be sent as they are.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <string>

namespace lexora::testing {

struct RawReply {
    int status = 0;  // 0: no reply (the connection closed or timed out)
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

class RawConnection {
public:
    explicit RawConnection(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~RawConnection() {
        if (fd_ >= 0) close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    bool Open() const { return fd_ >= 0; }

    bool Send(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    // The next reply on the connection (its body as long as Content-Length says).
    RawReply Read(int timeoutMs = 10000) {
        RawReply reply;
        size_t headEnd;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
            if (!More(timeoutMs)) return reply;
        }
        const std::string head = buffer_.substr(0, headEnd);
        reply.status = std::atoi(head.substr(head.find(' ') + 1, 3).c_str());
        for (size_t at = head.find("\r\n"); at != std::string::npos && at < head.size();) {
            size_t end = head.find("\r\n", at + 2);
            std::string line = head.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                reply.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
            }
            at = end;
        }
        const size_t length = reply.headers.count("content-length") ? std::stoul(reply.headers["content-length"]) : 0;
        while (buffer_.size() - headEnd - 4 < length) {
            if (!More(timeoutMs)) return RawReply{};
        }
        reply.body = buffer_.substr(headEnd + 4, length);
        buffer_.erase(0, headEnd + 4 + length);
        return reply;
    }

    // Whether the server closed the connection (within the time).
    bool Closed(int timeoutMs = 10000) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char c;
        return recv(fd_, &c, 1, MSG_PEEK) <= 0;
    }

private:
    bool More(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char chunk[16384];
        ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }
    int fd_ = -1;
    std::string buffer_;
};

// One request on a new connection.
inline RawReply Http(int port, const std::string& method, const std::string& target, const std::string& body = "",
                     const std::map<std::string, std::string>& headers = {}) {
    RawConnection c(port);
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (auto& [name, value] : headers) request += name + ": " + value + "\r\n";
    if (!body.empty() || method != "GET") request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    if (!c.Open() || !c.Send(request)) return {};
    return c.Read();
}

}  // namespace lexora::testing

// lexora-server on loopback: requests per second for the start-up configuration and for a cloud write (a
// multi-path update under the signed-in user's path, committed to disk before its reply), each over a
// new connection per request (as the game's client makes them) and over one kept-alive connection, from
// one client thread and from four.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "server/HttpServer.h"
#include "server/Service.h"

namespace {

namespace fs = std::filesystem;
using lexora::server::HttpServer;
using lexora::server::Service;

// A client connection that sends a request and reads its reply (Content-Length bodies).
class Connection {
public:
    explicit Connection(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) fd_ = -1;
    }
    ~Connection() {
        if (fd_ >= 0) close(fd_);
    }
    // The reply's status, 0 when there was none.
    int Exchange(const std::string& request) {
        if (fd_ < 0 || send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) return 0;
        size_t headEnd;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
            if (!More()) return 0;
        }
        const size_t at = buffer_.find("Content-Length: ");
        const size_t length = at < headEnd ? std::stoul(buffer_.substr(at + 16)) : 0;
        while (buffer_.size() < headEnd + 4 + length) {
            if (!More()) return 0;
        }
        const int status = std::atoi(buffer_.c_str() + 9);
        buffer_.erase(0, headEnd + 4 + length);
        return status;
    }

private:
    bool More() {
        char chunk[8192];
        ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }
    int fd_ = -1;
    std::string buffer_;
};

std::string Request(const std::string& method, const std::string& target, const std::string& body, const std::string& extra, bool keepAlive) {
    return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + (keepAlive ? "" : "Connection: close\r\n") +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// One server for the whole run, on a database in a temporary folder, with one signed-in user.
struct Local {
    Local() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        lexora::server::ServiceOptions options;
        options.databasePath = (dir / "lexora-server.db").string();
        service = std::make_unique<Service>(options);
        http = std::make_unique<HttpServer>(HttpServer::Options{}, [this](const lexora::server::HttpRequest& r, const HttpServer::Peer&) {
            return service->Answer(r);
        });
        auto minted = nlohmann::json::parse(
            service->Answer({"", "POST", "/fn/common-getToken", {}, "deviceId=bench&installSecret=" + std::string(64, 'b'), "127.0.0.1"}).body);
        auto user = nlohmann::json::parse(service->Answer({"", "POST", "/cloudauth/signInWithCustomToken", {},
                                                           nlohmann::json({{"token", minted["token"]}}).dump(), "127.0.0.1"})
                                              .body);
        uid = user["uid"];
        idToken = user["idToken"];
    }
    ~Local() {
        http.reset();
        service.reset();
        fs::remove_all(dir);
    }
    fs::path dir = fs::temp_directory_path() / "lexora-server-bench";
    std::unique_ptr<Service> service;
    std::unique_ptr<HttpServer> http;
    std::string uid, idToken;
};

Local& Server() {
    static Local local;
    return local;
}

void Loop(benchmark::State& state, bool keepAlive, const std::function<std::string(int64_t)>& make) {
    Local& local = Server();
    std::unique_ptr<Connection> kept;
    int64_t n = state.thread_index() * 1'000'000'000LL;
    for (auto _ : state) {
        if (!kept || !keepAlive) kept = std::make_unique<Connection>(local.http->Port());
        if (kept->Exchange(make(++n)) != 200) {
            state.SkipWithError("a request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StartupConfiguration(benchmark::State& state) {
    const bool keepAlive = state.range(0) == 1;
    const std::string request = Request("POST", "/fn/server-getcommonServerConfig", "os=0&release=1&userId=bench&version=1.0.0",
                                        "Content-Type: application/x-www-form-urlencoded\r\n", keepAlive);
    Loop(state, keepAlive, [&](int64_t) { return request; });
}
BENCHMARK(BM_StartupConfiguration)->ArgName("keep_alive")->Arg(0)->Arg(1)->Threads(1)->Threads(4)->UseRealTime();

void BM_CloudWrite(benchmark::State& state) {
    const bool keepAlive = state.range(0) == 1;
    Local& local = Server();
    const std::string target = "/cloud/Product/Users/" + local.uid + "/Android.json";
    const std::string auth = "Authorization: Bearer " + local.idToken + "\r\nContent-Type: application/json\r\n";
    Loop(state, keepAlive, [&](int64_t n) {
        const std::string body = nlohmann::json({{"UserData/Coin", n}, {"UserData/Date", "2026-12-27 12:00:00"}, {"PreCheck/GlobalVersion", n}}).dump();
        return Request("PATCH", target, body, auth, keepAlive);
    });
}
BENCHMARK(BM_CloudWrite)->ArgName("keep_alive")->Arg(0)->Arg(1)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

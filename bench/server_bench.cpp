// lexora-server on loopback: requests per second for the start-up configuration and for a cloud write (a
// multi-path update under the signed-in user's path, committed to disk before its reply), each over a
// new connection per request (as the game's client makes them) and over one kept-alive connection, from
// one client thread and from four. Then, in the same run: cloud writes per second from 1, 8 and 64
// clients (each its own user, kept-alive), beside plain SQLite on the same disk with one commit per
// written row and with one commit per 64 rows; and a key written under a user holding 150 MB against one
// written under an empty tree.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sqlite3.h>

#include <filesystem>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

struct User {
    std::string uid, idToken;
};

// A server on a database in a temporary folder of its own, with kUsers signed-in users.
struct Local {
    static constexpr int kUsers = 64;
    explicit Local(const std::string& name) : dir(fs::temp_directory_path() / name) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        lexora::server::ServiceOptions options;
        options.databasePath = (dir / "lexora-server.db").string();
        options.limits.maxUserBytes = 1LL << 30;  // room for the large tree
        service = std::make_unique<Service>(options);
        http = std::make_unique<HttpServer>(HttpServer::Options{}, [this](const lexora::server::HttpRequest& r, const HttpServer::Peer&) {
            return service->Answer(r);
        });
        for (int i = 0; i < kUsers; ++i) {
            char secret[65];
            std::snprintf(secret, sizeof secret, "%064x", i + 1);
            auto minted = nlohmann::json::parse(
                service->Answer({"", "POST", "/fn/common-getToken", {}, "deviceId=bench" + std::to_string(i) + "&installSecret=" + secret, "127.0.0.1"})
                    .body);
            auto user = nlohmann::json::parse(service->Answer({"", "POST", "/cloudauth/signInWithCustomToken", {},
                                                               nlohmann::json({{"token", minted["token"]}}).dump(), "127.0.0.1"})
                                                  .body);
            users.push_back({user["uid"], user["idToken"]});
        }
    }
    ~Local() {
        http.reset();
        service.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<Service> service;
    std::unique_ptr<HttpServer> http;
    std::vector<User> users;
};

Local& Server() {
    static Local local("lexora-server-bench");
    return local;
}

void Loop(benchmark::State& state, bool keepAlive, const std::function<std::string(int64_t)>& make, Local& local = Server()) {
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

// A multi-path update of three keys under the user's records.
std::string CloudWrite(const User& user, int64_t n, bool keepAlive) {
    const std::string target = "/cloud/Product/Users/" + user.uid + "/Android.json";
    const std::string auth = "Authorization: Bearer " + user.idToken + "\r\nContent-Type: application/json\r\n";
    const std::string body = nlohmann::json({{"UserData/Coin", n}, {"UserData/Date", "2026-12-27 12:00:00"}, {"PreCheck/GlobalVersion", n}}).dump();
    return Request("PATCH", target, body, auth, keepAlive);
}

void BM_CloudWrite(benchmark::State& state) {
    const bool keepAlive = state.range(0) == 1;
    Local& local = Server();
    const std::string target = "/cloud/Product/Users/" + local.users[0].uid + "/Android.json";
    const std::string auth = "Authorization: Bearer " + local.users[0].idToken + "\r\nContent-Type: application/json\r\n";
    Loop(state, keepAlive, [&](int64_t n) {
        const std::string body = nlohmann::json({{"UserData/Coin", n}, {"UserData/Date", "2026-12-27 12:00:00"}, {"PreCheck/GlobalVersion", n}}).dump();
        return Request("PATCH", target, body, auth, keepAlive);
    });
}
BENCHMARK(BM_CloudWrite)->ArgName("keep_alive")->Arg(0)->Arg(1)->Threads(1)->Threads(4)->UseRealTime();

// Cloud writes from 1, 8 and 64 clients at once, each its own user on a kept-alive connection.
void BM_CloudWritesByClients(benchmark::State& state) {
    Local& local = Server();
    const User& user = local.users[static_cast<size_t>(state.thread_index()) % local.users.size()];
    Loop(state, true, [&](int64_t n) { return CloudWrite(user, n, true); });
}
BENCHMARK(BM_CloudWritesByClients)->Threads(1)->Threads(8)->Threads(64)->UseRealTime()->MinTime(3);

// Plain SQLite on the same disk, as the server opens its file (write-ahead log, full syncs): one row per
// commit, or 64 rows per commit (items are rows).
void SqliteRows(benchmark::State& state, int rowsPerCommit) {
    const fs::path dir = fs::temp_directory_path() / "lexora-server-bench-sqlite";
    fs::remove_all(dir);
    fs::create_directories(dir);
    sqlite3* db = nullptr;
    sqlite3_open((dir / "plain.db").string().c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; "
                     "CREATE TABLE cloud (id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE, value TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO cloud (path, value) VALUES (?1, ?2)", -1, &insert, nullptr);
    int64_t n = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < rowsPerCommit; ++i, ++n) {
            const std::string path = "Product/Users/u/Android/UserData/K" + std::to_string(n % 4096);
            sqlite3_bind_text(insert, 1, path.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, std::to_string(n).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("a commit failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * rowsPerCommit);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    fs::remove_all(dir);
}
void BM_SqliteOneCommitPerWrite(benchmark::State& state) { SqliteRows(state, 1); }
BENCHMARK(BM_SqliteOneCommitPerWrite)->UseRealTime()->MinTime(3);
void BM_SqliteOneCommitPer64Writes(benchmark::State& state) { SqliteRows(state, 64); }
BENCHMARK(BM_SqliteOneCommitPer64Writes)->UseRealTime()->MinTime(3);

// One client writing a key of a user whose records hold tree_mb MB (in 1 MB values beside the key).
void BM_KeyUnderTree(benchmark::State& state) {
    static std::map<int64_t, std::unique_ptr<Local>> servers;
    const int64_t megabytes = state.range(0);
    std::unique_ptr<Local>& local = servers[megabytes];
    if (!local) {
        local = std::make_unique<Local>("lexora-server-bench-tree-" + std::to_string(megabytes));
        const std::string value(1024 * 1024, 'v');
        for (int64_t i = 0; i < megabytes; ++i) local->service->Cloud().Put("Product/Users/" + local->users[0].uid + "/Big/" + std::to_string(i), value);
    }
    Loop(state, true, [&](int64_t n) { return CloudWrite(local->users[0], n, true); }, *local);
}
BENCHMARK(BM_KeyUnderTree)->ArgName("tree_mb")->Arg(0)->Arg(150)->UseRealTime()->MinTime(3);

}  // namespace

// lexora-server on loopback: requests per second for the start-up configuration and for a cloud write (a
// multi-path update under the signed-in user's path, committed to disk before its reply), each over a
// new connection per request (as the game's client makes them) and over one kept-alive connection, from
// one client thread and from four. Then, in the same run: cloud writes per second from 1, 8 and 64
// clients (each its own user, kept-alive), beside plain SQLite on the same disk with one commit per
// written row and with one commit per 64 rows; and a key written under a user holding 150 MB against one
// written under an empty tree.
// And what grows with the players: a board (the page and the caller's place) and a profile upload at
// 1,000 and 100,000 players, a championship score upload and join at 1,000 and 1,000,000 seats, and
// eight clients' cloud writes per second beside one client polling the board of 100,000 players
// (against none).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Smoke.h"
#include "server/HttpServer.h"
#include "server/Leaderboards.h"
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
BENCHMARK(BM_CloudWritesByClients)->Threads(1)->Threads(8)->Threads(64)->UseRealTime()->MinTime(lexora::bench::OwnMinTime(3));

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
BENCHMARK(BM_SqliteOneCommitPerWrite)->UseRealTime()->MinTime(lexora::bench::OwnMinTime(3));
void BM_SqliteOneCommitPer64Writes(benchmark::State& state) { SqliteRows(state, 64); }
BENCHMARK(BM_SqliteOneCommitPer64Writes)->UseRealTime()->MinTime(lexora::bench::OwnMinTime(3));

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
BENCHMARK(BM_KeyUnderTree)->ArgName("tree_mb")->Arg(0)->Arg(150)->UseRealTime()->MinTime(lexora::bench::OwnMinTime(3));

// --- What grows with the players ------------------------------------------------------------------

nlohmann::json Api(Service& service, const std::string& endpoint, const nlohmann::json& body) {
    return nlohmann::json::parse(service.Answer({"", "POST", "/api/" + endpoint, {}, body.dump(), "127.0.0.1"}).body, nullptr, false);
}

// A server whose tables hold `players` leaderboard profiles (levels over 1..20,000, one in ten with a
// master level, 50 regions) and `seats` seats in rooms of the running championship, written as the server
// keeps them; and one signed-in player of its own ("bench-player", in a room of that championship).
struct Crowd {
    Crowd(int64_t players, int64_t seats) : local("lexora-server-bench-crowd-" + std::to_string(players) + "-" + std::to_string(seats)) {
        Service& service = *local.service;
        service.Game().SetChampionships(nlohmann::json::array());  // the rolling weekly championships
        const nlohmann::json list = Api(service, "getChamConfigList", nlohmann::json::object())["championshipList"];
        const int64_t now = Service::SystemMs();
        for (const auto& row : list) {
            if (row.value("startTime", int64_t{0}) <= now && now < row.value("endTime", int64_t{0})) chamId = row.value("chamId", 0);
        }
        lexora::server::Database& db = service.Data();
        std::mt19937 random(7);
        // In transactions of 10,000 rows, so that the log is folded back as it goes.
        constexpr int64_t kBatch = 10000;
        for (int64_t batch = 0; batch < players; batch += kBatch) db.Transaction([&] {
            for (int64_t i = batch; i < std::min(players, batch + kBatch); ++i) {
                const int level = 1 + static_cast<int>(random() % 20000), master = random() % 10 == 0 ? static_cast<int>(random() % 500) : 0;
                const std::string uuid = "player" + std::to_string(i), region = "R" + std::to_string(random() % 50);
                const nlohmann::json profile = {{"0", uuid}, {"4", std::to_string(level)}, {"5", std::to_string(level / 10)},
                                                {"9", std::to_string(master)}, {"7", region}};
                db.Prepare("INSERT INTO rank_profiles (uuid, profile, level_key, medal_key, region, social) VALUES (?1, ?2, ?3, ?4, ?5, '')")
                    .Bind(1, uuid)
                    .Bind(2, profile.dump())
                    .Bind(3, lexora::server::Leaderboards::RankKey(level, master))
                    .Bind(4, lexora::server::Leaderboards::RankKey(level / 10, master))
                    .Bind(5, region)
                    .Run();
            }
        });
        for (int64_t batch = 0; batch < seats; batch += kBatch) db.Transaction([&] {
            for (int64_t i = batch; i < std::min(seats, batch + kBatch); ++i) {
                db.Prepare("INSERT INTO champ_members (cham_id, uuid, room_id, score, claimed, joined) VALUES (?1, ?2, ?3, ?4, 0, ?5)")
                    .Bind(1, chamId)
                    .Bind(2, "seat" + std::to_string(i))
                    .Bind(3, chamId * 1000 + i / 50 + 1)
                    .Bind(4, static_cast<int64_t>(random() % 1000))
                    .Bind(5, now)
                    .Run();
            }
        });
        session = Api(service, "login", {{"uuid", "bench-player"}, {"installSecret", std::string(64, 'b')}}).value("sessionToken", "");
        Api(service, "uploadDataByType", {{"uuid", "bench-player"}, {"sessionToken", session}, {"typeValue", {{"0", "Bench"}, {"4", "10000"}}}});
        roomId = Api(service, "enterGroup", {{"uuid", "bench-player"}, {"sessionToken", session}, {"score", 0}}).value("roomId", 0);
    }
    Local local;
    int chamId = 0, roomId = 0;
    std::string session;
};

Crowd& CrowdOf(int64_t players, int64_t seats) {
    static std::map<std::pair<int64_t, int64_t>, std::unique_ptr<Crowd>> crowds;
    auto& crowd = crowds[{players, seats}];
    if (!crowd) crowd = std::make_unique<Crowd>(players, seats);
    return *crowd;
}

// The global board asked by a player somewhere in it: its first 100 rows and the caller's place.
void BM_GlobalBoard(benchmark::State& state) {
    Crowd& crowd = CrowdOf(state.range(0), 0);
    std::mt19937 random(11);
    for (auto _ : state) {
        const std::string caller = "player" + std::to_string(random() % static_cast<uint32_t>(state.range(0)));
        const nlohmann::json board = Api(*crowd.local.service, "getLevelAndMasterLevel", {{"uuid", caller}, {"region", "-1"}});
        if (board.value("resultCode", 1) != 0) {
            state.SkipWithError("the board failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GlobalBoard)->ArgName("players")->Arg(1000)->Arg(100000)->UseRealTime();

// A region's board (one of 50) asked by a player in it.
void BM_RegionBoard(benchmark::State& state) {
    Crowd& crowd = CrowdOf(state.range(0), 0);
    for (auto _ : state) {
        const nlohmann::json board = Api(*crowd.local.service, "getMedalPersonalMedal", {{"uuid", "player1"}, {"region", "R7"}});
        benchmark::DoNotOptimize(board);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RegionBoard)->ArgName("players")->Arg(1000)->Arg(100000)->UseRealTime();

// A profile upload that moves the player on its boards (committed to disk before its reply).
void BM_ProfileUpload(benchmark::State& state) {
    Crowd& crowd = CrowdOf(state.range(0), 0);
    int level = 10000;
    for (auto _ : state) {
        const nlohmann::json reply = Api(*crowd.local.service, "uploadDataByType",
                                         {{"uuid", "bench-player"}, {"sessionToken", crowd.session}, {"typeValue", {{"0", "Bench"}, {"4", std::to_string(++level)}}}});
        if (reply.value("resultCode", 1) != 0) {
            state.SkipWithError("the upload failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProfileUpload)->ArgName("players")->Arg(1000)->Arg(100000)->UseRealTime();

// A championship score upload by a seated player (its room's rank in the reply).
void BM_ChampionshipUpload(benchmark::State& state) {
    Crowd& crowd = CrowdOf(0, state.range(0));
    int64_t score = 0;
    for (auto _ : state) {
        const nlohmann::json reply = Api(*crowd.local.service, "uploadScore",
                                         {{"uuid", "bench-player"}, {"sessionToken", crowd.session}, {"roomId", crowd.roomId}, {"score", ++score % 100000}});
        if (reply.value("resultCode", 1) != 0) {
            state.SkipWithError("the upload failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChampionshipUpload)->ArgName("seats")->Arg(1000)->Arg(1000000)->UseRealTime();

// A new player's seat in the championship (each iteration a player of its own, signed in untimed).
void BM_ChampionshipJoin(benchmark::State& state) {
    Crowd& crowd = CrowdOf(0, state.range(0));
    Service& service = *crowd.local.service;
    static int64_t joined = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string uuid = "joiner" + std::to_string(++joined);
        const std::string session = Api(service, "login", {{"uuid", uuid}, {"installSecret", std::string(64, 'd')}}).value("sessionToken", "");
        state.ResumeTiming();
        const nlohmann::json reply = Api(service, "enterGroup", {{"uuid", uuid}, {"sessionToken", session}, {"score", 0}});
        if (reply.value("resultCode", 1) != 0) {
            state.SkipWithError("the join failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChampionshipJoin)->ArgName("seats")->Arg(1000)->Arg(1000000)->UseRealTime()->Iterations(2000);

// Eight clients writing to the cloud (kept-alive) for 3 s, beside one client asking the global board of
// 100,000 players as fast as it is answered (poller 1) or without it (poller 0): writes per second, and
// the poller's boards per second.
void BM_WritersBesideABoardPoller(benchmark::State& state) {
    Crowd& crowd = CrowdOf(100000, 0);
    const bool polling = state.range(0) == 1;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::atomic<int64_t> writes{0}, boards{0};
        std::vector<std::thread> clients;
        for (int i = 0; i < 8; ++i) {
            clients.emplace_back([&, i] {
                Connection c(crowd.local.http->Port());
                int64_t n = i * 1'000'000'000LL;
                while (!done) {
                    if (c.Exchange(CloudWrite(crowd.local.users[static_cast<size_t>(i)], ++n, true)) != 200) return;
                    ++writes;
                }
            });
        }
        if (polling) {
            clients.emplace_back([&] {
                Connection c(crowd.local.http->Port());
                const std::string body = nlohmann::json({{"uuid", "player5"}, {"region", "-1"}}).dump();
                while (!done) {
                    if (c.Exchange(Request("POST", "/api/getLevelAndMasterLevel", body, "Content-Type: application/json\r\n", true)) != 200) return;
                    ++boards;
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));
        done = true;
        for (std::thread& t : clients) t.join();
        state.counters["writes_per_s"] = static_cast<double>(writes) / 3.0;
        state.counters["boards_per_s"] = static_cast<double>(boards) / 3.0;
    }
}
BENCHMARK(BM_WritersBesideABoardPoller)->ArgName("poller")->Arg(0)->Arg(1)->Iterations(1)->UseRealTime();

}  // namespace

// The local server on loopback against requests from players who prove less than they claim or ask
// for more than the server gives: a login proves its installation and only its session changes the
// player's state; deep values, huge writes and oversized records are refused while the server serves on;
// scores stay within what the championship gives; tokens expire and rotate; a deleted account leaves
// nothing behind; concurrent writes are each answered once committed; a flood of idle connections and a
// write holding the database leave other requests answered.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "RawHttp.h"
#include "server/HttpServer.h"
#include "server/Service.h"
#include "support/EngineFixture.h"

namespace lexora::testing::untrusted_requests_test {
namespace {

using nlohmann::json;

// Two well-formed installation secrets of 64 characters each; a test uses the second one to act as
// somebody else's installation.
const std::string kMine(64, '1'), kTheirs(64, '2');
// The service's clock starts here, in milliseconds, and moves only when a test adds to it, so
// expiry can be tested to the millisecond without waiting.
constexpr int64_t kStart = 1'800'000'000'000;
constexpr int64_t kHour = 3'600'000;

// Runs a real Service behind a real HttpServer within the test process, over a database file in a
// temporary folder. Each test calls Start itself, because some need their own limits and one
// starts a second time over the same file.
class UntrustedRequestsTest : public ::testing::Test {
protected:
    void Start(server::CloudLimits limits = {}) {
        // The HTTP server goes first because its handler calls the service. Both are gone before
        // the new service opens the database, so a second Start sees only what reached the file.
        http.reset();
        service.reset();
        server::ServiceOptions options;
        options.databasePath = (dir.Path() / "server.db").string();
        options.clock = [this] { return now.load(); };
        options.limits = limits;
        // Kept so that tests can move the clock by exactly the token life in force.
        limits_ = limits;
        service = std::make_unique<server::Service>(options);
        http = std::make_unique<server::HttpServer>(server::HttpServer::Options{}, [this](const server::HttpRequest& r, const server::HttpServer::Peer&) {
            return service->Answer(r);
        });
    }
    // An empty bearer sends no Authorization header at all. Cloud requests carry their id token
    // here, while the game's endpoints take their session inside the body.
    RawReply Send(const std::string& method, const std::string& target, const std::string& body, const std::string& bearer = "") {
        std::map<std::string, std::string> headers;
        if (!bearer.empty()) headers["Authorization"] = "Bearer " + bearer;
        return Http(http->Port(), method, target, body, headers);
    }
    RawReply Api(const std::string& endpoint, const json& body) { return Send("POST", "/api/" + endpoint, body.dump()); }
    // A reply that is not JSON becomes a discarded value instead of an exception. Callers that
    // expect such a reply check is_object before they index it.
    static json Body(const RawReply& reply) { return json::parse(reply.body, nullptr, false); }
    // The session of a proven login; "" when it is refused.
    std::string Login(const std::string& uuid, const std::string& secret) {
        json reply = Body(Api("login", {{"uuid", uuid}, {"installSecret", secret}}));
        return reply.is_object() && reply.contains("sessionToken") ? reply["sessionToken"].get<std::string>() : "";
    }
    // The cloud user and id token of the installation's sign-in.
    std::pair<std::string, std::string> CloudSignIn(const std::string& device, const std::string& secret) {
        json minted = Body(Send("POST", "/fn/common-getToken", "deviceId=" + device + "&installSecret=" + secret));
        if (!minted.is_object() || minted["code"] != 0) return {};
        json user = Body(Send("POST", "/cloudauth/signInWithCustomToken", json({{"token", minted["token"]}}).dump()));
        return user.is_object() ? std::pair<std::string, std::string>{user["uid"], user["idToken"]} : std::pair<std::string, std::string>{};
    }
    // The suffix comes last, after the path below the user: "/Android/UserData" for user u1 gives
    // /cloud/Product/Users/u1/Android/UserData.json. With nothing below, the path names the user's
    // whole tree.
    static std::string UserPath(const std::string& uid, const std::string& below = "") {
        return "/cloud/Product/Users/" + uid + below + ".json";
    }

    // Members are destroyed in reverse order, so the HTTP server ends before the service it calls,
    // and the folder goes after both. Keep this order when adding members.
    TempDir dir;
    // Atomic, because the test moves the time while the service may read it on another thread.
    std::atomic<int64_t> now{kStart};
    server::CloudLimits limits_;
    std::unique_ptr<server::Service> service;
    std::unique_ptr<server::HttpServer> http;
};

TEST_F(UntrustedRequestsTest, ALoginProvesItsInstallationAndOnlyItsSessionChangesThePlayersState) {
    Start();
    const std::string session = Login("dev1", kMine);
    ASSERT_EQ(session.size(), 64u);
    struct Refused {
        const char* name;
        json body;
    };
    // The login above bound dev1 to the first secret, so the second one is refused here although
    // it is well formed. The reply body is searched as well, so a refusal cannot carry a session
    // along.
    for (const Refused& r : {Refused{"no proof", {{"uuid", "dev1"}, {"name", "Mallory"}}},
                             Refused{"another installation", {{"uuid", "dev1"}, {"installSecret", kTheirs}, {"name", "Mallory"}}},
                             Refused{"a malformed secret", {{"uuid", "dev1"}, {"installSecret", "abc"}, {"name", "Mallory"}}}}) {
        RawReply reply = Api("login", r.body);
        EXPECT_EQ(reply.status, 401) << r.name;
        EXPECT_EQ(reply.body.find("sessionToken"), std::string::npos) << r.name;
    }
    const std::string other = Login("dev2", kTheirs);
    ASSERT_FALSE(other.empty()) << "another device binds its own installation";

    // The role info: only with the player's own session.
    EXPECT_EQ(Api("updateRoleinfo", {{"uuid", "dev1"}, {"name", "Mallory"}}).status, 401);
    // This session is valid, but it belongs to dev2: a live session is not enough, it has to be
    // the named player's.
    EXPECT_EQ(Api("updateRoleinfo", {{"uuid", "dev1"}, {"name", "Mallory"}, {"sessionToken", other}}).status, 401);
    EXPECT_EQ(Body(Api("updateRoleinfo", {{"uuid", "dev1"}, {"name", "Ann"}, {"sessionToken", session}}))["resultCode"], 0);

    // A compensation claim: only with the device's session; a refused claim leaves the grant waiting.
    const auto grant = service->Compensation().Add("dev1", {{"porpID", "10010"}, {"count", "5"}});
    ASSERT_TRUE(grant);
    const std::string claim = "deviceId=dev1&grantId=" + std::to_string(*grant);
    EXPECT_EQ(Send("POST", "/fn/common-compensation-claimed", claim).status, 401);
    EXPECT_EQ(Send("POST", "/fn/common-compensation-claimed", claim + "&sessionToken=" + other).status, 401);
    EXPECT_EQ(Body(Send("POST", "/fn/common-compensation", "deviceId=dev1"))["grantId"], std::to_string(*grant));
    EXPECT_EQ(Body(Send("POST", "/fn/common-compensation-claimed", claim + "&sessionToken=" + session))["code"], 0);
    EXPECT_EQ(Body(Send("POST", "/fn/common-compensation", "deviceId=dev1"))["code"], 1);
    // The number is 2 to the power of 64, one more than an unsigned 64-bit integer holds. It must
    // be answered like an unknown grant, neither wrapped round to another id nor treated as a
    // server error.
    const std::string tooLong = "deviceId=dev1&grantId=18446744073709551616&sessionToken=" + session;
    RawReply beyond = Send("POST", "/fn/common-compensation-claimed", tooLong);
    EXPECT_EQ(beyond.status, 200) << "a grant id beyond 64 bits names no grant";
    EXPECT_EQ(Body(beyond)["code"], 1);

    // A new login ends the older session; a session ends with its life.
    const std::string again = Login("dev1", kMine);
    ASSERT_FALSE(again.empty());
    const json effect = {{"uuid", "dev1"}, {"id", 600001}, {"end", -1}};
    json withOld = effect, withNew = effect;
    withOld["sessionToken"] = session;
    withNew["sessionToken"] = again;
    EXPECT_EQ(Api("updateEffect", withOld).status, 401);
    EXPECT_EQ(Body(Api("updateEffect", withNew))["resultCode"], 0);
    // The clock has stood still since the login, so this lands exactly on the end of the session's
    // life, and at that moment it is already refused.
    now += limits_.tokenLifeMs;
    EXPECT_EQ(Api("updateEffect", withNew).status, 401);
}

TEST_F(UntrustedRequestsTest, DeepValuesAreRefusedBeforeAnyWalkAndTheServerServesOn) {
    Start();
    auto [uid, token] = CloudSignIn("dev1", kMine);
    ASSERT_FALSE(uid.empty());
    const int deep = 100000;
    // The deep values are put together as text. Building them as json and dumping them would
    // recurse 100,000 levels in the test itself.
    const std::string array = std::string(deep, '[') + std::string(deep, ']');
    std::string object;
    for (int i = 0; i < deep; ++i) object += "{\"a\":";
    object += "1" + std::string(deep, '}');
    struct Case {
        const char* name;
        std::string method, target, body;
    };
    // The cases enter by different doors: cloud writes as a whole value and as one child of an
    // update, two game endpoints and the sign-in. The server shares the test's process, so a stack
    // overflow in any of them would end the whole test program.
    const Case cases[] = {
        {"an array into the cloud", "PUT", UserPath(uid, "/Deep"), array},
        {"an object into the cloud", "PUT", UserPath(uid, "/Deep"), object},
        {"an update's child", "PATCH", UserPath(uid), "{\"Deep\":" + array + "}"},
        {"a login", "POST", "/api/login", "{\"uuid\":\"dev1\",\"name\":" + array + "}"},
        {"a championship request", "POST", "/api/uploadScore", "{\"uuid\":\"dev1\",\"score\":" + object + "}"},
        {"a sign-in", "POST", "/cloudauth/signInWithCustomToken", "{\"token\":" + array + "}"},
    };
    for (const Case& c : cases) EXPECT_EQ(Send(c.method, c.target, c.body, token).status, 400) << c.name;
    // A value well within the depth is kept as it is.
    const std::string nested = std::string(40, '[') + "1" + std::string(40, ']');
    ASSERT_EQ(Send("PUT", UserPath(uid, "/Nested"), nested, token).status, 200);
    RawReply read = Send("GET", UserPath(uid, "/Nested"), "", token);
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body, nested);
    // The refused writes went to this path, and null is how the cloud answers for a path that
    // holds nothing.
    EXPECT_EQ(Send("GET", UserPath(uid, "/Deep"), "", token).body, "null");
}

TEST_F(UntrustedRequestsTest, WritesAreBoundedInKeysAndBytesAndTheLogIsFoldedBack) {
    server::CloudLimits limits;
    limits.maxWriteKeys = 100;
    limits.maxUserBytes = 300'000;
    Start(limits);
    auto [uid, token] = CloudSignIn("dev1", kMine);
    ASSERT_FALSE(uid.empty());
    json many = json::object();
    // The loop includes 100, so it makes k0 to k100, 101 keys against a limit of 100. Taking k100
    // out leaves exactly 100, which is accepted: the limit itself is still allowed.
    for (int i = 0; i <= 100; ++i) many["Keys/k" + std::to_string(i)] = i;
    EXPECT_EQ(Send("PATCH", UserPath(uid), many.dump(), token).status, 413) << "101 keys";
    EXPECT_EQ(Send("GET", UserPath(uid, "/Keys"), "", token).body, "null") << "refused whole";
    many.erase("Keys/k100");
    EXPECT_EQ(Send("PATCH", UserPath(uid), many.dump(), token).status, 200);

    // With its quotes each value is 100,002 bytes. A and B come to about 200,000 and fit in
    // 300,000; C would bring the values alone to 300,006 and is refused. Once B is removed by
    // writing null, the same C fits.
    const std::string big = json(std::string(100'000, 'x')).dump();
    EXPECT_EQ(Send("PUT", UserPath(uid, "/A"), big, token).status, 200);
    EXPECT_EQ(Send("PUT", UserPath(uid, "/B"), big, token).status, 200);
    EXPECT_EQ(Send("PUT", UserPath(uid, "/C"), big, token).status, 413) << "past the user's bytes";
    EXPECT_EQ(Send("GET", UserPath(uid, "/C"), "", token).body, "null");
    EXPECT_EQ(Send("PUT", UserPath(uid, "/B"), "null", token).status, 200) << "a write that frees bytes";
    EXPECT_EQ(Send("PUT", UserPath(uid, "/C"), big, token).status, 200);
    auto [otherUid, otherToken] = CloudSignIn("dev2", kTheirs);
    EXPECT_EQ(Send("PUT", UserPath(otherUid, "/A"), big, otherToken).status, 200) << "each user has bytes of its own";

    // Rewrites of the same record, 8 MB in all: the log is folded back and cut, not kept growing.
    for (int i = 0; i < 80; ++i) ASSERT_EQ(Send("PUT", UserPath(uid, "/A"), big, token).status, 200) << i;
    const auto log = std::filesystem::file_size(dir.Path() / "server.db-wal");
    EXPECT_LE(log, static_cast<uintmax_t>(server::Database::kLogSizeLimit + 1024 * 1024));
}

TEST_F(UntrustedRequestsTest, ScoresStayWithinWhatTheChampionshipGives) {
    Start();
    // One day and an hour: at most 90000 points.
    service->Game().SetChampionships(json::array({{{"chamId", 7}, {"chamFly", 0}, {"startTime", kStart - kHour}, {"endTime", kStart + 24 * kHour},
                                                   {"award", "10010_10"}, {"winPointReward", "10"}}}));
    const std::string session = Login("dev1", kMine);
    // The body is taken by value, so the player's id and session are added to a copy and each call
    // lists only its own fields.
    auto ask = [&](const std::string& endpoint, json body) {
        body["uuid"] = "dev1";
        body["sessionToken"] = session;
        return Body(Api(endpoint, body));
    };
    // The bound holds on entering as well as on uploading. A refused entry does not stand in the
    // way of the valid one that follows.
    EXPECT_EQ(ask("enterGroup", {{"score", INT64_MAX}})["resultCode"], 1);
    json entered = ask("enterGroup", {{"score", 5}});
    ASSERT_EQ(entered["resultCode"], 0);
    const int room = entered["roomId"];
    EXPECT_EQ(ask("uploadScore", {{"roomId", room}, {"score", INT64_MAX}})["resultCode"], 1);
    EXPECT_EQ(ask("uploadScore", {{"roomId", room}, {"score", 90001}})["resultCode"], 1);
    EXPECT_EQ(ask("uploadScore", {{"roomId", room}, {"score", 90000}})["resultCode"], 0);
    json ranks = ask("getRankList", {{"chamId", 7}, {"roomId", room}});
    EXPECT_EQ(ranks["rankList"][0]["uuid"], "dev1");
    EXPECT_EQ(ranks["rankList"][0]["score"], 90000);
}

TEST_F(UntrustedRequestsTest, IdTokensExpireAndASignInReplacesTheLastOne) {
    Start();
    auto [uid, first] = CloudSignIn("dev1", kMine);
    auto [same, second] = CloudSignIn("dev1", kMine);
    ASSERT_EQ(same, uid);
    EXPECT_EQ(Send("GET", UserPath(uid), "", first).status, 401) << "replaced";
    EXPECT_EQ(Send("GET", UserPath(uid), "", second).status, 200);
    // One millisecond before the end the token still works, and at the end it does not. The
    // successful read in between does not lengthen its life.
    now += limits_.tokenLifeMs - 1;
    EXPECT_EQ(Send("GET", UserPath(uid), "", second).status, 200);
    now += 1;
    EXPECT_EQ(Send("GET", UserPath(uid), "", second).status, 401) << "expired";
}

TEST_F(UntrustedRequestsTest, ADeletedAccountLeavesNoRecordsSeatsOrEffects) {
    Start();
    service->Game().SetChampionships(json::array({{{"chamId", 7}, {"chamFly", 0}, {"startTime", kStart - kHour}, {"endTime", kStart + kHour},
                                                   {"award", "10010_10"}, {"winPointReward", "10"}}}));
    auto [uid, token] = CloudSignIn("dev1", kMine);
    // The account is given something of each kind before it is deleted: a cloud record, a
    // championship seat and an effect. Each of them is looked for afterwards.
    ASSERT_EQ(Send("PUT", UserPath(uid, "/Android/UserData"), R"({"Coin":500})", token).status, 200);
    const std::string session = Login("dev1", kMine);
    ASSERT_EQ(Body(Api("enterGroup", {{"uuid", "dev1"}, {"sessionToken", session}, {"score", 3}}))["resultCode"], 0);
    ASSERT_EQ(Body(Api("updateEffect", {{"uuid", "dev1"}, {"sessionToken", session}, {"id", 600001}, {"end", -1}}))["resultCode"], 0);
    Login("dev2", kTheirs);

    ASSERT_EQ(Send("POST", "/cloudauth/deleteAccount", json({{"idToken", token}}).dump()).status, 200);
    EXPECT_TRUE(service->Cloud().Get("Product/Users/" + uid).is_null());
    EXPECT_EQ(Body(Api("getEffect", {{"uuid", "dev2"}, {"ids", {"dev1"}}}))["effects"], json::array());
    // In the first test this kind of login, with a secret other than the bound one, was refused.
    // Here it must succeed, which shows that the deletion also removed the device's binding.
    json login = Body(Api("login", {{"uuid", "dev1"}, {"installSecret", kTheirs}}));
    EXPECT_TRUE(login.contains("sessionToken")) << "the device is free for its next installation";
    EXPECT_FALSE(login.contains("champUserInfo")) << "its seat went";
    auto [next, nextToken] = CloudSignIn("dev1", kMine);
    ASSERT_FALSE(next.empty());
    EXPECT_NE(next, uid) << "the same installation signs in as a new user";
    EXPECT_EQ(Send("GET", UserPath(next), "", nextToken).body, "null");
}

TEST_F(UntrustedRequestsTest, TwoDifferentLengthsAreRefused) {
    Start();
    struct Case {
        const char* name;
        std::string lengths;
        int status;
    };
    for (const Case& c : {Case{"one", "Content-Length: 2\r\n", 200}, Case{"the same twice", "Content-Length: 2\r\nContent-Length: 2\r\n", 200},
                          Case{"two that differ", "Content-Length: 2\r\nContent-Length: 7\r\n", 400}}) {
        // A raw connection sends the header lines exactly as written, repeated ones included.
        // Seven bytes follow the headers, enough for either length, so the 400 comes from the
        // disagreement and not from a body cut short.
        RawConnection connection(http->Port());
        ASSERT_TRUE(connection.Send("POST /api/serverTime HTTP/1.1\r\nHost: 127.0.0.1\r\n" + c.lengths + "Connection: close\r\n\r\n{}xxxxx"));
        EXPECT_EQ(connection.Read().status, c.status) << c.name;
    }
}

TEST_F(UntrustedRequestsTest, ConcurrentWritesAreEachAnsweredOnceCommitted) {
    server::CloudLimits limits;
    limits.maxUserBytes = 20'000;
    Start(limits);
    constexpr int kWriters = 12, kWrites = 10;
    std::vector<std::pair<std::string, std::string>> users;
    for (int w = 0; w < kWriters; ++w) {
        // The last hex digit makes each secret of 64 characters unique, which works for up to 16
        // writers.
        std::string secret = std::string(62, 'b') + "0" + std::string(1, "0123456789abcdef"[w]);
        users.push_back(CloudSignIn("dev" + std::to_string(w), secret));
        ASSERT_FALSE(users.back().first.empty());
    }
    // The last writer's records outgrow their bound half-way: its refused writes undo only themselves.
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            const auto& [uid, token] = users[w];
            // The last writer adds 3,000 bytes per write against a bound of 20,000: six writes
            // hold 18,000, and a seventh would hold 21,000. Its writes 0 to 5 therefore expect
            // 200, and 6 to 9 expect 413.
            const std::string pad(w == kWriters - 1 ? 3'000 : 10, 'p');
            for (int i = 0; i < kWrites; ++i) {
                // Both keys travel in one PATCH, so a refusal for the padding must drop the small
                // N record too. That is why counting N afterwards shows which writes were
                // committed.
                const json body = {{"N/" + std::to_string(i), i}, {"Pad/" + std::to_string(i), pad}};
                const int status = Send("PATCH", UserPath(uid), body.dump(), token).status;
                if (status != (w == kWriters - 1 && i >= 6 ? 413 : 200)) ++failures;
            }
        });
    }
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(failures, 0);
    // On disk: a new server over the file has every acknowledged write and none of the refused ones.
    Start(limits);
    for (int w = 0; w < kWriters; ++w) {
        const json records = service->Cloud().Get("Product/Users/" + users[w].first + "/N");
        const size_t kept = w == kWriters - 1 ? 6 : kWrites;
        EXPECT_EQ(records.size(), kept) << "writer " << w;
    }
}

// One local client holding 200 idle connections open, more than the handlers and than the old listen
// backlog, made every other request wait until its connections were dropped for their time: now a
// login, an upload and a board are answered while the flood stays.
TEST_F(UntrustedRequestsTest, AnIdleFloodFromOneClientLeavesEveryOtherRequestAnswered) {
    Start();
    server::HttpServer::Options patient;
    patient.readTimeoutMs = 600'000;  // nothing of the flood is dropped for its time while the test runs
    patient.idleTimeoutMs = 600'000;
    // Only the HTTP server is replaced; the service and its database stay. These timeouts run in
    // real time and are not moved by the test's clock.
    http = std::make_unique<server::HttpServer>(patient, [this](const server::HttpRequest& r, const server::HttpServer::Peer&) {
        return service->Answer(r);
    });
    std::vector<std::unique_ptr<RawConnection>> flood;
    for (int i = 0; i < 200; ++i) {
        flood.push_back(std::make_unique<RawConnection>(http->Port()));
        ASSERT_TRUE(flood.back()->Open());
    }
    // A connection can be open on the client's side before the server has accepted it, so the test
    // waits for the server's own count. The time limit turns a server that never gets there into a
    // failed assertion instead of a hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (http->OpenConnections() < 200 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    ASSERT_EQ(http->OpenConnections(), 200);

    const std::string session = Login("dev1", kMine);
    ASSERT_FALSE(session.empty());
    EXPECT_EQ(Body(Api("uploadDataByType", {{"uuid", "dev1"}, {"typeValue", {{"0", "Ann"}, {"4", "40010"}}}, {"sessionToken", session}}))["resultCode"], 0);
    const json board = Body(Api("getLevelAndMasterLevel", {{"uuid", "dev2"}, {"region", "-1"}}));
    ASSERT_TRUE(board.is_object());
    ASSERT_EQ(board["list"].size(), 1u);
    EXPECT_EQ(board["list"][0]["name"], "Ann");
}

// A board read took the one database lock, so reads at many players held every writer back; reads now
// run beside a write: a board is answered while a write holds the database, from the last commit.
TEST_F(UntrustedRequestsTest, ABoardIsAnsweredWhileAWriteHoldsTheDatabase) {
    Start();
    const std::string session = Login("dev1", kMine);
    ASSERT_EQ(Body(Api("uploadDataByType", {{"uuid", "dev1"}, {"typeValue", {{"0", "Ann"}, {"4", "40010"}}}, {"sessionToken", session}}))["resultCode"], 0);
    // The three flags order the threads: the writer reports that it holds the transaction, the
    // test reports that its read was answered, and the writer reports that it is about to let go.
    std::atomic<bool> holding{false}, answered{false}, released{false};
    std::thread writer([&] {
        server::Database& db = service->Data();
        db.Transaction([&] {
            db.Prepare("UPDATE rank_profiles SET level_key = level_key + 1 WHERE uuid = ?1").Bind(1, "dev1").Run();
            holding = true;
            // If the read had to wait for this write, each would wait for the other. After 30
            // seconds the writer gives up and sets released, so the test fails with its message
            // instead of hanging.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!answered && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
            released = true;
        });
    });
    while (!holding) std::this_thread::yield();
    const json board = Body(Api("getLevelAndMasterLevel", {{"uuid", "dev1"}, {"region", "-1"}}));
    // Taken before answered is set. Afterwards the writer may let go at any moment, and the flag
    // would no longer tell whether the read had waited.
    const bool whileHeld = !released;
    answered = true;
    // Joined before the assertions: a fatal one returns from the test, and destroying a thread
    // that was not joined ends the program.
    writer.join();
    EXPECT_TRUE(whileHeld) << "the read waited for the write";
    ASSERT_TRUE(board.is_object());
    EXPECT_EQ(board["maxValue"], 40010) << "the state of the last commit";
}

}  // namespace
}  // namespace lexora::testing::untrusted_requests_test

// The lexora-server executable: it writes the game's settings for itself (readable by this user only)
// once it listens and removes them when it stops, tells whether settings name a server, sees what an
// operator's command adds while it serves, and a server killed in the middle of a run of cloud writes has
// lost none of the writes it had acknowledged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

#include <nlohmann/json.hpp>

#include "RawHttp.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

using nlohmann::json;

// One server process and what the tests need to reach it. The port stays 0 when the process did
// not start or its line did not match, so a test checks it before sending anything. There is no
// destructor that ends the process: the holder passes the struct to Stop once.
struct Running {
    int pid = -1;
    int port = 0;
    ChildInput child;
};

// Starts the server on the data folder and waits for its "listening" line.
Running Start(const TempDir& dir, const std::vector<std::string>& extra = {}) {
    // The server's data sits in a subfolder, which leaves the temporary folder itself free for a
    // test's own files. Starting twice with the same TempDir opens the same data again, as the
    // kill test does.
    std::vector<std::string> args = {"--data-dir", (dir.Path() / "server").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    Running r;
    r.child = StartProcessWithInput(LEXORA_SERVER_EXECUTABLE, args);
    r.pid = r.child.pid;
    std::string line;
    // Just one line is read, so the address has to be in the first line the server prints. Any
    // other line leaves the port at 0 and the caller's assertion fails.
    if (r.pid > 0 && ReadLine(r.child.readFd, line, 20)) {
        std::smatch m;
        if (std::regex_search(line, m, std::regex("listening on http://127\\.0\\.0\\.1:([0-9]+)"))) r.port = std::stoi(m[1]);
    }
    return r;
}

// Signals, reaps, then closes the pipes, and returns the raw wait status: WIFEXITED tells a normal
// end from death by the signal. The pid must be a real one, because kill with -1 would signal
// every process this user may signal.
int Stop(Running& r, int signal) {
    kill(r.pid, signal);
    int status = 0;
    waitpid(r.pid, &status, 0);
    close(r.child.writeFd);
    close(r.child.readFd);
    return status;
}

// Signs in "dev1" in two steps: the secret gets a custom token, and that token gets the user id
// and id token. Parsing does not throw, so a reply that is not JSON fails the is_object checks and
// gives two empty strings, which callers detect by the empty uid.
std::pair<std::string, std::string> SignIn(int port, const std::string& secret) {
    json minted = json::parse(Http(port, "POST", "/fn/common-getToken", "deviceId=dev1&installSecret=" + secret).body, nullptr, false);
    if (!minted.is_object() || minted["code"] != 0) return {};
    json user = json::parse(Http(port, "POST", "/cloudauth/signInWithCustomToken", json({{"token", minted["token"]}}).dump()).body, nullptr, false);
    return user.is_object() ? std::pair<std::string, std::string>{user["uid"], user["idToken"]} : std::pair<std::string, std::string>{};
}

TEST(ServerProcessTest, WritesTheGamesSettingsForItselfAndTellsWhetherSettingsNameAServer) {
    TempDir dir;
    const std::string base = (dir.Path() / "base.json").string(), local = (dir.Path() / "local.json").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the server reads the file.
    std::ofstream(base) << R"({"ServerFunctionUrl":"","ApiHostUrl":"https://api.example/","StorePageUrl":"s"})";
    Running server = Start(dir, {"--game-settings", base, "--write-settings", local});
    ASSERT_GT(server.port, 0);
    struct stat info {};
    ASSERT_EQ(stat(local.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: 0600 is read and
    // write for the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the settings hold the service key";
    std::ifstream in(local);
    json settings = json::parse(in);
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port);
    // The base file covers three cases: an empty address and a filled one are both replaced, and
    // addresses it lacks, such as CloudAuthUrl, are added.
    EXPECT_EQ(settings["ServerFunctionUrl"], address + "/fn/");
    EXPECT_EQ(settings["NewServerFunctionUrl"], address + "/api/");
    EXPECT_EQ(settings["CloudDatabaseUrl"], address + "/cloud");
    EXPECT_EQ(settings["CloudAuthUrl"], address + "/cloudauth");
    EXPECT_EQ(settings["ApiHostUrl"], address + "/");
    EXPECT_EQ(settings["StorePageUrl"], "s") << "the other settings are kept";
    const std::string key = settings["DictionaryApiKey"];
    EXPECT_TRUE(std::regex_match(key, std::regex("[0-9A-F]{32}"))) << key;
    EXPECT_EQ(Http(server.port, "POST", "/dictionary", R"({"words":["zebra"]})", {{"Authorization", "Api-Key " + key}}).status, 200);

    // Names of servers, and none.
    const std::string named = (dir.Path() / "named.json").string(), bare = (dir.Path() / "bare.json").string();
    std::ofstream(named) << R"({"CloudDatabaseUrl":"https://cloud.example/"})";
    std::ofstream(bare) << R"({"ServerFunctionUrl":"","CloudDatabaseUrl":""})";
    // Exit code 0 means a server is named and 1 that none is, which includes a file that does not
    // exist; 2 is kept for bad arguments, here a port above 65535. The written settings are
    // checked before Stop, because they vanish with the server.
    EXPECT_EQ(RunProcess(LEXORA_SERVER_EXECUTABLE, {"--names-server", local}).exitCode, 0);
    EXPECT_EQ(RunProcess(LEXORA_SERVER_EXECUTABLE, {"--names-server", named}).exitCode, 0);
    EXPECT_EQ(RunProcess(LEXORA_SERVER_EXECUTABLE, {"--names-server", bare}).exitCode, 1);
    EXPECT_EQ(RunProcess(LEXORA_SERVER_EXECUTABLE, {"--names-server", (dir.Path() / "missing.json").string()}).exitCode, 1);
    EXPECT_EQ(RunProcess(LEXORA_SERVER_EXECUTABLE, {"--port", "99999"}).exitCode, 2);

    const int status = Stop(server, SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(std::filesystem::exists(local)) << "a stopped server's key is void: its settings go";
}

// --clock starts the server's clock at another date (UTC) and it runs on from there; a time that is not
// one is refused with the usage.
TEST(ServerProcessTest, TheClockStartsAtTheGivenTimeAndAnotherTextIsRefused) {
    TempDir dir;
    constexpr int64_t kStart = 1'811'844'000'000;  // 2027-06-01 10:00:00 UTC
    Running server = Start(dir, {"--clock", "2027-06-01T10:00:00Z"});
    ASSERT_GT(server.port, 0);
    const json config = json::parse(Http(server.port, "POST", "/fn/server-getcommonServerConfig", "os=0&release=1").body, nullptr, false);
    ASSERT_TRUE(config.is_object());
    const int64_t time = config["serverTime"];
    // The reported time may be up to a minute past the start, which leaves room for starting the
    // process and sending the request.
    EXPECT_GE(time, kStart);
    EXPECT_LT(time, kStart + 60'000) << "it runs on from the start";
    const int status = Stop(server, SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Shorter forms are accepted too: without seconds and zone, or the date alone. Each gets a
    // data folder of its own.
    for (const char* text : {"2027-06-01T10:00", "2027-06-01"}) {
        TempDir other;
        Running r = Start(other, {"--clock", text});
        EXPECT_GT(r.port, 0) << text;
        if (r.pid > 0) Stop(r, SIGTERM);
    }
    // Each text breaks one thing: nothing given, no date, month 13, 29 February in a year that is
    // not a leap year, hour 24, a day before 1970, a space in place of the T, and single-digit
    // month and day.
    for (const char* text : {"", "tomorrow", "2027-13-01", "2027-02-29", "2027-06-01T24:00", "1969-12-31", "2027-06-01 10:00", "2027-6-1"}) {
        EXPECT_EQ(RunProcess(LEXORA_SERVER_EXECUTABLE, {"--data-dir", (dir.Path() / "x").string(), "--clock", text}).exitCode, 2) << text;
    }
}

TEST(ServerProcessTest, AnOperatorsCommandWhileTheServerServesIsSeenAndLaterWritesGoOn) {
    TempDir dir;
    Running server = Start(dir);
    ASSERT_GT(server.port, 0);
    auto [uid, token] = SignIn(server.port, std::string(64, '8'));
    ASSERT_FALSE(uid.empty());
    const std::string record = "/cloud/Product/Users/" + uid + "/Android/UserData.json";
    const std::map<std::string, std::string> auth = {{"Authorization", "Bearer " + token}};
    ASSERT_EQ(Http(server.port, "PUT", record, R"({"Coin":1})", auth).status, 200);
    // Reads that leave rows behind, before the commands run beside the server.
    ASSERT_EQ(Http(server.port, "GET", record, "", auth).status, 200);
    EXPECT_EQ(json::parse(Http(server.port, "POST", "/fn/common-compensation", "deviceId=dev1").body)["code"], 1);

    const std::string data = (dir.Path() / "server").string();
    // A second process works on the data folder that the first one has open. Its whole output must
    // be the grant id and a newline, since the test compares it with the id the running server
    // hands out.
    auto added = RunProcess(LEXORA_SERVER_EXECUTABLE, {"--data-dir", data, "compensate", "dev1", R"({"porpID":"10010","count":"5"})"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    json grant = json::parse(Http(server.port, "POST", "/fn/common-compensation", "deviceId=dev1").body);
    EXPECT_EQ(grant["code"], 0) << "the running server sees the new grant";
    EXPECT_EQ(grant["grantId"].get<std::string>() + "\n", added.out);
    EXPECT_EQ(Http(server.port, "PUT", record, R"({"Coin":2})", auth).status, 200);

    const std::string file = (dir.Path() / "Static_2.db").string();
    std::ofstream(file) << "bytes";
    auto published = RunProcess(LEXORA_SERVER_EXECUTABLE, {"--data-dir", data, "publish", "Static_2.db", file});
    ASSERT_EQ(published.exitCode, 0) << published.err;
    EXPECT_EQ(Http(server.port, "GET", "/files/Static_2.db").body, "bytes");
    EXPECT_EQ(Http(server.port, "PUT", record, R"({"Coin":3})", auth).status, 200);
    EXPECT_EQ(Http(server.port, "GET", record, "", auth).body, R"({"Coin":3})");
    Stop(server, SIGTERM);
}

TEST(ServerProcessTest, AKilledServerKeepsEveryCloudWriteItAcknowledged) {
    TempDir dir;
    Running server = Start(dir);
    ASSERT_GT(server.port, 0);
    auto [uid, token] = SignIn(server.port, std::string(64, '7'));
    ASSERT_FALSE(uid.empty());
    const std::string user = "/cloud/Product/Users/" + uid + "/Android";

    // Writes one after another, each a PUT of its own record and a PATCH that moves the version, until
    // the server dies under them.
    std::atomic<int> acknowledged{0};
    std::atomic<bool> ended{false};
    std::thread writer([&, port = server.port, token = token] {
        // The destructor sets the flag on every way out of the lambda, the early returns included.
        // Without it the waiting loop below would spin forever if a write failed before the kill
        // count was reached.
        struct End {
            std::atomic<bool>& ended;
            ~End() { ended = true; }
        } end{ended};
        for (int i = 1; i < 100000; ++i) {
            RawReply put = Http(port, "PUT", user + "/Seq/" + std::to_string(i) + ".json", json({{"n", i}, {"pad", std::string(200, 'x')}}).dump(),
                                {{"Authorization", "Bearer " + token}});
            if (put.status != 200) return;
            RawReply patch = Http(port, "PATCH", user + ".json", json({{"PreCheck/GlobalVersion", i}}).dump(), {{"Authorization", "Bearer " + token}});
            if (patch.status != 200) return;
            // Counted only after both replies arrived, so the number is a lower bound of what the
            // server has committed.
            acknowledged = i;
        }
    });
    std::mt19937 random(std::random_device{}());
    // The kill count differs from run to run, so the kill does not always meet the same write.
    const int killAt = std::uniform_int_distribution<int>(20, 60)(random);
    while (acknowledged < killAt && !ended) std::this_thread::yield();
    // SIGKILL cannot be caught, so no shutdown code runs. The writer is still sending; its next
    // request fails, it returns and the join ends.
    Stop(server, SIGKILL);
    writer.join();
    const int kept = acknowledged;
    ASSERT_GE(kept, killAt);

    Running again = Start(dir);
    ASSERT_GT(again.port, 0);
    RawReply tree = Http(again.port, "GET", user + ".json", "", {{"Authorization", "Bearer " + token}});
    ASSERT_EQ(tree.status, 200) << "the id token outlives the server";
    json data = json::parse(tree.body);
    // At least, not equal: if the server dies after committing version 37 but before answering,
    // the count stays at 36 while the data says 37.
    EXPECT_GE(data["PreCheck"]["GlobalVersion"].get<int>(), kept);
    for (int i = 1; i <= kept; ++i) {
        ASSERT_TRUE(data["Seq"].contains(std::to_string(i))) << "write " << i << " of " << kept << " acknowledged ones was lost";
        EXPECT_EQ(data["Seq"][std::to_string(i)]["n"], i);
    }
    Stop(again, SIGTERM);
}

}  // namespace
}  // namespace lexora::testing

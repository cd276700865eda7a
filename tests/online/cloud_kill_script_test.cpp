// The game killed during a cloud sync: it runs as a child process against the loopback game server and
// cloud and is killed at a random request of its start-up and sync, twenty times. After every kill the
// local archive and the preferences are whole and unchanged where the sync does not change them, the
// installation secret is kept, and the cloud never claims a version the device has not reached; the
// start after the last kill syncs to the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "platform/InstallationSecret.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

std::vector<std::string> GameArgs(const TempDir& dir) { return {"--headless", "--data-dir", dir.Str(), "--script", "-"}; }

// Start-up, then rounds that let the cloud's replies in and the queue drain.
std::string SyncScript() {
    std::string script = "frames 400\n";
    for (int i = 0; i < 8; ++i) script += "settle 5\nframes 30\n";
    return script + "prefs\n";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cloud requests (token exchange, sign-in, the user's tree) the peers read since the count.
size_t SyncRequests(LoopbackGameServer& server, size_t since) {
    auto requests = server.Http().Requests();
    size_t count = 0;
    for (size_t i = since; i < requests.size(); ++i) {
        const std::string& target = requests[i].target;
        if (target.rfind("/fn/common-getToken", 0) == 0 || target.rfind("/cloudauth/", 0) == 0 || target.rfind("/cloud/Product/", 0) == 0) {
            ++count;
        }
    }
    return count;
}

int ArchiveLevel(const TempDir& dir, std::string* integrity) {
    SQLite3Operate archive((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
    std::vector<std::string> rows;
    std::string problem;
    *integrity = archive.QuickCheck(&problem) ? "ok" : problem;
    if (!archive.QuietRows("SELECT CurrentLevel FROM PlayerData", &rows, &problem) || rows.empty()) return -1;
    return std::stoi(rows[0]);
}

TEST(CloudKillScriptTest, KilledDuringASyncTheArchiveStaysWholeAndTheNextStartSyncsAgain) {
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    LoopbackCloudServer& cloud = server.Cloud();

    // The first start: a new cloud user gets the pre-check record.
    auto first = RunProcess(LEXORA_EXECUTABLE, GameArgs(dir), SyncScript());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(cloud.Secrets().size(), 1u) << first.err;
    const std::string secret = ReadFile((dir.Path() / platform::InstallationSecret::kFileName).string());
    const std::string uid = cloud.UidOfSecret(cloud.Secrets()[0]);
    const std::string user = "Product/Users/" + uid + "/Android";
    const engine::PlayerPrefsStore firstPrefs((dir.Path() / "prefs.db").string());
    const std::string device = firstPrefs.GetString("NativeDeviceId");
    const std::string installed = firstPrefs.GetString("InstallApkTimeNew");
    ASSERT_FALSE(device.empty());
    ASSERT_EQ(cloud.Get(user + "/PreCheck/Device"), device) << cloud.Get(user).dump();
    {
        SQLite3Operate archive((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40005"));
    }

    std::mt19937 random(27);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // Another run's version in the cloud: this start downloads and compares; a lower cloud level is
        // replaced by the local data, an equal one only downloaded.
        const int local = engine::PlayerPrefsStore((dir.Path() / "prefs.db").string()).GetInt("FirebaseLocalDataVer");
        cloud.Put(user + "/PreCheck/GlobalVersion", local + 100);
        cloud.Put(user + "/UserData", {{"InstallDay", 1}, {"Level", trial % 2 ? 40005 : 40001}, {"Daily", 0}, {"Coin", 1},
                                       {"Hint", 0}, {"Shuffle", 0}, {"Spyglass", 0}, {"Date", "x"},
                                       {"UserType", {{"userType", 1001}}}, {"DailyReward", {{"TotalSignCount", 1}}}});
        const size_t before = server.Http().Requests().size();
        ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(dir));
        ASSERT_GT(child.pid, 0);
        const std::string script = SyncScript();
        ASSERT_EQ(write(child.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
        close(child.writeFd);  // the game ends at the script's end
        // Killed as the peers read a random one of its sync requests (the token exchange, the sign-in,
        // the reads of the pre-check record and the tree, the owner's write, the queued writes, ...):
        // every earlier reply has been handled by then.
        // (a silent download makes five of them, a local push seven).
        const size_t killAt = std::uniform_int_distribution<size_t>(1, trial % 2 ? 5 : 7)(random);
        int status = 0;
        bool ended = false;
        for (size_t seen = before; SyncRequests(server, before) < killAt;) {
            if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
                ended = true;
                break;
            }
            if (server.Http().WaitForRequests(seen + 1, 2000)) ++seen;
        }
        const size_t reached = SyncRequests(server, before);
        if (!ended) {
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &status, 0);
        }
        close(child.readFd);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the sync ended after " << reached << " requests, before the kill at " << killAt;

        std::string integrity;
        EXPECT_EQ(ArchiveLevel(dir, &integrity), 40005);
        EXPECT_EQ(integrity, "ok");
        const engine::PlayerPrefsStore prefs((dir.Path() / "prefs.db").string());
        EXPECT_EQ(prefs.GetString("NativeDeviceId"), device);
        EXPECT_EQ(prefs.GetString("InstallApkTimeNew"), installed);
        EXPECT_EQ(ReadFile((dir.Path() / platform::InstallationSecret::kFileName).string()), secret);
        // Every version the cloud names arrived with its data, so the device is never behind it, except
        // by the cloud version set above.
        const int cloudVersion = cloud.Get(user + "/PreCheck/GlobalVersion").get<int>();
        EXPECT_TRUE(cloudVersion == local + 100 || cloudVersion <= prefs.GetInt("FirebaseLocalDataVer"))
            << cloudVersion << " vs " << prefs.GetInt("FirebaseLocalDataVer");
    }

    // The next start syncs again: it reads the pre-check record and leaves the cloud owned by this
    // device at the device's version. Its writes leave one at a time as their replies come back, so the
    // run goes on, round by round, until the cloud holds the version the device's preferences show
    // (a fixed number of rounds quit on a slow machine with the last write still queued).
    cloud.Put(user + "/UserData/Level", 40001);
    const size_t before = server.RequestsTo(user + "/PreCheck.json").size();
    ChildInput last = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(dir));
    ASSERT_GT(last.pid, 0);
    auto send = [&](const std::string& text) {
        return write(last.writeFd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    };
    ASSERT_TRUE(send("frames 400\n"));
    bool synced = false;
    for (int round = 0; round < 80 && !synced; ++round) {
        ASSERT_TRUE(send("settle 5\nframes 30\nprefs\n"));
        nlohmann::json shown;
        ReadUntil(last, [&](const std::string& line) {
            shown = nlohmann::json::parse(line, nullptr, false);
            return shown.is_object() && shown.contains("FirebaseLocalDataVer");
        });
        ASSERT_TRUE(shown.is_object() && shown.contains("FirebaseLocalDataVer")) << "the game stopped answering in round " << round;
        const nlohmann::json& ver = shown["FirebaseLocalDataVer"];
        const int device = ver.is_number() ? ver.get<int>() : std::atoi(ver.get<std::string>().c_str());
        const nlohmann::json version = cloud.Get(user + "/PreCheck/GlobalVersion");
        synced = round >= 7 && server.RequestsTo(user + "/PreCheck.json").size() > before && version.is_number() &&
                 version.get<int>() == device;
    }
    EXPECT_TRUE(synced) << "the cloud did not reach the device's version: " << cloud.Get(user).dump();
    ASSERT_TRUE(send("quit\n"));
    close(last.writeFd);
    int status = 0;
    waitpid(last.pid, &status, 0);
    close(last.readFd);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    EXPECT_GT(server.RequestsTo(user + "/PreCheck.json").size(), before);
    const engine::PlayerPrefsStore prefs((dir.Path() / "prefs.db").string());
    EXPECT_EQ(cloud.Get(user + "/PreCheck/Device"), device);
    EXPECT_EQ(cloud.Get(user + "/PreCheck/GlobalVersion"), prefs.GetInt("FirebaseLocalDataVer")) << cloud.Get(user).dump();
    EXPECT_EQ(cloud.Secrets().size(), 1u) << "the same installation throughout";
}

}  // namespace
}  // namespace lexora::testing

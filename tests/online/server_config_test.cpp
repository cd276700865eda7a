// The start-up configuration against the game server on loopback: the reply fills the configuration and
// sets the clock, the notices, and every kind of failed reply ending the step with an empty configuration.
#include <gtest/gtest.h>

#include "app/startup/StartupFixture.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/ui/Text.h"
#include "framework/net/NetAPI.h"
#include "online/ServerConfigManager.h"
#include "online/UINotice.h"
#include "support/LoopbackGameServer.h"

using namespace lexora;
using lexora::testing::LogCapture;
using lexora::testing::LoopbackGameServer;

namespace {

// Checks the start-up step that fetches the server's configuration, mainly through the static
// members of ServerConfigManager that it leaves behind. The network tests build their loopback
// server before the game starts, so that the requests made during start-up meet scripted replies,
// and then run frames until the app is initialized or the notice stands open. A test that needs
// another app version sets it first of all. The last test leaves the network out: it assigns
// ServerConfig by hand and asks the version gates directly.
class ServerConfigTest : public lexora::testing::StartupTest {
protected:
    // Starts the game and lets the server's replies arrive (the step itself runs on frames).
    void StartAndSettle() {
        // One frame runs between the start and the wait so that the step can send its requests
        // before the network is asked to settle.
        StartGame();
        Frames(1);
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(lexora::testing::SettleNetwork(Eng()));
    }
    // Ask for it only after the start: the cast gives null when the held object is not a UINotice,
    // and the tests use the result at once.
    UINotice* Notice() { return dynamic_cast<UINotice*>(App()->mUINotice.Get()); }
    // Call this before StartGame. The version goes into the options ahead of Restart, so that the
    // restarted game is the one that carries it.
    void UseVersion(const std::string& version) {
        options_.version = version;
        Restart();
    }
};

TEST_F(ServerConfigTest, TheReplyFillsTheConfigurationAndSetsTheClock) {
    LoopbackGameServer server(dir_.Str());
    // The app is at 1.0.0 here: a minimum of 0.9 asks for no update, and a rank minimum of exactly
    // 1.0.0 already opens the rank list.
    server.SetConfig({{"minVersion", "0.9"}, {"rankMinVersion", "1.0.0"}, {"maxLevel", 3200}, {"adTraceTipMode", "2"},
                      {"attSystemisOpen", 1}, {"serverTime", 1'800'000'042'000}, {"unknown", "ignored"}});
    StartAndSettle();
    ASSERT_TRUE(RunUntil([&] { return App()->Initialized(); }, 300));
    EXPECT_TRUE(ServerConfigManager::GetConfigDone);
    EXPECT_TRUE(ServerConfigManager::GetConfigSuccess);
    ASSERT_TRUE(ServerConfigManager::ServerConfig);
    EXPECT_EQ(ServerConfigManager::minVersion(), "0.9");
    EXPECT_EQ(ServerConfigManager::mainLevelMax(), 3200);
    EXPECT_EQ(ServerConfigManager::adTraceTipMode(), "2");
    // The reply names no announcement; the accessor turns the unset field into an empty text.
    EXPECT_EQ(ServerConfigManager::announcement(), "");
    EXPECT_EQ(ServerConfigManager::ServerConfig->attSystemisOpen, 1);
    EXPECT_FALSE(ServerConfigManager::NeedUpdateAPP());
    EXPECT_TRUE(ServerConfigManager::CanOpenRankList());
    EXPECT_TRUE(TimeUtils::ServerTimeSyncSuccess());
    // The championship list arrived as well (its reply sets the clock too).
    EXPECT_TRUE(ServerConfigManager::GetChampionshipConfigSuccess);
    ASSERT_TRUE(ServerConfigManager::ServerChampionshipConfig);
    EXPECT_TRUE(ServerConfigManager::ServerChampionshipConfig->championshipList.empty());

    auto posts = server.RequestsTo("/server-getcommonServerConfig");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].Header("content-type"), "application/x-www-form-urlencoded");
    // The body is compared as one text, so the order of the parameters counts as well as their
    // values.
    EXPECT_EQ(posts[0].body, "os=0&release=1&userId=" + platform::NativeBridge::GetUserId() + "&version=1.0.0");
    ASSERT_EQ(server.RequestsTo("/getChamConfigList").size(), 1u);
}

TEST_F(ServerConfigTest, ATimeOutAnErrorOrAReplyWithoutItsServerTimeEndsTheStepWithAnEmptyConfiguration) {
    LoopbackGameServer::Reply silent;
    silent.silent = true;
    struct Case {
        const char* name;
        LoopbackGameServer::Reply reply;
        const char* logged;
    };
    // The HTTP 500 case carries a good serverTime, so the status alone must fail it. The last case
    // would call for an update with its 99.0 and show "x" if anything of a reply without
    // serverTime were kept.
    const std::vector<Case> cases = {
        {"time-out", silent, "GetNotice Error: Request timeout"},
        {"HTTP 500", {500, R"({"serverTime": 1800000000000})"}, "GetNotice Error: HTTP 500"},
        {"not JSON", {200, "<html>maintenance</html>", "text/html"}, "GetNotice Error: the reply is not JSON"},
        {"no server time", {200, R"({"minVersion": "99.0", "announcement": "x"})"}, "GetNotice Error: the reply has no serverTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The results are static and would outlive a case: a GetConfigDone left by the one before
        // would satisfy the check below without any reply.
        Restart();
        ResetProcessState();
        LoopbackGameServer server(dir_.Str());
        server.SetReply("server-getcommonServerConfig", c.reply);
        // Every other reply carries the server's time too, so they all fail: only the configuration's is tested.
        server.SetOtherReplies({500, ""});
        LogCapture log;
        // Taken before the start, so a stamp made during the step cannot be smaller.
        const int64_t before = engine::Clock::UtcNow().ToUnixMilliseconds();
        StartGame();
        Frames(1);
        // A silent reply leaves its request pending, so there is nothing to settle; that case
        // waits for the time-out in the RunUntil below.
        if (!c.reply.silent) {
            ASSERT_TRUE(lexora::testing::SettleNetwork(Eng()));
        }
        ASSERT_TRUE(RunUntil([&] { return App()->Initialized(); }, 400));
        EXPECT_TRUE(ServerConfigManager::GetConfigDone);
        EXPECT_FALSE(ServerConfigManager::GetConfigSuccess);
        ASSERT_TRUE(ServerConfigManager::ServerConfig);
        // The empty configuration is present but its texts are unset, which is why the object is
        // asserted first and each field is then expected to be missing.
        EXPECT_FALSE(ServerConfigManager::ServerConfig->minVersion);
        EXPECT_FALSE(ServerConfigManager::ServerConfig->announcement);
        EXPECT_EQ(ServerConfigManager::mainLevelMax(), 0);
        EXPECT_GE(ServerConfigManager::ServerConfig->serverTime, before);  // stamped with the device's clock
        EXPECT_FALSE(ServerConfigManager::NeedUpdateAPP());
        EXPECT_FALSE(ServerConfigManager::CanOpenRankList());
        EXPECT_FALSE(Notice()->IsOpen());
        EXPECT_FALSE(TimeUtils::ServerTimeSyncSuccess());  // the clock is not set to 1970 or anything else
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(ServerConfigManager::GetChampionshipConfigDone);
        EXPECT_FALSE(ServerConfigManager::GetChampionshipConfigSuccess);
    }
}

TEST_F(ServerConfigTest, AnOlderAppGetsTheUpdateNoticeThatNeverClosesEvenWithAnAnnouncement) {
    // As numbers 9 is less than 10, so 1.9.5 is older than 1.10.0; compared as text it would come
    // out newer, and no notice would show.
    UseVersion("1.9.5");
    LoopbackGameServer server(dir_.Str(), {{"StorePageUrl", "https://store.example/app?id="}, {"PackageIdentifier", "lexora"}});
    server.SetConfig({{"minVersion", "1.10.0"}, {"announcement", "Maintenance tonight"}});
    StartAndSettle();
    // A fixed run of frames, since start-up does not finish under this notice and waiting for
    // Initialized would only run out.
    Frames(120);
    ASSERT_TRUE(Notice()->IsOpen());
    EXPECT_EQ(Notice()->contentText->text(), UINotice::UPDATE_APP_CONTENT);
    EXPECT_EQ(Notice()->titleText->text(), "Announcement");
    EXPECT_EQ(Notice()->buttonLabel->text(), "Update");
    Notice()->OnButtonClicked();
    Frames(60);
    EXPECT_TRUE(Notice()->IsOpen());
    EXPECT_FALSE(App()->Initialized());
    ASSERT_FALSE(engine::Application::OpenedUrls().empty());
    // The address is the StorePageUrl setting with the PackageIdentifier setting appended.
    EXPECT_EQ(engine::Application::OpenedUrls().back(), "https://store.example/app?id=lexora");
}

TEST_F(ServerConfigTest, AnAppAtTheMinimumVersionSeesTheAnnouncementAndGoesOnAfterItsButton) {
    // Equal to the minimum: only a strictly older app has to update, so the announcement gets its
    // turn.
    UseVersion("1.10.0");
    LoopbackGameServer server(dir_.Str());
    server.SetConfig({{"minVersion", "1.10.0"}, {"announcement", "Maintenance tonight"}});
    StartAndSettle();
    Frames(60);
    ASSERT_TRUE(Notice()->IsOpen());
    EXPECT_EQ(Notice()->contentText->text(), "Maintenance tonight");
    EXPECT_EQ(Notice()->buttonLabel->text(), "Got it");
    EXPECT_FALSE(App()->Initialized());
    Notice()->OnButtonClicked();
    // No frame runs in between: the notice closes within the click itself, and start-up then goes
    // on over the following frames.
    EXPECT_FALSE(Notice()->IsOpen());
    ASSERT_TRUE(RunUntil([&] { return App()->Initialized(); }, 300));
}

TEST_F(ServerConfigTest, VersionsCompareAsNumbersPartByPart) {
    struct Case {
        const char* a;
        const char* b;
        // Empty when either text is not a version, which keeps "cannot compare" apart from 0 for
        // equal.
        std::optional<int> order;
    };
    // A version has two to four parts, so "1" and "1.2.3.4.5" are refused. A missing part ranks
    // below a zero: "1.2" comes before "1.2.0". Leading zeros do not count, so "01.2" equals
    // "1.2".
    const std::vector<Case> cases = {
        {"1.9.5", "1.10.0", -1}, {"1.10.0", "1.10.0", 0}, {"2.0", "1.99.99", 1}, {"1.2", "1.2.0", -1},
        {"1.2.0.1", "1.2.0", 1}, {"01.2", "1.2", 0}, {"1", "1.0", std::nullopt}, {"1.2.3.4.5", "1.2", std::nullopt},
        {"1.x", "1.2", std::nullopt}, {"", "1.2", std::nullopt}, {"1..2", "1.2", std::nullopt}, {"-1.2", "1.2", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ServerConfigManager::CompareVersions(c.a, c.b), c.order) << c.a << " " << c.b;

    // Against the app's version 1.0.0: an unparsable minimum never locks the player out.
    StartGame();
    struct Gate {
        const char* version;
        bool needUpdate;
        bool rankList;
    };
    // With "1.0" the app's 1.0.0 is the newer one, since its third part outranks a missing one: no
    // update, rank list open. An unreadable text gives false at both gates, so the player may go
    // on but the rank list stays shut.
    for (const Gate& g : std::vector<Gate>{{"1.0.1", true, false}, {"1.0.0", false, true}, {"1.0", false, true},
                                           {"abc", false, false}, {"", false, false}}) {
        SCServerConfig config;
        config.minVersion = g.version;
        config.rankMinVersion = g.version;
        ServerConfigManager::ServerConfig = config;
        EXPECT_EQ(ServerConfigManager::NeedUpdateAPP(), g.needUpdate) << g.version;
        EXPECT_EQ(ServerConfigManager::CanOpenRankList(), g.rankList) << g.version;
    }
    // A minimum with a line break cannot forge a log entry: it is logged escaped, on one line.
    SCServerConfig forged;
    forged.minVersion = "x\nUploaded: all fine\r\x1b[2J";
    ServerConfigManager::ServerConfig = forged;
    LogCapture log;
    EXPECT_FALSE(ServerConfigManager::NeedUpdateAPP());
    // Exactly one entry, so the loop below is sure to meet a line to examine.
    ASSERT_EQ(log.Count("NeedUpdateAPP: not a comparable version"), 1u);
    for (const std::string& line : log.Of(engine::LogType::Error)) {
        if (line.find("NeedUpdateAPP") == std::string::npos) continue;
        EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
        // The line break appears as a backslash and an n, so the received text can still be read
        // in the log.
        EXPECT_NE(line.find("x\\nUploaded: all fine"), std::string::npos) << line;
    }
}

}  // namespace

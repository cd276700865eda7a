// The start-up queue: order, yields and progress figures, failures, the deep-link wait and the notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analytics/RecordLogManager.h"
#include "app/startup/GApplication.h"
#include "app/startup/GameManager.h"
#include "app/time/TimerManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "main/CoreWiring.h"
#include "online/UINotice.h"
#include "StartupFixture.h"
#include "support/LoopbackGameServer.h"

using namespace lexora;
using lexora::testing::LogCapture;
using lexora::testing::LoopbackGameServer;

namespace {

struct TaskRecord {
    int number;
    int64_t frame;
    double gameTime;
    float targetBefore;
};

class StartupQueueTest : public lexora::testing::StartupTest {
protected:
    // The start routine's end counted instead of starting the advert session.
    static void CountStarts(int* started) {
        struct CountingStarts : GameStartupServices {
            int* started = nullptr;
            void OnStarted() override { ++*started; }
        };
        auto counting = std::make_shared<CountingStarts>();
        counting->started = started;
        StartupServices::Install(counting);
    }
    void Record() {
        GApplication::taskObserver = [this](int n) {
            LaunchScreen* ls = Launch();
            tasks.push_back({n, engine::Time::FrameCount(), engine::Time::GameTime(), ls ? ls->TargetProgress() : -1});
            if (n == failAt) throw std::runtime_error("task failed on purpose");
        };
    }
    // lastTimedTask: the tasks after it may wait for the server (the login, while a silent request
    // still holds the one-connection test server), so only their order and progress are checked.
    void ExpectCompleteRun(int lastTimedTask = 67) {
        ASSERT_EQ(tasks.size(), 67u);
        const int64_t first = tasks[0].frame;
        for (int n = 1; n <= 67; ++n) {
            const TaskRecord& r = tasks[n - 1];
            EXPECT_EQ(r.number, n);
            // Yields after tasks 1, 4, 7, ..., 67: task n (n >= 2) runs 1 + (n - 2) / 3 frames after task 1.
            if (n >= 2 && n <= lastTimedTask) {
                EXPECT_EQ(r.frame - first, 1 + (n - 2) / 3) << "task " << n;
            }
            EXPECT_NEAR(r.targetBefore, (20.0f + (n - 1)) / 87.0f, 1e-5) << "task " << n;
        }
    }
    std::vector<TaskRecord> tasks;
    int failAt = 0;
};

TEST_F(StartupQueueTest, FastServerRunsEveryTaskInOrderWithExactProgress) {
    int started = 0;
    CountStarts(&started);
    Record();
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return App()->Initialized(); }, 200));
    ExpectCompleteRun();
    EXPECT_EQ(App()->InitTotalWeight(), 87);
    EXPECT_EQ(Launch()->TargetProgress(), 1.0f);
    EXPECT_EQ(engine::TweenManager::Get().TweenCapacity(), 500);
    EXPECT_EQ(engine::TweenManager::Get().SequenceCapacity(), 50);
    EXPECT_EQ(started, 1);  // the start routine's end starts the advert session
    // The tasks keep their places: the championship's is the 44th, the game's entry the 64th.
    ASSERT_EQ(App()->InitTasks().size(), 67u);
    EXPECT_EQ(App()->InitTasks()[0].name, "ResourcesManager.Init");
    EXPECT_EQ(App()->InitTasks()[43].name, "ChampionshipManager.Init");
    EXPECT_EQ(App()->InitTasks()[63].name, "GameManager.StartGame");
    EXPECT_EQ(App()->InitTasks()[66].name, "WeeklyRankManager.Init");
    EXPECT_EQ(BQAnalyReport::LoadingStages(),
              (std::vector<std::string>{"Awake", "ServerConfig Finish", "InitCMP", "CMP finish", "LoadingMoudle Start",
                                        "LoadingMoudle Finish"}));
    // The bar moves at one unit per second and its slider shows the current progress; the launch
    // screen goes when it reaches 1.
    Frames(3);
    ASSERT_NE(Launch(), nullptr);
    EXPECT_GT(Launch()->CurrentProgress(), 0.0f);
    EXPECT_LT(Launch()->CurrentProgress(), 1.0f);
    EXPECT_EQ(Launch()->slider->value(), Launch()->CurrentProgress());
    EXPECT_EQ(Launch()->slider->fillRect->AnchorMax().x, Launch()->CurrentProgress());
    ASSERT_TRUE(RunUntil([&] { return Launch() == nullptr; }, 200));
    EXPECT_FALSE(engine::GameObject::Find("UICanvas"));
    EXPECT_TRUE(engine::GameObject::Find("UIRoot"));
    EXPECT_TRUE(GameManager::Instance()->IsAlreadyEnterGame);
}

TEST_F(StartupQueueTest, SlowServerContributesTwentyStepsThenNothing) {
    LoopbackGameServer server(dir_.Str());
    LoopbackGameServer::Reply silent;
    silent.silent = true;
    server.SetReply("server-getcommonServerConfig", silent);
    server.SetOtherReplies({500, ""});  // every other reply carries the server's time and would set the clock
    Record();
    StartGame();
    Frames(150);  // 2.5 s: the first 20 tests have each added 1/87
    EXPECT_NEAR(Launch()->TargetProgress(), 20.0f / 87.0f, 1e-5);
    EXPECT_TRUE(tasks.empty());
    // The request's own 3-second time-out ends the wait; nothing more is added for it.
    ASSERT_TRUE(RunUntil([&] { return App()->Initialized(); }, 900));
    ExpectCompleteRun(62);
    EXPECT_GE(tasks[0].gameTime, 3.0);
    EXPECT_LT(tasks[0].gameTime, 3.2);
    EXPECT_FALSE(TimeUtils::ServerTimeSyncSuccess());
}

TEST_F(StartupQueueTest, ASuccessfulConfigurationSetsTheClockAndAnAnnouncementWaitsForItsButton) {
    LoopbackGameServer server(dir_.Str());
    server.SetConfig({{"serverTime", 1'800'000'000'000}, {"announcement", "Maintenance tonight"}});
    Record();
    StartGame();
    Frames(1);  // the start routine sends the requests
    ASSERT_TRUE(lexora::testing::SettleNetwork(Eng()));
    Frames(30);
    auto* notice = dynamic_cast<UINotice*>(App()->mUINotice.Get());
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsOpen());
    EXPECT_EQ(notice->buttonText, "Got it");
    // The box shows the texts on the launch screen's canvas, above the bar.
    EXPECT_TRUE(notice->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(notice->titleText->text(), "Announcement");
    EXPECT_EQ(notice->contentText->text(), "Maintenance tonight");
    EXPECT_EQ(notice->buttonLabel->text(), "Got it");
    EXPECT_TRUE(tasks.empty());
    notice->OnButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return App()->Initialized(); }, 200));
    EXPECT_EQ(TimeUtils::SevertimeStamp() / 10, 180'000'000);

    // An update notice blocks start-up for good.
    tasks.clear();
    Restart();
    server.SetConfig({{"minVersion", "99.0.0"}});
    Record();
    StartGame();
    Frames(1);  // the start routine sends the requests
    ASSERT_TRUE(lexora::testing::SettleNetwork(Eng()));
    Frames(300);
    EXPECT_TRUE(App()->mUINotice->IsOpen());
    dynamic_cast<UINotice*>(App()->mUINotice.Get())->OnButtonClicked();
    Frames(30);
    EXPECT_TRUE(App()->mUINotice->IsOpen());
    EXPECT_TRUE(tasks.empty());
}

TEST_F(StartupQueueTest, AFailingTaskStopsTheQueueAndLeavesTheLaunchScreen) {
    LogCapture log;
    failAt = 10;
    int started = 0;
    CountStarts(&started);
    Record();
    StartGame();
    Frames(300);
    ASSERT_EQ(tasks.size(), 10u);
    EXPECT_FALSE(App()->Initialized());
    EXPECT_TRUE(log.Contains("Loading Exception occurred: std::runtime_error: task failed on purpose"));
    ASSERT_NE(Launch(), nullptr);
    EXPECT_NEAR(Launch()->CurrentProgress(), 29.0f / 87.0f, 1e-5);
    EXPECT_EQ(Launch()->slider->value(), Launch()->CurrentProgress());
    EXPECT_TRUE(Launch()->slider->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(started, 0);
    EXPECT_EQ(RecordLogManager::Instance()->sendRequests, 1);
    EXPECT_EQ(App()->ExceptionLogSendBudget(), 2);
    EXPECT_FALSE(App()->mDownloadApp->IsOpen());
}

TEST_F(StartupQueueTest, AFailingResourceInitialisationShowsTheRetryPage) {
    LogCapture log;
    failAt = 1;
    Record();
    StartGame();
    Frames(60);
    EXPECT_EQ(tasks.size(), 1u);
    EXPECT_TRUE(log.Contains("Loading Exception occurred: std::runtime_error: ResourcesManagerInitException => "
                             "std::runtime_error: task failed on purpose"));
    ASSERT_NE(App()->mDownloadApp, nullptr);
    EXPECT_TRUE(App()->mDownloadApp->IsOpen());
    EXPECT_NE(Launch(), nullptr);
}

TEST_F(StartupQueueTest, ADeepLinkAddressWaitsAboutTwoSecondsBeforeEnteringTheGame) {
    struct Case {
        std::string url;
        double minWait, maxWait;
    };
    for (const Case& c : {Case{"lexoraen://open?campaign=query-value", 1.95, 2.1}, Case{"", 0, 0}}) {
        options_.openUrl = c.url;
        Restart();
        LogCapture log;
        tasks.clear();
        Record();
        StartGame();
        ASSERT_TRUE(RunUntil([&] { return App()->Initialized(); }, 400));
        double wait = tasks[63].gameTime - tasks[62].gameTime;
        EXPECT_GE(wait, c.minWait) << c.url;
        EXPECT_LE(wait, c.maxWait) << c.url;
        if (!c.url.empty()) {
            EXPECT_TRUE(log.Contains("WaitToEnterGame url = lexoraen://open"));
            EXPECT_FALSE(log.Contains("query-value"));  // the query is never logged
        }
    }
}

// The deep link's log form is the scheme and host as a URL parser reads them: user-info is never part
// of it, wherever the "@" stands or however it is written.
TEST(DeepLinkLogFormTest, OnlyTheParsedSchemeAndHostAreLogged) {
    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"lexoraen://open?campaign=secret", "lexoraen://open"},
        {"lexoraen://user:SECRET@host/path?token=abc", "lexoraen://host"},
        {"lexoraen://alice:SECRET#@host/", "(not an address)"},
        {"lexoraen://alice%3ASECRET%40host/", "(not an address)"},
        {"lexoraen://alice:SECRET@host#@other/", "lexoraen://host"},
        {"LEXORAEN://Host.Example:8080/x", "lexoraen://host.example"},
        {"lexoraen://host\n[Error] forged/", "(not an address)"},
        {"lexoraen:///SECRET-token/page", "(not an address)"},
        {"https:/SECRET-token/page", "(not an address)"},
        {"lexoraen:open/x?SECRET://y", "(not an address)"},
        {"not an address", "(not an address)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string logged = GApplication::SchemeAndHost(c.url);
        EXPECT_EQ(logged, c.logged) << c.url;
        EXPECT_EQ(logged.find("SECRET"), std::string::npos) << c.url;
    }
}

}  // namespace

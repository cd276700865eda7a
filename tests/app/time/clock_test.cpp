// The scheduler, the main-thread queue and the server clock.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include <thread>

#include "app/core/EventDispatcher.h"
#include "app/time/MainThreadExecuteHelper.h"
#include "app/time/SchedulerManager.h"
#include "app/time/TimeUtility.h"
#include "app/time/TimeUtils.h"
#include "support/EngineFixture.h"

using namespace lexora;
using lexora::testing::EngineTest;
using lexora::testing::LogCapture;

namespace {

struct Counter : IScheduler {
    std::vector<float> calls;
    std::function<void()> onTimer;
    void OnTimer(float t) override {
        calls.push_back(t);
        if (onTimer) onTimer();
    }
};

using ClockTest = EngineTest;

TEST_F(ClockTest, SchedulerIntervalsDuplicatesAndChangesDuringTheWalk) {
    LogCapture log;
    auto* s = SchedulerManager::Instance();
    Counter a, b;
    s->RigisterScheduler(&a, 1.0f);
    s->RigisterScheduler(&a, 0.1f);
    EXPECT_TRUE(log.Contains("SchedulerManager RegisterScheduler: The scheduler is Exist!!!"));
    Frames(130);  // about 2.17 s at 60 frames per second
    EXPECT_EQ(a.calls, (std::vector<float>{1.0f, 1.0f}));

    // Registering and removing from inside OnTimer does not disturb the walk.
    Counter c;
    b.onTimer = [&] {
        s->UnRigisterScheduler(&a);
        s->RigisterScheduler(&c, 0.5f);
    };
    s->RigisterScheduler(&b, 0.2f);
    Frames(13);
    EXPECT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(s->Count(), 2u);
    {
        Counter gone;
        s->RigisterScheduler(&gone, 0.01f);
    }
    Frames(2);  // a destroyed object is never called
    EXPECT_EQ(s->Count(), 2u);
}

TEST_F(ClockTest, MainThreadQueueRunsWorkerActionsInOrderOnceEach) {
    auto* q = MainThreadExecuteHelper::Instance();
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 10; ++i) q->RunningOnMainThread([&ran, i] { ran.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // An action posting again from the main thread does not deadlock and its action runs next frame;
    // a throwing action is logged and dropped, the rest still run.
    LogCapture log;
    int reposted = 0, after = 0;
    q->RunningOnMainThread([&] { q->RunningOnMainThread([&] { ++reposted; }); });
    q->RunningOnMainThread([] { throw std::runtime_error("action failed"); });
    q->RunningOnMainThread([&] { ++after; });
    Frames(1);
    EXPECT_EQ(reposted, 0);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("action failed"));
    Frames(3);
    EXPECT_EQ(reposted, 1);
    EXPECT_EQ(after, 1);
}

class ServerClockTest : public EngineTest {
protected:
    engine::VirtualClock& V() { return *Eng().Virtual(); }
};

TEST_F(ServerClockTest, StampsRealTimeAndTheDeviceClock) {
    // Not synchronised: the device clock decides.
    engine::DateTime device(2026, 3, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc);
    V().SetUtcNow(device);
    EXPECT_FALSE(TimeUtils::ServerTimeSyncSuccess());
    EXPECT_EQ(TimeUtils::ServerTime(), device);
    V().SetUtcNow(device.AddHours(5));
    EXPECT_EQ(TimeUtils::ServerTime(), device.AddHours(5));

    std::vector<int64_t> received;
    auto listener = Callback<int64_t>::Make([&](int64_t ms) { received.push_back(ms); });
    EventDispatcher::AddEventListener(EventKey::E_RecieveServerTime, listener);
    const int64_t N = 1'800'000'000;
    TimeUtils::UpdateTimeStamp(N * 1000 + 999);
    V().SetRealtime(V().RealtimeSinceStartup() + 2.9);
    EXPECT_EQ(TimeUtils::SevertimeStamp(), N + 2);
    // The device clock no longer matters.
    V().SetUtcNow(device.AddYears(3));
    EXPECT_EQ(TimeUtils::SevertimeStamp(), N + 2);
    // Real time keeps counting while paused.
    Eng().EnterBackground();
    V().SetRealtime(V().RealtimeSinceStartup() + 300);
    Eng().ReturnToForeground();
    EXPECT_EQ(TimeUtils::SevertimeStamp(), N + 302);

    // An earlier stamp moves the clock back and is raised again.
    TimeUtils::UpdateTimeStamp((N + 292) * 1000);
    EXPECT_EQ(TimeUtils::SevertimeStamp(), N + 292);
    EXPECT_EQ(received, (std::vector<int64_t>{N * 1000 + 999, (N + 292) * 1000}));
    EXPECT_EQ(TimeUtils::ServerTime(), TimeUtils::Zero().AddSeconds(static_cast<double>(N + 292)));
}

// A server time outside the sane window (2020 to 2100) is ignored with a log line: the clock stays
// the device's, nothing is raised, and date arithmetic on the clock keeps working.
TEST_F(ServerClockTest, AServerTimeOutsideTheSaneWindowIsIgnored) {
    engine::DateTime device(2026, 3, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc);
    V().SetUtcNow(device);
    std::vector<int64_t> received;
    auto listener = Callback<int64_t>::Make([&](int64_t ms) { received.push_back(ms); });
    EventDispatcher::AddEventListener(EventKey::E_RecieveServerTime, listener);
    const int64_t from2020 = engine::DateTime(2020, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds();
    const int64_t from2101 = engine::DateTime(2101, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds();
    const int64_t refused[] = {0, -1, INT64_MIN, static_cast<int64_t>(UINT64_MAX - 5), INT64_MAX, from2020 - 1, from2101,
                               253402300799000 /* 9999-12-31 23:59:59 */};
    for (int64_t ms : refused) {
        LogCapture log;
        EXPECT_FALSE(TimeUtils::UpdateTimeStamp(ms)) << ms;
        EXPECT_TRUE(log.Contains("Server time ignored, outside the years 2020 to 2100: " + std::to_string(ms))) << ms;
        EXPECT_FALSE(TimeUtils::ServerTimeSyncSuccess()) << ms;
        EXPECT_EQ(TimeUtils::ServerTime(), device) << ms;
        EXPECT_NO_THROW(TimeUtils::ServerTime().AddDays(400).AddYears(1)) << ms;
    }
    EXPECT_TRUE(received.empty());
    // The window's edges are inside.
    for (int64_t ms : {from2020, from2101 - 1}) {
        EXPECT_TRUE(TimeUtils::UpdateTimeStamp(ms)) << ms;
        EXPECT_EQ(TimeUtils::ServerTime().ToUnixMilliseconds() / 1000, ms / 1000);
    }
    EXPECT_EQ(received, (std::vector<int64_t>{from2020, from2101 - 1}));
    // A stamp refused after a good one leaves the good one in force.
    EXPECT_FALSE(TimeUtils::UpdateTimeStamp(INT64_MAX));
    EXPECT_EQ(TimeUtils::ServerTime().ToUnixMilliseconds() / 1000, (from2101 - 1) / 1000);
}

TEST_F(ServerClockTest, LimitTimeTextAndSpans) {
    engine::TimeSpan span = engine::TimeSpan::FromHours(51) + engine::TimeSpan::FromMinutes(1) +
                            engine::TimeSpan::FromSeconds(59);
    EXPECT_EQ(TimeUtility::FormatLimitTime("{0}d {1}h {2}m", span), "2d 3h 1m");
    EXPECT_EQ(TimeUtility::FormatLimitTime("{0}d {1:D2}:{2:D2}", span), "2d 03:01");
    V().SetUtcNow(engine::DateTime(2026, 3, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    EXPECT_EQ(TimeUtility::GetTime("2026-03-01 09:30:00").TotalMinutes(), 30);
    EXPECT_EQ(TimeUtility::GetTime("2026/2/28 10:00:00").TotalHours(), 24);
}

}  // namespace

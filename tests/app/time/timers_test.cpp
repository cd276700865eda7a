// Timers: the step tables in 32-bit float, the clock's accumulation, cancelling, owners and texts.
#include <gtest/gtest.h>

#include "app/time/Countdown.h"
#include "app/time/IntervalTimer.h"
#include "app/time/TimerManager.h"
#include "app/time/TimerTrigger.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace lexora;
using lexora::testing::EngineTest;
using lexora::testing::LogCapture;

namespace {

// Drives the timer clock by hand, mostly in exact 0.1 s ticks, and checks on which step each
// callback runs and what a timer holds afterwards. The tests share the TimerManager singleton,
// whose walk steps the started timers, calls their callbacks and drops those that are finished,
// cancelled or without their owner. Steps counts its ticks in a fixture field that callbacks can
// read, so a test can tell when something happened. Some cases go round the clock: whole engine
// frames, uneven ticks, or time added and taken directly.
class TimersTest : public EngineTest {
protected:
    TimerManager* Clock() { return TimerManager::Instance(); }
    // Steps the clock by exactly one 0.1 s step per call, n times.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the tick, so a callback running inside it sees its own step number,
            // starting at 1.
            ++step;
            Clock()->Tick(0.1f);
        }
    }
    int step = 0;
};

TEST_F(TimersTest, StepTable) {
    struct Row {
        const char* name;
        bool interval;
        float duration;
        float every;
        std::vector<int> callbackSteps;
        int completedAt;
    };
    // A timer ends on the first step that uses up its time: 0.25 s needs three steps of 0.1 s. An
    // interval timer ends only on an interval, so 1.0 s in intervals of 0.3 s runs on to 1.2 s,
    // step 12.
    std::vector<Row> rows = {
        {"trigger 1.0", false, 1.0f, 0, {}, 10},
        {"trigger 0.25", false, 0.25f, 0, {}, 3},
        {"interval 1.0/0.5", true, 1.0f, 0.5f, {5, 10}, 10},
        {"interval 1.0/0.3", true, 1.0f, 0.3f, {3, 6, 9, 12}, 12},
    };
    for (const Row& r : rows) {
        std::vector<int> calls;
        int completed = 0;
        std::shared_ptr<TimerBase> timer;
        if (r.interval) {
            // RunIntervalTimer also starts the timer, while a registered trigger waits for Run.
            timer = Clock()->RunIntervalTimer(
                r.duration, [&] { completed = step; }, [&](float) { calls.push_back(step); }, r.every, nullptr);
        } else {
            timer = TimerBase::RegisterTimerTrigger(r.duration, [&] { completed = step; }, 1.0f, nullptr);
            timer->Run();
        }
        step = 0;
        // Fifteen steps go past the latest completion, step 12, so a call made after the end would
        // show up in calls.
        Steps(15);
        EXPECT_EQ(calls, r.callbackSteps) << r.name;
        EXPECT_EQ(completed, r.completedAt) << r.name;
        EXPECT_TRUE(timer->IsCompleted) << r.name;
        EXPECT_TRUE(Clock()->Timers().empty()) << r.name;
    }
}

TEST_F(TimersTest, RemainingTimesFollowFloatArithmetic) {
    std::vector<float> remaining;
    auto t = std::make_shared<TimerTrigger>(1.0f, nullptr, [&](float r) { remaining.push_back(r); });
    t->Run();
    std::vector<float> intervals;
    Clock()->RunIntervalTimer(1.0f, nullptr, [&](float r) { intervals.push_back(r); }, 0.5f, nullptr);
    Steps(10);
    ASSERT_EQ(remaining.size(), 10u);
    // Taking 0.1f from 1.0f ten times in float ends at about -7e-8, not at zero, so the tenth step
    // completes the timer. The same sums in double leave a tiny positive rest, so the arithmetic
    // must stay in float.
    EXPECT_LT(remaining.back(), 0.0f);
    EXPECT_GT(remaining.back(), -0.000001f);
    ASSERT_EQ(intervals.size(), 2u);
    EXPECT_NEAR(intervals[0], 0.5f, 1e-6);
    EXPECT_LE(intervals[1], 0.0f);
}

TEST_F(TimersTest, OneStepPerFrameAndNoAccumulationWhileIdle) {
    Clock()->Tick(5.0f);  // no timer: nothing is accumulated
    EXPECT_EQ(Clock()->AccumulatedTime(), 0.0f);
    int steps = 0;
    auto t = std::make_shared<TimerTrigger>(100.0f, nullptr, [&](float) { ++steps; });
    t->Run();
    std::vector<int> perFrame;
    // A tick makes at most one step and keeps the rest: 0.35 leaves 0.25, then 0.26 leaves 0.16,
    // then 0.17 leaves 0.07, and the last tick only brings it to 0.08, too little for a step.
    for (float dt : {0.35f, 0.01f, 0.01f, 0.01f}) {
        int before = steps;
        Clock()->Tick(dt);
        perFrame.push_back(steps - before);
    }
    EXPECT_EQ(perFrame, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_NEAR(Clock()->AccumulatedTime(), 0.08f, 1e-5);

    // Through the engine: a 1 s trigger completes about 1 s after Run at 60 frames per second.
    t->Cancel();
    int64_t doneFrame = 0;
    auto second = TimerBase::RegisterTimerTrigger(1.0f, [&] { doneFrame = engine::Time::FrameCount(); }, 1.0f, nullptr);
    Frames(30);
    EXPECT_EQ(doneFrame, 0);  // not started
    int64_t runFrame = engine::Time::FrameCount();
    second->Run();
    Frames(70);
    // One second is 60 frames; the bounds leave room for time already in the accumulator, which
    // can bring the last step forward, and for one frame of lateness.
    EXPECT_GE(doneFrame - runFrame, 56);
    EXPECT_LE(doneFrame - runFrame, 61);
}

TEST_F(TimersTest, CancelPauseAndOwners) {
    int cancelledCompletions = 0;
    auto victim = std::make_shared<TimerTrigger>(0.3f, [&] { ++cancelledCompletions; });
    auto canceller = std::make_shared<TimerTrigger>(1.0f, nullptr, [&](float) { victim->Cancel(); });
    // The canceller is started first, and its callback cancels the victim while the walk is under
    // way. It does so again on each later step, so cancelling twice must do no harm.
    canceller->Run();
    victim->Run();
    Steps(1);
    EXPECT_EQ(Clock()->Timers().size(), 1u);  // the victim was dropped in the same walk
    // Six steps in all, well past the victim's 0.3 s, so it would have completed by now if it were
    // still running.
    Steps(5);
    EXPECT_EQ(cancelledCompletions, 0);

    auto paused = std::make_shared<TimerTrigger>(0.2f, nullptr);
    paused->Run();
    paused->Pause();
    // These 0.5 s exceed the timer's 0.2 s, and it still needs its full two steps after Resume:
    // paused time does not count.
    Steps(5);
    EXPECT_FALSE(paused->IsDone());
    paused->Resume();
    Steps(2);
    EXPECT_TRUE(paused->IsCompleted);

    // A destroyed owner: auto-killed, nothing is called.
    auto* go = engine::GameObject::Create("owner");
    auto* owner = go->AddComponent<engine::Component>();
    int calls = 0;
    auto owned = std::make_shared<TimerTrigger>(0.2f, [&] { ++calls; }, [&](float) { ++calls; }, owner);
    auto counted = std::make_shared<Countdown>(1, TimeType::ss, [&](int, const std::string&) { ++calls; },
                                               [&] { ++calls; }, 1, owner);
    owned->Run();
    counted->Run();
    engine::Destroy(go);
    // Twelve steps outlast both the 0.2 s trigger and the 1 s countdown, and also use up the
    // canceller's last 0.4 s, so the list can be empty at the end.
    Steps(12);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(owned->IsAutoKilled);
    EXPECT_TRUE(counted->IsAutoKilled);
    EXPECT_TRUE(Clock()->Timers().empty());
}

TEST_F(TimersTest, ACompletedActionThatThrowsIsCalledOnceAndOthersStillStep) {
    LogCapture log;
    int throws = 0;
    int otherSteps = 0;
    auto bad = std::make_shared<TimerTrigger>(0.1f, [&] {
        ++throws;
        throw std::runtime_error("completion failed");
    });
    auto other = std::make_shared<TimerTrigger>(1.0f, nullptr, [&](float) { ++otherSteps; });
    bad->Run();
    other->Run();
    Steps(5);
    EXPECT_EQ(throws, 1);
    EXPECT_TRUE(bad->IsCompleted);
    // All five steps arrive, including the first one, in which the other timer's completion threw.
    EXPECT_EQ(otherSteps, 5);
    EXPECT_EQ(log.Count("completion failed"), 1u);
}

TEST_F(TimersTest, CountdownTextsAndChanges) {
    struct Row {
        int seconds;
        TimeType type;
        std::string afterOneSecond;
    };
    // After one second 3725 becomes 3724, which is 1 h 2 min 4 s; mmss drops the hour and shows
    // "02:04", not "62:04". 40000 becomes 39999, which is 11 h 6 min 39 s.
    for (const Row& r : {Row{3725, TimeType::hhmmss, "01:02:04"}, Row{3725, TimeType::mmss, "02:04"},
                         Row{5, TimeType::ss, "04"}, Row{40000, TimeType::hhmmss, "11:06:39"},
                         Row{601, TimeType::mmss, "10:00"}}) {
        std::string shown;
        auto c = TimerBase::RegisterCountdown(r.seconds, r.type, TimerLabel([&](const std::string& s) { shown = s; }),
                                              nullptr, 1, nullptr);
        c->Run();
        // Nothing is shown on Run or during the first 0.9 s; the label is first written when a
        // whole interval has passed.
        Steps(9);
        EXPECT_EQ(shown, "");
        Steps(1);
        EXPECT_EQ(shown, r.afterOneSecond);
        // The label writes to shown, which dies with this loop pass, so the countdown must not run
        // on into the next row.
        c->Cancel();
        Steps(1);
    }
    // An interval larger than the remaining time shows 00, never "0-1".
    std::vector<std::pair<int, std::string>> seen;
    bool done = false;
    auto c = TimerBase::RegisterCountdown(
        3, TimeType::ss, [&](int r, const std::string& s) { seen.push_back({r, s}); }, [&] { done = true; }, 2, nullptr);
    c->Run();
    Steps(40);
    // At 2 s one second is left; at 4 s the count is 1 - 2 = -1. The callback gets that raw
    // number, and only the text is held at "00".
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{1, "01"}, {-1, "00"}}));
    EXPECT_TRUE(done);

    // Adding and taking time refreshes at once; taking never goes below 0.
    seen.clear();
    done = false;
    auto d = TimerBase::RegisterCountdown(
        10, TimeType::ss, [&](int r, const std::string& s) { seen.push_back({r, s}); }, [&] { done = true; }, 1, nullptr);
    // This countdown is never run: AddTime and SubTimer call the callbacks themselves, without a
    // tick. Here 10 + 5 gives 15, and taking 100 stops at 0 and completes it.
    d->AddTime(5);
    EXPECT_EQ(seen.back(), (std::pair<int, std::string>{15, "15"}));
    d->SubTimer(100);
    EXPECT_EQ(seen.back(), (std::pair<int, std::string>{0, "00"}));
    EXPECT_TRUE(done);
    d->AddTime(5);  // done: ignored
    EXPECT_EQ(d->RemainingTimeInt, 0);

    auto t = std::make_shared<TimerTrigger>(1.0f, nullptr);
    t->SubTimer(2.0f);
    // Taking time stops at exactly zero, unlike stepping, which may end slightly below it.
    EXPECT_EQ(t->RemainingTimeFloat, 0.0f);
    EXPECT_TRUE(t->IsCompleted);
}

TEST_F(TimersTest, FrameCallbacksRegisterOnceAndSurviveChangesDuringTheWalk) {
    std::vector<float> got;
    auto cb = Callback<float>::Make([&](float dt) { got.push_back(dt); });
    Clock()->RegisterFrameTimer(cb);
    Clock()->RegisterFrameTimer(cb);
    Callback<float> self;
    // The lambda holds self by reference, so when it runs it passes the very callback that was
    // registered.
    self = Callback<float>::Make([&](float) { Clock()->UnRegisterFrameTimer(self); });
    Clock()->RegisterFrameTimer(self);
    Clock()->Tick(0.02f);
    Clock()->Tick(0.03f);
    // Frame callbacks get each tick's own time, even below 0.1 s and with no timer running. One
    // entry per tick shows that the second registration added nothing and that self leaving during
    // the walk did not make it skip cb.
    EXPECT_EQ(got, (std::vector<float>{0.02f, 0.03f}));
    Clock()->UnRegisterFrameTimer(cb);
    Clock()->Tick(0.04f);
    EXPECT_EQ(got.size(), 2u);
}

}  // namespace

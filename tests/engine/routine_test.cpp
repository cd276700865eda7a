// Frame-driven routines: start, waits, nesting, stopping and failures.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/EngineOnlyFixture.h"

using namespace engine;
using lexora::testing::EngineOnlyTest;
using lexora::testing::LogCapture;

namespace {

// Runs coroutine routines on a component and checks the frame on which each step happens. Each
// test starts lambdas that return Routine through StartRoutine, then calls Frames to move the
// engine ahead. Steps are recorded as marks in the fixture or counted in locals captured by
// reference. Expected frame numbers are absolute, so they rely on the frame count being 0 when a
// test body begins. A coroutine lambda reads its captures from the closure object, so the lambdas
// are named locals that outlive the frames they run in.
class Host : public Component {};

// gtest builds a new fixture for each test, so marks starts empty and no routine is shared between
// tests. The host is made in the constructor, after the base part of the fixture exists.
class RoutineTest : public EngineOnlyTest {
protected:
    RoutineTest() { host = GameObject::Create("host")->AddComponent<Host>(); }
    // "<label>@<frame>"
    void Mark(const std::string& label) { marks.push_back(label + "@" + std::to_string(Time::FrameCount())); }
    // Plain pointer that the fixture never deletes. It must not be used once a test has destroyed
    // its game object.
    Host* host;
    std::vector<std::string> marks;
};

using Lines = std::vector<std::string>;

TEST_F(RoutineTest, RunsAtOnceToFirstWaitAndNestedRoutinesRunAtOnceToo) {
    auto inner = [this]() -> Routine {
        Mark("inner-start");
        co_await NextFrame();
        Mark("inner-end");
    };
    auto outer = [this, inner]() -> Routine {
        Mark("outer-start");
        // Awaiting the Routine itself starts it here and holds the outer one until it ends. The
        // second call below begins in frame 1, so its wait ends in frame 2 and takes the outer
        // routine to its end there.
        co_await inner();
        Mark("outer-after-inner");
        co_await inner();  // a nested routine that waits again
        Mark("outer-end");
    };
    RoutineHandle h = host->StartRoutine(outer());
    // Everything up to the first wait ran inside StartRoutine, in frame 0.
    EXPECT_EQ(marks, (Lines{"outer-start@0", "inner-start@0"}));
    EXPECT_TRUE(h.IsRunning());
    Frames(1);
    // The inner routine's end resumes the outer one in the same frame.
    EXPECT_EQ(marks, (Lines{"outer-start@0", "inner-start@0", "inner-end@1", "outer-after-inner@1", "inner-start@1"}));
    Frames(1);
    EXPECT_EQ(marks.back(), "outer-end@2");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, RoutineWithoutWaitsEndsInsideStart) {
    auto quick = [this]() -> Routine {
        Mark("quick");
        // Without a co_return or co_await the lambda would not be a coroutine and could not
        // produce a Routine.
        co_return;
    };
    auto waiter = [this, quick]() -> Routine {
        co_await quick();
        Mark("after");
    };
    RoutineHandle h = host->StartRoutine(waiter());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(marks, (Lines{"quick@0", "after@0"}));
}

struct SecondsCase {
    float wait;
    std::vector<float> frames;  // real frame durations
    // Frame count seen by the code after the wait; the first entry of frames is frame 1.
    int64_t resumeFrame;
};

// gtest finds this overload by argument lookup and uses it to describe a failing parameter, which
// would otherwise be printed as raw bytes.
void PrintTo(const SecondsCase& c, std::ostream* os) { *os << c.wait << "s over " << c.frames.size() << " frames"; }

class WaitSecondsTable : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitSecondsTable, ResumesOnTheFirstFrameThatReachesTheDuration) {
    const SecondsCase& c = GetParam();
    // No frame has this number, so a wait that never ends can't match an expected value.
    int64_t resumed = -1;
    auto body = [&]() -> Routine {
        co_await WaitSeconds(c.wait);
        resumed = Time::FrameCount();
    };
    host->StartRoutine(body());
    // One call per duration gives every frame its own length.
    for (float dt : c.frames) Frames(1, dt);
    EXPECT_EQ(resumed, c.resumeFrame);
}

// Six times 1/60 and three times 0.1 meet the duration on paper, but these fractions have no exact
// binary form, so the rows also pin how a sum that lands on the limit is treated. In the 0.04 row,
// two frames give 0.08, which is short, and the third gives 0.12. The 0.2 row passes the limit in
// a single frame.
INSTANTIATE_TEST_SUITE_P(
    Frames, WaitSecondsTable,
    ::testing::Values(SecondsCase{0.1f, std::vector<float>(8, 1.0f / 60), 6},  // 6 x 1/60 s reaches 0.1 s
                      SecondsCase{0.1f, {0.05f, 0.05f, 0.05f}, 2},
                      SecondsCase{0.1f, {0.04f, 0.04f, 0.04f, 0.04f}, 3},
                      SecondsCase{0.1f, {0.2f, 0.01f}, 1},
                      SecondsCase{0.0f, {0.01f, 0.01f}, 1},   // zero waits one frame
                      SecondsCase{-1.0f, {0.01f, 0.01f}, 1},  // negative too
                      SecondsCase{0.3f, {0.1f, 0.1f, 0.1f, 0.1f}, 3}),
    [](const ::testing::TestParamInfo<SecondsCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    int64_t game = -1, real = -1;
    auto g = [&]() -> Routine {
        co_await WaitSeconds(0.2f);
        game = Time::FrameCount();
    };
    auto r = [&]() -> Routine {
        co_await WaitRealSeconds(0.2f);
        real = Time::FrameCount();
    };
    host->StartRoutine(g());
    host->StartRoutine(r());
    // Both waits are already under way when the scale changes. Frames of 0.1 s then add 0.05 s of
    // game time each, so 0.2 s takes four frames, while the real wait needs two.
    Time::SetTimeScale(0.5f);
    Frames(4, 0.1f);
    EXPECT_EQ(real, 2);
    EXPECT_EQ(game, 4);
}

TEST_F(RoutineTest, PredicateAndEndOfFrameWaits) {
    bool flag = true;
    auto body = [&]() -> Routine {
        // The predicate reads flag by reference, so the change made between frames 2 and 3 is seen
        // in frame 3.
        co_await WaitWhile([&] { return flag; });
        Mark("while-over");
        co_await WaitUntil([&] { return !flag; });  // already true: still waits one frame
        Mark("until");
        // Awaited during frame 4, this resumes later in that same frame. The next one is awaited
        // when the end of frame 4 has already come, so it resumes in frame 5.
        co_await EndOfFrame();
        Mark("end-of-frame");
        co_await EndOfFrame();
        Mark("next-end-of-frame");
    };
    host->StartRoutine(body());
    Frames(2);
    EXPECT_TRUE(marks.empty());
    flag = false;
    Frames(1);
    EXPECT_EQ(marks, (Lines{"while-over@3"}));
    Frames(2);
    EXPECT_EQ(marks, (Lines{"while-over@3", "until@4", "end-of-frame@4", "next-end-of-frame@5"}));
}

TEST_F(RoutineTest, AwaitingAStartedRoutineResumesWhenItEnds) {
    auto worker = [this]() -> Routine {
        co_await WaitSeconds(0.05f);
        Mark("worker-done");
    };
    RoutineHandle w = host->StartRoutine(worker());
    auto waiter = [&, this]() -> Routine {
        // Awaiting a handle does not start anything; it only waits for a routine that already runs
        // by itself.
        co_await w;
        Mark("waiter-resumed");
    };
    host->StartRoutine(waiter());
    // After two frames 0.04 s have passed, short of 0.05; the third gives 0.06. The waiter has to
    // resume in that frame, not one later.
    Frames(3, 0.02f);
    EXPECT_EQ(marks, (Lines{"worker-done@3", "waiter-resumed@3"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectButNotWithTheComponentFlag) {
    int steps = 0;
    auto counting = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    };
    RoutineHandle h = host->StartRoutine(counting());
    Frames(2);
    // One step ran inside StartRoutine and one in each of the two frames.
    EXPECT_EQ(steps, 3);
    host->SetEnabled(false);  // the component flag alone does not stop routines
    Frames(1);
    EXPECT_EQ(steps, 4);
    // No frame runs before the next check, so deactivation has to end the routine within this
    // call.
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    Frames(2);
    EXPECT_EQ(steps, 4);
    // Starting on an inactive object logs and does nothing.
    LogCapture log;
    EXPECT_FALSE(host->StartRoutine(counting()).IsRunning());
    EXPECT_TRUE(log.Contains("inactive"));

    host->gameObject()->SetActive(true);
    h = host->StartRoutine(counting());
    // Again no frame follows before the check: the handle must report the end as soon as Destroy
    // returns.
    Destroy(host->gameObject());
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnHostStopsSafely) {
    auto body = [this]() -> Routine {
        co_await NextFrame();
        Mark("before");
        // From here host dangles, yet the coroutine is still executing, so its frame must stay
        // alive until the next wait. Mark uses only the fixture, which outlives the object.
        DestroyImmediate(host->gameObject());
        Mark("after");  // runs on to the next wait, then ends
        co_await NextFrame();
        Mark("never");
    };
    host->StartRoutine(body());
    Frames(3);
    EXPECT_EQ(marks, (Lines{"before@1", "after@1"}));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndItsWaiters) {
    LogCapture log;
    auto failing = [this]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    };
    auto nestedWaiter = [&, failing]() -> Routine {
        co_await failing();
        Mark("nested-after");
    };
    RoutineHandle a = host->StartRoutine(nestedWaiter());
    auto handleWaiter = [&]() -> Routine {
        // This routine waits through a handle while the one above waits by nesting, so the
        // exception has to reach both kinds of waiter.
        co_await a;
        Mark("handle-after");
    };
    RoutineHandle b = host->StartRoutine(handleWaiter());
    // The throw comes in frame 1; the second frame would reveal a waiter that resumed late.
    Frames(2);
    EXPECT_TRUE(marks.empty());
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    auto ex = log.Of(LogType::Exception);
    // One exception ends three routines but may be logged only once. ASSERT stops the test here
    // because the next line reads the first entry.
    ASSERT_EQ(ex.size(), 1u);
    EXPECT_EQ(ex[0], "std::runtime_error: routine failed");
}

TEST_F(RoutineTest, StopFromInsideAndStopAll) {
    // Filled only when StartRoutine returns. The body uses it after its first wait, in frame 1;
    // before that wait it would still be an empty handle.
    RoutineHandle self;
    auto body = [&, this]() -> Routine {
        Mark("run");
        co_await NextFrame();
        self.Stop();  // stopping itself while running ends it at its next wait
        Mark("rest");
        co_await NextFrame();
        Mark("never");
    };
    self = host->StartRoutine(body());
    Frames(3);
    EXPECT_EQ(marks, (Lines{"run@0", "rest@1"}));
    int n = 0;
    auto loop = [&]() -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    host->StartRoutine(loop());
    host->StartRoutine(loop());
    host->StopAllRoutines();
    Frames(2);
    // Each loop counted once inside its own start and was stopped before a frame could run.
    EXPECT_EQ(n, 2);
    // Zero here also covers the routine that stopped itself above.
    EXPECT_EQ(Eng().Routines().RunningCount(), 0u);
}

}  // namespace

// Log stream, main-thread queue, clocks, calendar arithmetic and the random generator.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/MainThread.h"
#include "engine/Random.h"
#include "support/EngineOnlyFixture.h"

using namespace engine;
using lexora::testing::EngineOnlyTest;
using lexora::testing::LogCapture;

namespace {

// Checks the log stream, the main-thread queue, the clocks, calendar arithmetic and random draws,
// using real threads where threading matters. Queue tests run on an engine fixture, and their
// posted actions run when Frames moves it ahead. The other tests need no engine and reach static
// functions whose state outlives a test. They therefore drop their subscriptions, take out the
// clock they installed, or seed the generator before drawing.
TEST(LogStreamTest, MainThreadSubscribersGetOnlyMainThreadEntries) {
    LogCapture log;
    // Atomic because the subscriber can be called from several worker threads at once.
    std::atomic<int> threaded{0};
    int token = Debug::SubscribeThreaded([&](const std::string&, const std::string&, LogType) { ++threaded; });
    Debug::LogError("main");
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([] {
            for (int j = 0; j < 100; ++j) Debug::LogWarning("worker");
        });
    }
    // Joining first makes sure that all worker entries have been logged before the subscription
    // ends and the count is read.
    for (auto& w : workers) w.join();
    Debug::UnsubscribeThreaded(token);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Error);
    // Four workers with 100 entries each, plus the one from the main thread, which threaded
    // subscribers get as well.
    EXPECT_EQ(threaded.load(), 401);
}

TEST(LogStreamTest, SubscribingAndUnsubscribingDuringDelivery) {
    std::vector<std::string> got;
    int second = 0;
    // The lambda refers to first inside its own initializer. That works because it reads the
    // variable only when a log entry arrives, after Subscribe has returned and the token is
    // stored.
    int first = Debug::Subscribe([&](const std::string& c, const std::string&, LogType) {
        got.push_back("first:" + c);
        // The callback goes on using its captures after removing itself, so delivery must keep the
        // callable alive until it returns.
        Debug::Unsubscribe(first);
        // Added while "one" is being delivered, this subscriber must not get that entry; its first
        // is "two".
        second = Debug::Subscribe([&](const std::string& c2, const std::string&, LogType) { got.push_back("second:" + c2); });
    });
    Debug::Log("one");
    Debug::Log("two");
    Debug::Unsubscribe(second);
    EXPECT_EQ(got, (std::vector<std::string>{"first:one", "second:two"}));
}

class QueueTest : public EngineOnlyTest {};

TEST_F(QueueTest, MainThreadQueueRunsPostedActionsInOrderOnTheNextFrame) {
    std::vector<int> ran;
    std::thread worker([&] {
        // The index is copied because the loop variable is gone when the action runs. ran needs no
        // lock: the worker only posts, and the vector is changed by the actions during Frames.
        for (int i = 0; i < 10; ++i) MainThread::Post([&ran, i] { ran.push_back(i); });
    });
    // Joining before the main thread posts fixes the order: 0 to 9 come ahead of the later
    // actions.
    worker.join();
    EXPECT_TRUE(ran.empty());
    MainThread::Post([&] {
        // Posting from an action does not deadlock; it runs on the following frame.
        MainThread::Post([&] { ran.push_back(100); });
    });
    // An action that throws is logged and must not keep the ones behind it from running, so 11
    // still arrives in the same frame.
    MainThread::Post([] { throw std::runtime_error("bad action"); });
    MainThread::Post([&] { ran.push_back(11); });
    LogCapture log;
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}));
    EXPECT_EQ(log.Of(LogType::Exception).size(), 1u);
    Frames(1);
    EXPECT_EQ(ran.back(), 100);
    // A further frame shows that no action runs twice: eleven values from the first frame and one
    // from the second make 12.
    Frames(1);
    EXPECT_EQ(ran.size(), 12u);
}

TEST_F(QueueTest, ExpectedWorkIsCountedUntilItsResultIsQueued) {
    std::vector<int> ran;
    // Work is announced before the worker starts, so the count covers it while nothing is queued
    // yet.
    MainThread::Expect();
    MainThread::Expect();
    EXPECT_EQ(MainThread::Expected(), 2u);
    std::thread worker([&] { MainThread::PostExpected([&] { ran.push_back(1); }); });
    worker.join();
    // The posted result moved one unit from expected to pending; the second announcement is still
    // open.
    EXPECT_EQ(MainThread::Expected(), 1u);
    EXPECT_EQ(MainThread::Pending(), 1u);
    MainThread::PostExpected(nullptr);  // a result without an action still counts off
    EXPECT_EQ(MainThread::Expected(), 0u);
    Frames(1);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(MainThread::Pending(), 0u);
}

TEST_F(QueueTest, VirtualClockMovesWithFramesAndWhenSet) {
    VirtualClock* clock = Eng().Virtual();
    ASSERT_NE(clock, nullptr);
    DateTime start = Clock::UtcNow();
    // At the default frame length 60 frames make one second. The tolerance below leaves room for
    // rounding each step.
    Frames(60);
    EXPECT_NEAR((Clock::UtcNow() - start).TotalSeconds(), 1.0, 1e-6);
    clock->SetUtcNow(DateTime(2024, 3, 5, 17, 45, 0));
    // 17:45 UTC plus 8 hours is 01:45 on the following day, so the date has to roll over too.
    clock->SetLocalOffset(TimeSpan::FromHours(8));
    EXPECT_EQ(Clock::LocalNow().ToString(), "2024-03-06 01:45:00");
    EXPECT_EQ(Clock::LocalNow().Kind(), DateTimeKind::Local);
    double before = Clock::RealtimeSinceStartup();
    clock->Advance(300);  // five minutes in the background: no frames ran
    EXPECT_DOUBLE_EQ(Clock::RealtimeSinceStartup(), before + 300);
}

TEST(DateTimeTest, CalendarFieldsAndArithmetic) {
    // A leap day just before midnight makes each step cross a boundary. Two seconds later it is
    // 00:00:00.500 on 1 March, and the half second does not show in the default text. The day of
    // the year is 31 + 29 = 60.
    DateTime d(2024, 2, 29, 23, 59, 58, 500);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.AddSeconds(2).ToString(), "2024-03-01 00:00:00");
    // 2025 has no 29 February, so the day is cut to the month's last one; going back 12 months to
    // 2023 does the same.
    EXPECT_EQ(d.AddYears(1).ToString(), "2025-02-28 23:59:58");
    EXPECT_EQ(d.AddMonths(-12).Day(), 28);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A tick is 100 ns, so a millisecond has 10,000 of them. Time given as .999 leaves 9,999 ticks
    // to the last one of the calendar.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9999);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1000).ToString(), "1970-01-01 00:00:01");
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddDays(1), std::out_of_range);
    EXPECT_EQ((DateTime(2024, 1, 2) - DateTime(2024, 1, 1)).TotalHours(), 24.0);
    // 3725 s = 3600 + 2 x 60 + 5; the getters give the parts, not totals.
    TimeSpan span = TimeSpan::FromSeconds(3725);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 2);
    EXPECT_EQ(span.Seconds(), 5);
}

// Clocks and values from outside stop at the calendar's edges instead of throwing out of a frame.
TEST(DateTimeTest, ClampedArithmeticStaysInTheCalendar) {
    struct Case {
        DateTime from;
        TimeSpan add;
        int64_t ticks;
    };
    const DateTime max = DateTime::MaxValue(), min = DateTime::MinValue();
    // Adding INT64_MAX to the largest date would overflow a signed 64-bit integer, so the limit
    // has to be applied without forming that sum. The last two rows stay inside the calendar and
    // must come out exact.
    for (const Case& c : {Case{max, TimeSpan::FromDays(1), DateTime::MaxTicks}, Case{max, TimeSpan(INT64_MAX), DateTime::MaxTicks},
                          Case{min, TimeSpan(-1), 0}, Case{min, TimeSpan(INT64_MIN), 0},
                          Case{max, TimeSpan(-1), DateTime::MaxTicks - 1}, Case{min, TimeSpan(5), 5}}) {
        EXPECT_EQ(c.from.AddClamped(c.add).Ticks(), c.ticks);
    }
    EXPECT_EQ(DateTime::FromTicksClamped(-7).Ticks(), 0);
    EXPECT_EQ(DateTime::FromTicksClamped(INT64_MAX).Ticks(), DateTime::MaxTicks);
    // The fraction is dropped, not rounded: 1.9 becomes one second.
    EXPECT_EQ(TimeSpan::FromWholeSecondsClamped(1.9).ticks, TimeSpan::TicksPerSecond);
    // The calendar spans about 3.16e11 seconds, so both inputs lie beyond it and get the same
    // limit.
    EXPECT_EQ(TimeSpan::FromWholeSecondsClamped(1e300), TimeSpan::FromWholeSecondsClamped(4e11));
    EXPECT_EQ(TimeSpan::FromWholeSecondsClamped(-1e300).ticks, -(DateTime::MaxTicks / TimeSpan::TicksPerSecond) * TimeSpan::TicksPerSecond);
    // Converting NaN to an integer is undefined in C++, so it needs its own case, which gives
    // zero.
    EXPECT_EQ(TimeSpan::FromWholeSecondsClamped(std::nan("")).ticks, 0);

    // Starts one second before the calendar ends. The 120 steps add two seconds, so the date stops
    // at the edge halfway through while the running time keeps counting.
    VirtualClock clock(DateTime(9999, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc), TimeSpan::FromHours(14));
    for (int i = 0; i < 120; ++i) clock.Advance(1.0 / 60);
    clock.Advance(1e30);
    clock.Advance(std::nan(""));
    EXPECT_EQ(clock.UtcNow().Ticks(), DateTime::MaxTicks);
    // A comparison with NaN is false, so this also fails if the NaN step was added to the running
    // time.
    EXPECT_GT(clock.RealtimeSinceStartup(), 1.9);
    Clock::Install(std::make_shared<VirtualClock>(clock));
    EXPECT_EQ(Clock::LocalNow().Ticks(), DateTime::MaxTicks);  // 14 hours past the edge: the edge
    // The installed clock is static state, so the copy must not stay in place for later tests.
    Clock::Install(nullptr);
}

TEST(LogStreamTest, OutsideTextIsEscapedForOneLogLine) {
    struct Case {
        std::string in, out;
    };
    // The backslash is escaped too, so a written "\n" stays distinct from a real line break. The
    // NUL row passes its length, 3 + 1 + 4 = 8, because a C string would end at the NUL.
    // Well-formed UTF-8 passes unchanged, but the control characters U+0080 to U+009F are escaped
    // by code point. Ill-formed sequences, such as the overlong e0 80 80 and the surrogate ed a0
    // 80, are escaped byte by byte.
    for (const Case& c : {Case{"plain text: ok", "plain text: ok"}, Case{"a\nb\r\tc", "a\\nb\\r\\tc"},
                          Case{"back\\slash", "back\\\\slash"}, Case{"\x1b[31mred", "\\x1b[31mred"},
                          Case{std::string("nul\0byte", 8), "nul\\x00byte"}, Case{"del\x7f", "del\\x7f"},
                          Case{"caf\xc3\xa9 \xe5\xb8\x82 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe5\xb8\x82 \xf0\x9f\x98\x80"},
                          Case{"c1 \xc2\x9b csi \xc2\x85", "c1 \\u009b csi \\u0085"},
                          Case{"bad \xff \xc3 \xe0\x80\x80 \xed\xa0\x80 \xf8\x88\x80", "bad \\xff \\xc3 \\xe0\\x80\\x80 \\xed\\xa0\\x80 \\xf8\\x88\\x80"}}) {
        EXPECT_EQ(Debug::Escape(c.in), c.out) << c.in;
    }
}

TEST(RandomTest, SeededDrawsRepeatAndStayInRange) {
    Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 5));
    // Seeding again with the same value must restart the same sequence.
    Random::InitState(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 5), first[i]);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 5);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
    for (int i = 0; i < 1000; ++i) {
        // The float form may return its upper bound, while the integer form above excludes it.
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
}

}  // namespace

/*
 * Supplies the time from one installed clock, either the operating system's or one moved by hand.
 * Clock's static calls all go through Current(), so Install switches every later reading at once.
 * Until a clock is installed, a SystemClock made on first use serves.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

double BootTimeSeconds() {
    timespec ts{};
#ifdef CLOCK_BOOTTIME
    clock_gettime(CLOCK_BOOTTIME, &ts);
#else
    clock_gettime(CLOCK_MONOTONIC, &ts);
#endif
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::shared_ptr<IClock>& Installed() {
    static std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    return clock;
}

}  // namespace

// The real-time counter runs from this construction, so a newly made SystemClock starts again near
// zero.
SystemClock::SystemClock() : start_(BootTimeSeconds()) {}

DateTime SystemClock::UtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 nanoseconds, so 1500 ns become 15 ticks.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

TimeSpan SystemClock::LocalOffset(DateTime utc) {
    std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving time in force at that
    // instant.
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

double SystemClock::RealtimeSinceStartup() { return BootTimeSeconds() - start_; }

VirtualClock::VirtualClock(DateTime utc, TimeSpan offset) : utc_(utc.WithKind(DateTimeKind::Utc)), offset_(offset) {}

void VirtualClock::Advance(double seconds) {
    // A NaN or infinity would stay in both running sums for good.
    if (!std::isfinite(seconds)) return;
    realtime_ += seconds;
    // Carry sub-tick remainders so many small frames add up exactly.
    pendingTicks_ += seconds * TimeSpan::TicksPerSecond;
    // floor keeps the remainder from 0 up to 1: three steps of 0.4 tick move the clock by 0, 0 and
    // 1, leaving 0.2, while -0.3 moves it by -1 and leaves 0.7.
    double whole = std::floor(pendingTicks_);
    pendingTicks_ -= whole;
    // The device clock stops at the calendar's edge instead of leaving it.
    constexpr double kLimit = static_cast<double>(DateTime::MaxTicks);
    // Bounded before the cast, because converting a double outside int64_t's range is undefined.
    const int64_t step = whole >= kLimit ? DateTime::MaxTicks : whole <= -kLimit ? -DateTime::MaxTicks : static_cast<int64_t>(whole);
    utc_ = utc_.AddClamped(TimeSpan(step));
}

IClock& Clock::Current() { return *Installed(); }
// Null brings back a fresh SystemClock. Do not keep a reference from Current() across this call,
// which may destroy the clock behind it.
void Clock::Install(std::shared_ptr<IClock> clock) { Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>(); }
DateTime Clock::LocalNow() {
    // Read once, so the offset is looked up for the same instant it is added to.
    DateTime utc = Current().UtcNow();
    return utc.AddClamped(Current().LocalOffset(utc)).WithKind(DateTimeKind::Local);
}

}  // namespace engine

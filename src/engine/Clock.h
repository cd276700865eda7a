// The device's clocks, read through one seam that tests and the headless driver can set.
#pragma once

#include <memory>

#include "engine/DateTime.h"

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Current UTC time of the device clock.
    virtual DateTime UtcNow() = 0;
    // Offset of the device's local time zone from UTC at the given UTC instant.
    virtual TimeSpan LocalOffset(DateTime utc) = 0;
    // Seconds since process start; keeps counting while the application is paused or suspended.
    virtual double RealtimeSinceStartup() = 0;
    // Advanced by the frame loop with each frame's real duration (virtual clocks only).
    virtual void Advance(double seconds) {}
};

// Reads the operating system's clocks (CLOCK_BOOTTIME for the real-time counter).
class SystemClock final : public IClock {
public:
    SystemClock();
    DateTime UtcNow() override;
    TimeSpan LocalOffset(DateTime utc) override;
    double RealtimeSinceStartup() override;

private:
    double start_;
};

// A settable clock: UTC time, time-zone offset and the real-time counter move only when told to.
class VirtualClock final : public IClock {
public:
    explicit VirtualClock(DateTime utc = DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
                          TimeSpan offset = TimeSpan());
    DateTime UtcNow() override { return utc_; }
    TimeSpan LocalOffset(DateTime) override { return offset_; }
    double RealtimeSinceStartup() override { return realtime_; }
    // Moves both the device clock and the real-time counter forward.
    void Advance(double seconds) override;
    void SetUtcNow(DateTime utc) { utc_ = utc.WithKind(DateTimeKind::Utc); }
    void SetLocalOffset(TimeSpan offset) { offset_ = offset; }
    void SetRealtime(double seconds) { realtime_ = seconds; }

private:
    DateTime utc_;
    TimeSpan offset_;
    double realtime_ = 0;
    double pendingTicks_ = 0;
};

// Process-wide access to the current clock (the frame loop installs it).
class Clock {
public:
    static IClock& Current();
    static void Install(std::shared_ptr<IClock> clock);
    static DateTime UtcNow() { return Current().UtcNow(); }
    static DateTime LocalNow();
    static TimeSpan LocalOffset() { return Current().LocalOffset(Current().UtcNow()); }
    static double RealtimeSinceStartup() { return Current().RealtimeSinceStartup(); }
};

}  // namespace engine

/*
 * Reads the device and server clocks and applies the rule for today to three readings passed in,
 * so the rule itself reads no clock.
 */
#include "meta/daily/DailyClock.h"

#include "app/time/TimeUtils.h"
#include "engine/Clock.h"

namespace lexora {

engine::DateTime DailyClock::DeviceUtcNow() { return engine::Clock::UtcNow(); }

engine::DateTime DailyClock::DeviceLocalNow() { return engine::Clock::LocalNow(); }

engine::DateTime DailyClock::ServerNow() { return TimeUtils::ServerTime(); }

engine::DateTime DailyClock::TodayFrom(const engine::DateTime& deviceUtc, const engine::DateTime& deviceLocal,
                                       const engine::DateTime& server) {
    // UTC is compared, not local time, whose zone offset would count as a clock difference.
    const int64_t apart = (deviceUtc - server).ticks;
    const int64_t limit = kAgreeSeconds * engine::TimeSpan::TicksPerSecond;
    // Both bounds are inclusive: 3600 s ahead or behind still gives the local time, 3601 s the
    // server's.
    return (apart <= limit && apart >= -limit) ? deviceLocal : server;
}

}  // namespace lexora

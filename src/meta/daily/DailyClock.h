// The clocks the daily levels read, in one place: the device's clock (UTC and local), the server's
// clock, and "today" chosen between them. Today is the device's local date while the device and server
// clocks agree within one hour, else the server's date; the month list and the play-date correction
// read the server's date alone.
#pragma once

#include "engine/DateTime.h"

namespace lexora {

class DailyClock {
public:
    // How far the device's UTC clock may stand from the server's before the server's date counts.
    static constexpr int64_t kAgreeSeconds = 3600;

    static engine::DateTime DeviceUtcNow();
    static engine::DateTime DeviceLocalNow();
    static engine::DateTime ServerNow();
    // The server time's date.
    static engine::DateTime ServerDate() { return ServerNow().Date(); }
    // Today by the rule above (a date-time; callers take its date).
    static engine::DateTime Today() { return TodayFrom(DeviceUtcNow(), DeviceLocalNow(), ServerNow()); }
    // The rule itself, on given readings.
    static engine::DateTime TodayFrom(const engine::DateTime& deviceUtc, const engine::DateTime& deviceLocal,
                                      const engine::DateTime& server);
};

}  // namespace lexora

// The time window of a timed activity, compared with the server clock: joinable from its start until
// minOpenTime seconds before its end, running until its end (exclusive), ended strictly after it.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/DateTime.h"

namespace lexora {

class TimeComponent {
public:
    // Both ends 1970-01-01 00:00:00.
    TimeComponent();
    // From date-time texts ("yyyy/MM/dd HH:mm:ss"; one-digit fields and '-' between the date's fields
    // are accepted too). A text that does not parse logs "TimeComponent ctor exception: start = <start>
    //  end = <end>" and gives both ends the zero date, so the window is never live.
    TimeComponent(std::string_view start, std::string_view end, int minOpenTime);
    // From Unix seconds, as the device's local date-times.
    TimeComponent(int64_t start, int64_t end, int minOpenTime);
    TimeComponent(engine::DateTime start, engine::DateTime end, int minOpenTime);

    // The last instant at which the activity can still be joined.
    engine::DateTime startTimeAtLatest() const;
    // startTime <= now < endTime.
    bool IsInTime(const engine::DateTime& now) const;
    // startTime <= now < startTimeAtLatest.
    bool IsInStartupTime(const engine::DateTime& now) const;
    // now > endTime.
    bool IsEnd(const engine::DateTime& now) const;

    int minOpenTime = 0;  // seconds
    engine::DateTime startTime;
    engine::DateTime endTime;
};

}  // namespace lexora

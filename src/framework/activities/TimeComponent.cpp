/*
 * Builds an activity's time window from texts, Unix seconds or ready date-times, and answers where
 * a given moment lies in it. Input that cannot be converted is logged and leaves an empty window,
 * start equal to end, so callers get no exception.
 */
#include "framework/activities/TimeComponent.h"

#include <string>

#include "app/core/Log.h"
#include "app/time/TimeUtils.h"
#include "engine/Clock.h"
#include "engine/DateTimeFormat.h"

namespace lexora {

namespace {

bool ParseDateTime(std::string_view text, engine::DateTime& out) {
    return engine::DateTimeFormat::TryParseExact(text, "yyyy/M/d H:m:s", out) ||
           engine::DateTimeFormat::TryParseExact(text, "yyyy-M-d H:m:s", out);
}

}  // namespace

// endTime copies startTime, which therefore has to be declared first in the class.
TimeComponent::TimeComponent() : startTime(TimeUtils::Zero().WithKind(engine::DateTimeKind::Unspecified)), endTime(startTime) {}

TimeComponent::TimeComponent(std::string_view start, std::string_view end, int minOpen) : TimeComponent() {
    minOpenTime = minOpen;
    engine::DateTime from, to;
    // Parsing goes into locals so that one bad text leaves both ends at zero, never a half-set
    // window.
    if (ParseDateTime(start, from) && ParseDateTime(end, to)) {
        startTime = from;
        endTime = to;
        return;
    }
    Log::Error("TimeComponent ctor exception: start = " + std::string(start) + "  end = " + std::string(end));
}

TimeComponent::TimeComponent(int64_t start, int64_t end, int minOpen) : TimeComponent() {
    minOpenTime = minOpen;
    try {
        const engine::TimeSpan offset = engine::Clock::LocalOffset();
        const engine::DateTime epoch = engine::DateTime::UnixEpoch().WithKind(engine::DateTimeKind::Local);
        // The local offset is added by hand: with an offset of two hours, second 0 becomes 02:00
        // on 1 January 1970.
        startTime = epoch.AddSeconds(static_cast<double>(start)).Add(offset);
        endTime = epoch.AddSeconds(static_cast<double>(end)).Add(offset);
    } catch (const std::exception&) {
        // startTime may already be set when computing the end throws, so both are reset.
        startTime = endTime = TimeComponent().startTime;
        Log::Error("TimeComponent ctor exception: start = " + std::to_string(start) + "  end = " + std::to_string(end));
    }
}

TimeComponent::TimeComponent(engine::DateTime start, engine::DateTime end, int minOpen)
    : minOpenTime(minOpen), startTime(start), endTime(end) {}

engine::DateTime TimeComponent::startTimeAtLatest() const {
    // With an end of 12:00:00 and minOpenTime 600, the latest start is 11:50:00. The cast keeps
    // the product in 64 bits.
    return endTime.AddTicks(-int64_t(minOpenTime) * engine::TimeSpan::TicksPerSecond);
}

bool TimeComponent::IsInTime(const engine::DateTime& now) const { return startTime <= now && now < endTime; }

bool TimeComponent::IsInStartupTime(const engine::DateTime& now) const {
    // If minOpenTime is at least the window's length, this is never true.
    return startTime <= now && now < startTimeAtLatest();
}

// At the exact end moment IsInTime is already false and this is not yet true.
bool TimeComponent::IsEnd(const engine::DateTime& now) const { return now > endTime; }

}  // namespace lexora

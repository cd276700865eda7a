/*
 * Turns the calendar text into a weekly window and answers questions about a given moment from it.
 * Parse reads the parts, and the query methods then work from the parsed fields and the time
 * handed in, keeping no state of their own. LastEnd is the base of the two questions about the
 * past, HoursPastLastEnd and LastEndedWheelId.
 */
#include "meta/passes/wheel/WheelCalendar.h"

#include <vector>

#include "app/helpers/CommonMethod.h"

namespace lexora {

namespace {

std::optional<WheelWeekday> ParseWeekday(const std::string& text) {
    const std::vector<std::string> parts = CommonMethod::TryParseListString(text, '&');
    // Weekday and hour are required, the minute stays 0 when left out: "2&10" reads as Wednesday
    // 10:00.
    if (parts.size() < 2) return std::nullopt;
    WheelWeekday w;
    w.weekday = CommonMethod::TryParseInt(parts[0]);
    w.hour = CommonMethod::TryParseInt(parts[1]);
    if (parts.size() > 2) w.minute = CommonMethod::TryParseInt(parts[2]);
    return w;
}

int Weekday(const engine::DateTime& now) { return static_cast<int>(CommonMethod::GetStartOfWeekMonday(now)); }

// Midnight that begins the week of now: on a Thursday (3) three days come off the date.
engine::DateTime Monday(const engine::DateTime& now) { return now.Date().AddDays(-Weekday(now)); }

// Minutes since the calendar's origin (seconds dropped).
int64_t WholeMinutes(const engine::DateTime& t) { return t.Ticks() / engine::TimeSpan::TicksPerMinute; }

}  // namespace

std::optional<WheelCalendar> WheelCalendar::Parse(const std::string& text) {
    const std::vector<std::string> parts = CommonMethod::TryParseListString(text, ';');
    if (parts.size() < 3) return std::nullopt;
    const std::vector<std::string> window = CommonMethod::TryParseListString(parts[2], ',');
    if (window.size() < 2) return std::nullopt;
    std::optional<WheelWeekday> start = ParseWeekday(window[0]);
    std::optional<WheelWeekday> end = ParseWeekday(window[1]);
    if (!start || !end) return std::nullopt;
    WheelCalendar calendar;
    calendar.baseDate = CommonMethod::TryParseDateTime(parts[0], TIME_FORMAT);
    calendar.baseId = CommonMethod::TryParseInt(parts[1]);
    calendar.start = *start;
    calendar.end = *end;
    return calendar;
}

bool WheelCalendar::IsOpen(const engine::DateTime& now) const {
    const int w = Weekday(now);
    const int h = now.Hour();
    const int m = now.Minute();
    if (w < start.weekday || w > end.weekday) return false;
    const bool afterStart = w > start.weekday || h > start.hour || (h == start.hour && m >= start.minute);
    // An end hour of 24 needs no case of its own: on the last day h is at most 23, so h < 24 keeps
    // the window open to midnight.
    const bool beforeEnd = w < end.weekday || h < end.hour || (h == end.hour && m < end.minute);
    return afterStart && beforeEnd;
}

int WheelCalendar::WheelId(const engine::DateTime& now) const {
    // TimeSpan's whole days cut toward zero, as do the integer division and remainder below.
    const int days = (now - baseDate).Days();
    // The - 1 and + 1 around the remainder keep 52 in the cycle instead of 0: base id 50 after 21
    // days gives (50 + 3 - 1) % 52 + 1 = 1, and a week earlier 52.
    return ((baseId + days / 7 - 1) % 52) + 1;
}

engine::DateTime WheelCalendar::WeekEnd(const engine::DateTime& now) const {
    return now.Date().AddDays(end.weekday - Weekday(now)).AddHours(end.hour).AddMinutes(end.minute);
}

engine::DateTime WheelCalendar::LastEnd(const engine::DateTime& now) const {
    const engine::DateTime thisWeek = Monday(now).AddDays(end.weekday).AddHours(end.hour).AddMinutes(end.minute);
    // With an end of Sunday 24:00, Monday 00:00 already belongs to the new week, whose own end
    // lies seven days ahead; taking 7 days off gives the end just reached.
    return WholeMinutes(now) >= WholeMinutes(thisWeek) ? thisWeek : thisWeek.AddDays(-7);
}

int WheelCalendar::HoursPastLastEnd(const engine::DateTime& now) const {
    return static_cast<int>((WholeMinutes(now) - WholeMinutes(LastEnd(now))) / 60);
}

// The end is exclusive and may fall on the first minute of the next wheel's week, so the id is
// taken one minute earlier, still inside the window that closed.
int WheelCalendar::LastEndedWheelId(const engine::DateTime& now) const { return WheelId(LastEnd(now).AddMinutes(-1)); }

}  // namespace lexora

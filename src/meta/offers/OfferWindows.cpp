/*
 * Turns configuration text into weekly windows, dates and tick counts, and tells which window,
 * week or install range a time falls in. The parsers share two helpers: Parts cuts a text at one
 * separator, and Integer reads a field whole or not at all. The endless and holiday texts are cut
 * by ';', their window lists by ',', and a single point by '&'. The parsed struct is then handed,
 * together with a time, to EndlessWindowAt or HolidayWeekNumber, and no state is kept between
 * calls.
 */
#include "meta/offers/OfferWindows.h"

#include <charconv>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "engine/DateTimeFormat.h"

namespace lexora::offers {

namespace {

// The whole text must be the number: "12a" leaves ptr short of end and is refused, as are an empty
// text, leading blanks, a plus sign and a value too large for int.
std::optional<int> Integer(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Empty fields are kept, so "a;;b" gives "a", "" and "b", and an empty text gives one empty part.
// The result therefore has at least one element.
std::vector<std::string> Parts(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

}  // namespace

// The start minute is inside and the end minute outside. A window from day 1 10:00 to day 3 20:00
// holds on day 1 at 10:00 and on day 3 at 19:59, but not on day 3 at 20:00.
bool WeeklyWindow::Holds(int d, int h, int m) const {
    if (d < start.day || d > end.day) return false;
    if (d == start.day && (h > start.hour || (h == start.hour && m >= start.minute))) return true;
    if (start.day < d && d < end.day) return true;
    return d == end.day && (h < end.hour || (h == end.hour && m < end.minute));
}

// DayOfWeek counts from Sunday 0, so adding 6 modulo 7 moves Monday 1 to 0 and Sunday 0 to 6.
int WeekdayIndex(const engine::DateTime& time) { return (static_cast<int>(time.DayOfWeek()) + 6) % 7; }

int64_t DaysBetween(const engine::DateTime& base, const engine::DateTime& time) {
    return (time - base).ticks / engine::TimeSpan::TicksPerDay;
}

std::optional<WindowPoint> ParseWindowPoint(const std::string& text) {
    const std::vector<std::string> fields = Parts(text, '&');
    if (fields.size() < 2) return std::nullopt;
    const std::optional<int> day = Integer(fields[0]), hour = Integer(fields[1]);
    // Only an absent minute counts as 0: "2&18" is day 2 at 18:00, while "2&18&x" is refused.
    const std::optional<int> minute = fields.size() > 2 ? Integer(fields[2]) : std::optional<int>(0);
    if (!day || !hour || !minute) return std::nullopt;
    return WindowPoint{*day, *hour, *minute};
}

std::optional<engine::DateTime> ParseDateText(const std::string& text) {
    for (const char* format : {"yyyy/M/d HH:mm:ss", "yyyy/M/d", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        engine::DateTime parsed;
        if (engine::DateTimeFormat::TryParseExact(text, format, parsed)) return parsed;
    }
    return std::nullopt;
}

std::optional<EndlessWindows> ParseEndlessWindows(const std::string& text) {
    if (text.empty() || text == "-1") return std::nullopt;
    const std::vector<std::string> parts = Parts(text, ';');
    const std::vector<std::string> points = parts.size() >= 3 ? Parts(parts[2], ',') : std::vector<std::string>{};
    std::optional<engine::DateTime> base = parts.empty() ? std::nullopt : ParseDateText(parts[0]);
    std::optional<int> baseId = parts.size() >= 2 ? Integer(parts[1]) : std::nullopt;
    std::optional<WindowPoint> p[4];
    bool pointsRead = points.size() >= 4;
    // Reading stops at the first bad point, and the entries of p are dereferenced only after the
    // check below has passed.
    for (size_t i = 0; pointsRead && i < 4; ++i) pointsRead = (p[i] = ParseWindowPoint(points[i])).has_value();
    if (!base || !baseId || !pointsRead) {
        Log::Error("EndlessGift: the window text is malformed, no chain opens: " + text);
        return std::nullopt;
    }
    if (WeekdayIndex(*base) != 0 || base->TimeOfDay().ticks != 0) {
        Log::Error("EndlessGift: the window base date is not a Monday 00:00, ids change inside windows: " + parts[0]);
    }
    // End points carry no minute.
    p[1]->minute = 0;
    // EndlessWindowAt builds the window's end from the hour alone, so a minute kept here would
    // make Holds and the reported end disagree.
    p[3]->minute = 0;
    return EndlessWindows{*base, *baseId, {*p[0], *p[1]}, {*p[2], *p[3]}};
}

std::optional<EndlessWindowNow> EndlessWindowAt(const EndlessWindows& windows, const engine::DateTime& time) {
    const int d = WeekdayIndex(time), h = time.Hour(), m = time.Minute();
    const WeeklyWindow* window = nullptr;
    bool second = false;
    if (windows.first.start.day <= d && d <= windows.first.end.day) {
        window = &windows.first;
    } else if (windows.second.start.day <= d && d <= windows.second.end.day) {
        window = &windows.second;
        second = true;
    }
    if (!window || !window->Holds(d, h, m)) return std::nullopt;
    EndlessWindowNow now;
    // Counts from today's midnight: on day 1, a window ending on day 3 at hour 20 ends two days
    // later at 20:00.
    now.end = time.Date().AddDays(window->end.day - d).AddHours(window->end.hour);
    const int64_t week = DaysBetween(windows.baseDate, time) / 7;
    // Each week takes two ids, one per window. With base id 100 and a time 15 days after the base,
    // week is 2, so the first window is 104 and the second 105.
    now.eventId = static_cast<int>(windows.baseId + 2 * week + (second ? 1 : 0));
    return now;
}

std::optional<HolidayWindow> ParseHolidayWindow(const std::string& text) {
    const std::vector<std::string> parts = Parts(text, ';');
    if (parts.size() < 2) return std::nullopt;
    const std::vector<std::string> points = Parts(parts[1], ',');
    if (points.size() < 2) return std::nullopt;
    std::optional<WindowPoint> start = ParseWindowPoint(points[0]), end = ParseWindowPoint(points[1]);
    if (!start || !end) return std::nullopt;
    return HolidayWindow{CommonMethod::TryParseDateTime(parts[0], "yyyy/M/d"), {*start, *end}};
}

int HolidayWeekNumber(const HolidayWindow& window, const engine::DateTime& time) {
    // Days 0 to 6 after the base date are week 1, and day 7 starts week 2.
    return static_cast<int>(DaysBetween(window.baseDate, time) / 7 + 1);
}

bool InstallTimeInRange(const std::string& range, const std::string& installTime) {
    if (range.empty() || range == "-1") return false;
    const std::vector<std::string> ends = Parts(range, '&');
    // Both ends are required; a range with one side left empty holds nothing.
    if (ends.size() < 2 || ends[0].empty() || ends[1].empty()) return false;
    const engine::DateTime from = CommonMethod::TryParseDateTime(ends[0], "yyyy/M/dd HH:mm:ss");
    const engine::DateTime to = CommonMethod::TryParseDateTime(ends[1], "yyyy/M/dd HH:mm:ss");
    const engine::DateTime install = CommonMethod::TryParseDateTime(installTime, "yyyy-MM-dd HH:mm:ss");
    return from <= install && install <= to;
}

std::string TicksText(const engine::DateTime& time) { return std::to_string(time.Ticks()); }

// Zero is refused, so the "0" that TicksText writes for a time of zero ticks reads back as none.
// An accepted count is marked as UTC.
std::optional<engine::DateTime> FromTicksText(const std::string& text) {
    int64_t ticks = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
    if (ec != std::errc() || ptr != end || text.empty() || ticks <= 0 || ticks > engine::DateTime::MaxTicks) return std::nullopt;
    return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

}  // namespace lexora::offers

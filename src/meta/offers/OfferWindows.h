// The time rules of the endless gift and the offer packs, as plain functions of their configuration text
// and the server time: the weekly windows (weekday 0 is Monday), the endless gift's event ids, the
// install-time rule of the "_New" tables, the date texts of the tables and the tick counts of the stored
// loop-pack start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/DateTime.h"

namespace lexora::offers {

// A window point: weekday (0 Monday .. 6 Sunday), hour and minute.
struct WindowPoint {
    int day = 0;
    int hour = 0;
    int minute = 0;
};

struct WeeklyWindow {
    WindowPoint start;
    WindowPoint end;
    // Whether the window holds at weekday d, hour h, minute m: on its start day from the start time on,
    // on the days strictly between, on its end day before the end time (a window of one day holds when
    // either clause does). A window never wraps past Sunday.
    bool Holds(int d, int h, int m) const;
};

// The weekday index of a time, Monday 0.
int WeekdayIndex(const engine::DateTime& time);
// Whole days from base to time, truncated toward zero.
int64_t DaysBetween(const engine::DateTime& base, const engine::DateTime& time);

// "day&hour[&minute]"; none when a field is missing or not an integer.
std::optional<WindowPoint> ParseWindowPoint(const std::string& text);

// A date text of the tables: "yyyy/M/d HH:mm:ss", "yyyy/M/d", "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd";
// none for anything else.
std::optional<engine::DateTime> ParseDateText(const std::string& text);

// Constant 28: "base date;base id;W1 start,W1 end,W2 start,W2 end".
struct EndlessWindows {
    engine::DateTime baseDate;
    int baseId = 0;
    WeeklyWindow first;
    WeeklyWindow second;
};
// None (logged) for an empty or malformed text. The base date must be a Monday 00:00, or ids would change
// inside a window; another base date is logged and still used.
std::optional<EndlessWindows> ParseEndlessWindows(const std::string& text);

// The endless window holding at the time: its event id and its end.
struct EndlessWindowNow {
    int eventId = 0;
    engine::DateTime end;
};
// The window is chosen by the day alone: a day in the first window's days tests only the first window,
// so a time after the first window's end on its last day is outside both (even when the second window
// has begun that day).
std::optional<EndlessWindowNow> EndlessWindowAt(const EndlessWindows& windows, const engine::DateTime& time);

// Constant 31: "base date;start,end", the base date "yyyy/M/d" (1970-01-01 when it does not parse).
struct HolidayWindow {
    engine::DateTime baseDate;
    WeeklyWindow window;
};
std::optional<HolidayWindow> ParseHolidayWindow(const std::string& text);
// The week number of the time: whole weeks since the base date, plus 1.
int HolidayWeekNumber(const HolidayWindow& window, const engine::DateTime& time);

// A "from&to" install-time range ("yyyy/M/dd HH:mm:ss" each) holds the install time ("yyyy-MM-dd
// HH:mm:ss"; a text that does not parse is 1970-01-01), both ends included; false when the range is not set.
bool InstallTimeInRange(const std::string& range, const std::string& installTime);

// .NET ticks (100 ns since 0001-01-01) as a decimal text, and back: a positive integer is a tick count
// (none otherwise, or past the calendar).
std::string TicksText(const engine::DateTime& time);
std::optional<engine::DateTime> FromTicksText(const std::string& text);

}  // namespace lexora::offers

// The wheel's weekly calendar (constant 30): "base date;base id;start,end" with start and end as
// weekday&hour[&minute], weekday 0 Monday to 6 Sunday, hours 0 to 24 (24 is the midnight that ends the
// day), all on server time. The window never wraps past Sunday; the wheel id advances one a week from the
// base id and cycles 1 to 52.
#pragma once

#include <optional>
#include <string>

#include "engine/DateTime.h"

namespace lexora {

struct WheelWeekday {
    int weekday = 0;
    int hour = 0;
    int minute = 0;
};

struct WheelCalendar {
    static constexpr const char* TIME_FORMAT = "yyyy/M/d";

    engine::DateTime baseDate;
    int baseId = 0;
    WheelWeekday start, end;

    // None when the text lacks its three parts or its window lacks start or end; unreadable numbers
    // read 0 (logged), an unreadable base date is 1 January 1970.
    static std::optional<WheelCalendar> Parse(const std::string& text);

    // Inside the window: start inclusive, end exclusive, never across Sunday.
    bool IsOpen(const engine::DateTime& now) const;
    // The week's id: whole days since the base date cut toward zero, weeks cut toward zero, then
    // ((base id + weeks - 1) remainder 52) + 1 with the dividend's sign (0 or below matches no row).
    int WheelId(const engine::DateTime& now) const;
    // The end of this week's window (FinishTime).
    engine::DateTime WeekEnd(const engine::DateTime& now) const;
    // The most recent window end at or before now (this week's or last week's).
    engine::DateTime LastEnd(const engine::DateTime& now) const;
    // Whole hours since LastEnd (minutes counted, seconds not).
    int HoursPastLastEnd(const engine::DateTime& now) const;
    // The id of the wheel whose window ended at LastEnd.
    int LastEndedWheelId(const engine::DateTime& now) const;
};

}  // namespace lexora

// lexora-content calendars: the timed events' packaged calendars, made at build time from the rotations
// of content/calendars/*.txt so that they run for years ahead of the build.
//
// A rotation file names its table and extends the table file of the content folder (its rows are kept
// first, as written) with windows that recur from a Monday on, one cycle after another:
//
//   table Static.db/FestivalOpenConfig     the table file content/db/<Db>/<Table>.csv it extends
//   format yyyy/MM/dd HH:mm:ss              how the windows' dates are written
//   from 2026-02-02 every 4 weeks           the first cycle's Monday (UTC) and the cycle's length
//   years 5                                 cycles start up to the end of the build's year + 5
//   at 4d for 7d: {id},{start},{end},...    a window that opens 4 days after each cycle's Monday and
//                                           lasts 7 days ("2d12h30m" also reads), and its row: {id}
//                                           the next id after the table's highest, {start} and {end}
//                                           the window's dates, {a|b|c} one choice a cycle in turn
//
// The rows are written in the order their windows open; a cycle's windows in the order of their lines.
#pragma once

#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace lexora::content {

// Makes every calendar of contentDir/calendars into outDir/db/<Db>/<Table>.csv for cycles that start
// before the end of the year `years` after today's; false (and error set) on a malformed rotation.
bool MakeCalendars(const std::string& contentDir, const std::string& outDir, engine::DateTime today, std::string& error);

// One table's windows, in ms since 1970 (UTC).
struct CalendarWindows {
    std::string table;
    bool timedEvent = false;  // one of the timed events that the weekly rotation covers
    std::vector<std::pair<int64_t, int64_t>> windows;
};

// The calendars' faults as seen on `today`: a calendar whose last window ends within a year of it, and,
// over the year from it, a week (Monday to Monday) in which no timed event is open and an eight-week span
// in which a timed event never is.
std::vector<std::string> CheckCalendars(const std::vector<CalendarWindows>& calendars, engine::DateTime today);

// lexora-content calendars --content DIR --out GENERATED [--today yyyy-MM-dd]
int CalendarsCommand(const std::vector<std::string>& args);

}  // namespace lexora::content

/*
 * Extends database tables with rows for recurring time windows, and separately checks finished
 * calendars for gaps. For each rotation file, MakeCalendars has ReadCalendar fill a Calendar, then
 * WriteCalendar takes the content folder's table and appends one row per window and cycle, with
 * FillRow putting in ids, dates and choices. A failing step returns false with its reason in
 * error, which CalendarsCommand prints and turns into an exit code. CheckCalendars shares no state
 * with this path: it works on windows its caller hands in.
 */
#include "ContentCalendars.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "ContentText.h"
#include "engine/Clock.h"
#include "engine/DateTimeFormat.h"

namespace lexora::content {

namespace fs = std::filesystem;

namespace {

// One "at" line: the window's offset into its cycle and length, in seconds, and its row template.
struct CalendarWindow {
    int64_t offset = 0;
    int64_t length = 0;
    std::string row;
};

struct Calendar {
    std::string db, table, format;
    engine::DateTime from;
    // Stays 0 until a from line is read, which ReadCalendar's last check uses to notice a missing
    // one.
    int weeks = 0;
    int years = 5;
    std::vector<CalendarWindow> windows;
};

constexpr int64_t kDay = 86400;

// "4d", "14d12h", "30m": days, hours and minutes in any order; false for anything else or nothing.
bool ReadSpan(const std::string& text, int64_t& seconds) {
    // Adds up pairs of number and unit: "2d12h30m" gives 172800 + 43200 + 1800 = 217800 seconds.
    // On false, seconds may hold a partial sum.
    seconds = 0;
    if (text.empty()) return false;
    int64_t number = 0;
    bool digits = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            digits = true;
            // Tested after each digit, so number stays far below overflow however long the run of
            // digits is.
            if (number > 100000) return false;
            continue;
        }
        if (!digits) return false;
        if (c == 'd') seconds += number * kDay;
        else if (c == 'h') seconds += number * 3600;
        else if (c == 'm') seconds += number * 60;
        else return false;
        number = 0;
        digits = false;
    }
    // Digits left without a unit, as in "4" or "4d12", make the whole span invalid.
    return !digits;
}

// Settings may come in any order, since completeness is checked after the last line. A repeated
// setting replaces the earlier one, while at lines add up.
bool ReadCalendar(const fs::path& file, Calendar& cal, std::string& error) {
    std::string text;
    if (!text::ReadFile(file, text, error)) return false;
    std::istringstream in(text);
    int lineNo = 0;
    const auto fail = [&](const std::string& why) {
        error = file.string() + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        line = text::Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const auto w = text::Words(line);
        if (w[0] == "table") {
            const size_t slash = w.size() == 2 ? w[1].find('/') : std::string::npos;
            if (slash == std::string::npos) return fail("table wants <Db>/<Table>");
            cal.db = w[1].substr(0, slash);
            cal.table = w[1].substr(slash + 1);
        } else if (w[0] == "format") {
            // Takes the rest of the line after the six letters of "format", not w[1], because a
            // format such as "yyyy/MM/dd HH:mm:ss" has a space in it.
            cal.format = text::Trim(line.substr(6));
        } else if (w[0] == "from") {
            // The word count is tested first, so the reads of w after it are in range. A cycle of
            // 0 weeks is refused because WriteCalendar's loop would never advance.
            if (w.size() != 5 || w[2] != "every" || w[4] != "weeks" ||
                !engine::DateTimeFormat::TryParseExact(w[1], "yyyy-MM-dd", cal.from) || !text::ToInt(w[3], cal.weeks) || cal.weeks < 1) {
                return fail("from wants \"from yyyy-MM-dd every N weeks\"");
            }
            if (cal.from.DayOfWeek() != engine::DayOfWeek::Monday) return fail("a cycle starts on a Monday");
        } else if (w[0] == "years") {
            if (w.size() != 2 || !text::ToInt(w[1], cal.years) || cal.years < 1) return fail("years wants a number from 1");
        } else if (w[0] == "at") {
            // The first colon ends the head, so the row after it may hold colons of its own.
            const size_t colon = line.find(':');
            const auto head = text::Words(line.substr(0, colon == std::string::npos ? 0 : colon));
            CalendarWindow window;
            if (colon == std::string::npos || head.size() != 4 || head[2] != "for" || !ReadSpan(head[1], window.offset) ||
                !ReadSpan(head[3], window.length) || window.length <= 0) {
                return fail("at wants \"at <offset> for <length>: <row>\"");
            }
            window.row = text::Trim(line.substr(colon + 1));
            if (window.row.find("{id}") == std::string::npos || window.row.find("{start}") == std::string::npos ||
                window.row.find("{end}") == std::string::npos) {
                return fail("a window's row wants {id}, {start} and {end}");
            }
            cal.windows.push_back(window);
        } else {
            return fail("unknown line \"" + w[0] + "\"");
        }
    }
    if (cal.table.empty() || cal.format.empty() || cal.weeks == 0 || cal.windows.empty()) {
        error = file.string() + ": a calendar wants its table, format, from line and at least one window";
        return false;
    }
    return true;
}

// The row with its placeholders filled: {a|b|c} takes choice `cycle` modulo the choices.
bool FillRow(const std::string& row, int id, const std::string& start, const std::string& end, int64_t cycle, std::string& out,
             std::string& error) {
    out.clear();
    for (size_t i = 0; i < row.size();) {
        if (row[i] != '{') {
            out += row[i++];
            continue;
        }
        const size_t close = row.find('}', i);
        if (close == std::string::npos) {
            error = "an unclosed { in \"" + row + "\"";
            return false;
        }
        const std::string key = row.substr(i + 1, close - i - 1);
        i = close + 1;
        if (key == "id") out += std::to_string(id);
        else if (key == "start") out += start;
        else if (key == "end") out += end;
        else {
            // Any other key is a list of choices: in "{a|b|c}" cycle 4 takes index 4 % 3 = 1, so
            // "b". Fewer than two choices is an error, which catches misspelt placeholder names.
            std::vector<std::string> choices;
            std::istringstream in(key);
            for (std::string c; std::getline(in, c, '|');) choices.push_back(c);
            if (choices.size() < 2) {
                error = "{" + key + "} is no placeholder";
                return false;
            }
            out += choices[static_cast<size_t>(cycle % static_cast<int64_t>(choices.size()))];
        }
    }
    return true;
}

bool WriteCalendar(const Calendar& cal, const std::string& contentDir, const std::string& outDir, engine::DateTime today,
                   std::string& error) {
    const fs::path source = fs::path(contentDir) / "db" / cal.db / (cal.table + ".csv");
    std::string table;
    if (!text::ReadFile(source, table, error)) return false;
    // Without this line break the first added row would run on from the table's last one.
    if (!table.empty() && table.back() != '\n') table += '\n';
    // Ids go on from the table's highest.
    int next = 0;
    {
        std::istringstream in(table);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            int id = 0;
            // Lines whose first cell is no integer do not count. With no ids at all, next stays 0
            // and the first new row gets 1.
            if (text::ToInt(line.substr(0, line.find(',')), id)) next = std::max(next, id);
        }
    }
    ++next;
    // An exclusive limit on cycle starts: a build in 2026 with years 5 stops before 2032-01-01. A
    // window of the last cycle may still end after it.
    const engine::DateTime until(today.Year() + cal.years + 1, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    const int64_t first = cal.from.ToUnixSeconds(), last = until.ToUnixSeconds();
    const int64_t cycleLength = static_cast<int64_t>(cal.weeks) * 7 * kDay;
    const auto date = [&](int64_t seconds) {
        return engine::DateTimeFormat::Format(engine::DateTime::FromUnixMilliseconds(seconds * 1000), cal.format);
    };
    // Counts from the rotation's first Monday and not from today, so a cycle keeps its number, and
    // with it its choices, whatever day the build runs.
    for (int64_t cycle = 0; first + cycle * cycleLength < last; ++cycle) {
        const int64_t monday = first + cycle * cycleLength;
        for (const CalendarWindow& w : cal.windows) {
            std::string row;
            // With a cycle Monday of 2026-02-02, "at 4d for 7d" fills {start} from 2026-02-06 and
            // {end} from 2026-02-13, both at midnight.
            if (!FillRow(w.row, next++, date(monday + w.offset), date(monday + w.offset + w.length), cycle, row, error)) {
                error = cal.table + ": " + error;
                return false;
            }
            table += row + "\n";
        }
    }
    return text::WriteText(fs::path(outDir) / "db" / cal.db / (cal.table + ".csv"), table, error);
}

}  // namespace

bool MakeCalendars(const std::string& contentDir, const std::string& outDir, engine::DateTime today, std::string& error) {
    const fs::path folder = fs::path(contentDir) / "calendars";
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (e.path().extension() == ".txt") files.push_back(e.path());
    }
    if (ec) {
        error = "cannot read " + folder.string();
        return false;
    }
    // Directory order is unspecified; sorting fixes the order of work and which faulty file is
    // reported first.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        Calendar cal;
        if (!ReadCalendar(file, cal, error) || !WriteCalendar(cal, contentDir, outDir, today, error)) return false;
    }
    return true;
}

std::vector<std::string> CheckCalendars(const std::vector<CalendarWindows>& calendars, engine::DateTime today) {
    std::vector<std::string> errors;
    constexpr int64_t kDayMs = kDay * 1000, kYearMs = 365 * kDayMs;
    const int64_t now = today.ToUnixMilliseconds();
    const auto text = [](int64_t ms) { return engine::DateTimeFormat::Format(engine::DateTime::FromUnixMilliseconds(ms), "yyyy-MM-dd"); };
    // Windows are half-open: one that closes exactly at from, or opens exactly at to, does not
    // count.
    const auto openDuring = [](const CalendarWindows& c, int64_t from, int64_t to) {
        return std::any_of(c.windows.begin(), c.windows.end(), [&](const auto& w) { return w.first < to && w.second > from; });
    };
    for (const CalendarWindows& c : calendars) {
        // INT64_MIN marks a calendar without windows; it is below the limit, so such a calendar is
        // reported too. The continue then skips the gap search for a calendar already reported.
        int64_t last = INT64_MIN;
        for (const auto& w : c.windows) last = std::max(last, w.second);
        if (last < now + kYearMs) {
            errors.push_back(c.table + ": the calendar ends " + (last == INT64_MIN ? std::string("before it starts") : "on " + text(last)) +
                             ", within a year of " + text(now));
            continue;
        }
        if (!c.timedEvent) continue;
        // Slides a 56-day span forward a day at a time, the last one starting 309 days from now,
        // and reports just the first empty span of a table.
        for (int64_t from = now; from + 56 * kDayMs <= now + kYearMs; from += kDayMs) {
            if (!openDuring(c, from, from + 56 * kDayMs)) {
                errors.push_back(c.table + ": not open in the eight weeks from " + text(from));
                break;
            }
        }
    }
    // The weeks from this one's Monday on.
    const int64_t days = now / kDayMs;
    // Day 0 gives (0 + 3) % 7 = 3 days back to its Monday; day 4, a Monday, gives 0. The division
    // above has already dropped the time of day.
    const int64_t monday = (days - (days + 3) % 7) * kDayMs;  // 1970-01-01 was a Thursday
    for (int64_t week = monday; week < now + kYearMs; week += 7 * kDayMs) {
        const bool open = std::any_of(calendars.begin(), calendars.end(),
                                      [&](const CalendarWindows& c) { return c.timedEvent && openDuring(c, week, week + 7 * kDayMs); });
        if (!open) errors.push_back("no timed event is open in the week of " + text(week));
    }
    return errors;
}

// Returns 2 for wrong arguments, 1 when a calendar cannot be made and 0 on success. A given
// --today replaces the clock, so the output does not depend on the day of the run.
int CalendarsCommand(const std::vector<std::string>& args) {
    const std::string content = text::Option(args, "--content"), out = text::Option(args, "--out"), day = text::Option(args, "--today");
    if (content.empty() || out.empty()) {
        std::fputs("usage: lexora-content calendars --content DIR --out GENERATED [--today yyyy-MM-dd]\n", stderr);
        return 2;
    }
    engine::DateTime today = engine::Clock::UtcNow();
    if (!day.empty() && !engine::DateTimeFormat::TryParseExact(day, "yyyy-MM-dd", today)) {
        std::fprintf(stderr, "lexora-content calendars: --today \"%s\" is not yyyy-MM-dd\n", day.c_str());
        return 2;
    }
    std::string error;
    if (!MakeCalendars(content, out, today, error)) {
        std::fprintf(stderr, "lexora-content calendars: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace lexora::content

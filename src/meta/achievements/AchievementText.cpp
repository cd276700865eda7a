/*
 * Turns the texts of achievement rows and records into numbers, dates and time spans. The integer
 * readers share ReadInt, and ReadBounded adds an inclusive range for the parts of dates and
 * clocks. Readers returning bool leave the decision to the caller, while the Strict ones throw
 * ConfigError with the offending text, which ends the building of a task from that row. The date
 * and time span readers assign their result only after everything has been accepted, so on false
 * the caller's value is unchanged.
 */
#include "meta/achievements/AchievementText.h"

#include <charconv>
#include <cstdio>


namespace lexora::achievement {

namespace {

// std::from_chars takes a leading "-" but no "+", so the plus is removed first. The end check
// refuses trailing characters, and a number too large for int fails through ec. On false, out must
// not be used: "12a" fails after 12 has been stored.
bool ReadInt(std::string_view text, int& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ReadBounded(std::string_view text, int low, int high, int& out) { return ReadInt(text, out) && out >= low && out <= high; }

}  // namespace

int StrictInt(std::string_view text) {
    int value = 0;
    if (!ReadInt(text, value)) throw ConfigError("Input string was not in a correct format: \"" + std::string(text) + "\"");
    return value;
}

bool TryInt(std::string_view text, int& out) { return ReadInt(text, out); }

std::string FormatRecordTime(const engine::DateTime& time) { return time.ToString(); }

// The length and separators are tested first, which makes the fixed offsets below valid. "2024-3-5
// 7:08:09" is refused here although ParseConfigTime reads it.
bool ParseRecordTime(std::string_view text, engine::DateTime& out) {
    // yyyy-MM-dd HH:mm:ss, exactly.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') return false;
    int y, mo, d, h, mi, s;
    if (!ReadBounded(text.substr(0, 4), 1, 9999, y) || !ReadBounded(text.substr(5, 2), 1, 12, mo) ||
        !ReadBounded(text.substr(8, 2), 1, 31, d) || !ReadBounded(text.substr(11, 2), 0, 23, h) ||
        !ReadBounded(text.substr(14, 2), 0, 59, mi) || !ReadBounded(text.substr(17, 2), 0, 59, s)) {
        return false;
    }
    // The bounds above let any month have 31 days; this rejects dates such as 2023-02-30 before a
    // DateTime is built from them.
    if (!engine::DateTime::IsValid(y, mo, d, h, mi, s)) return false;
    out = engine::DateTime(y, mo, d, h, mi, s);
    return true;
}

bool ParseConfigTime(std::string_view text, engine::DateTime& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const size_t space = text.find(' ');
    const std::string_view date = text.substr(0, space);
    const std::string_view time = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    // One "/" anywhere selects it as the separator, and the test below refuses a date that mixes
    // both, such as "2024/3-5".
    const char sep = date.find('/') != std::string_view::npos ? '/' : '-';
    const std::vector<std::string> d = Split(date, sep);
    if (d.size() != 3 || date.find(sep == '/' ? '-' : '/') != std::string_view::npos) return false;
    int y, mo, day, h = 0, mi = 0, s = 0;
    if (!ReadBounded(d[0], 1, 9999, y) || !ReadBounded(d[1], 1, 12, mo) || !ReadBounded(d[2], 1, 31, day)) return false;
    // A date alone means midnight, and "7:30" leaves the seconds at 0.
    if (!time.empty()) {
        const std::vector<std::string> t = Split(time, ':');
        if (t.size() < 2 || t.size() > 3 || !ReadBounded(t[0], 0, 23, h) || !ReadBounded(t[1], 0, 59, mi) ||
            (t.size() == 3 && !ReadBounded(t[2], 0, 59, s))) {
            return false;
        }
    }
    if (!engine::DateTime::IsValid(y, mo, day, h, mi, s)) return false;
    out = engine::DateTime(y, mo, day, h, mi, s);
    return true;
}

engine::DateTime StrictConfigTime(std::string_view text) {
    engine::DateTime out;
    if (!ParseConfigTime(text, out)) throw ConfigError("String was not recognized as a valid DateTime: \"" + std::string(text) + "\"");
    return out;
}

// The pieces have no upper limits: "1:30:0" is 5400 seconds and "36:0:0" is 129600. The sum is
// done in 64 bits so that a large hour count does not overflow int.
engine::TimeSpan StrictHms(std::string_view text) {
    const std::vector<std::string> parts = Split(text, ':');
    if (parts.size() < 3) throw ConfigError("duration \"" + std::string(text) + "\" is not h:m:s");
    const int64_t h = StrictInt(parts[0]), m = StrictInt(parts[1]), s = StrictInt(parts[2]);
    return engine::TimeSpan((h * 3600 + m * 60 + s) * engine::TimeSpan::TicksPerSecond);
}

// The text "-1" reads here as minus one day, so a caller for whom it means "not used" has to test
// for that first.
bool ParseTimeSpan(std::string_view text, engine::TimeSpan& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    bool negative = false;
    // The sign is taken off before the parts are read and applied to the total: "-1.02:00" is
    // minus 26 hours.
    if (text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int days = 0, h = 0, m = 0, s = 0;
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        // A whole number of days.
        if (!ReadBounded(text, 0, 10675199, days)) return false;
    } else {
        std::string_view clock = text;
        const size_t dot = text.find('.');
        // A dot separates days only before the first colon: "1.02:30" is 1 day and 2:30, or 95400
        // seconds. A later dot stays in its clock piece, which then fails to read as an integer.
        if (dot != std::string_view::npos && dot < colon) {
            if (!ReadBounded(text.substr(0, dot), 0, 10675199, days)) return false;
            clock = text.substr(dot + 1);
        }
        // Pieces kept empty here: "1::2" is no time span.
        std::vector<std::string_view> parts;
        size_t start = 0;
        // Yields one piece more than there are colons, so "1:2:" ends in an empty piece and is
        // refused.
        while (true) {
            const size_t end = clock.find(':', start);
            parts.push_back(clock.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        if (parts.size() < 2 || parts.size() > 3 || !ReadBounded(parts[0], 0, 23, h) || !ReadBounded(parts[1], 0, 59, m) ||
            (parts.size() == 3 && !ReadBounded(parts[2], 0, 59, s))) {
            return false;
        }
    }
    // Widened before multiplying, since the largest accepted day count gives far more seconds than
    // an int holds.
    const int64_t seconds = ((static_cast<int64_t>(days) * 24 + h) * 60 + m) * 60 + s;
    out = engine::TimeSpan((negative ? -seconds : seconds) * engine::TimeSpan::TicksPerSecond);
    return true;
}

// The text takes 10 characters and a terminator for a four-digit year, which fits the buffer.
std::string FormatDay(const engine::DateTime& time) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", time.Year(), time.Month(), time.Day());
    return buffer;
}

}  // namespace lexora::achievement

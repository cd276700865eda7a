/*
 * Converts between calendar fields and a single count of ticks, and does date arithmetic on that
 * count. DateToTicks turns a date into ticks and Fields reverses it; the getters, AddMonths and
 * ToString all go through Fields. Shifts by a fixed length end in AddTicks, while months and years
 * are rebuilt from the fields because their length varies. Results outside years 1 to 9999 throw,
 * except in the clamped variants, which stop at the nearest bound.
 */
#include "engine/DateTime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace engine {

namespace {

// Entry m holds the days before month m + 1, so the 13th entry is the year's length and lets
// December be handled like the other months.
const int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
const int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Counts the days in the full years before this one, with their leap days, then those of this
// year. For 1970-01-01: 1969 * 365 + 492 - 19 + 4 = 719162 days, which gives UnixEpochTicks. The
// fields must already be valid, since month indexes the table.
int64_t DateToTicks(int year, int month, int day) {
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    int64_t y = year - 1;
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

int64_t CheckedTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("DateTime arithmetic out of range");
    return ticks;
}

int64_t RoundScaled(double value, int64_t scale) {
    double ticks = value * static_cast<double>(scale);
    // Round half away from zero at the millisecond, as .NET does for Add* with doubles.
    double ms = ticks / TimeSpan::TicksPerMillisecond;
    // Each sign needs its own direction: 2.5 ms becomes 3 and -2.5 ms becomes -3, where floor
    // alone would give -2. Shifts under half a millisecond vanish.
    ms = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
    // The limit keeps the product below within int64_t: 9.2e14 * 10000 is 9.2e18.
    if (std::fabs(ms) > 9.2e14) throw std::out_of_range("DateTime arithmetic out of range");
    return static_cast<int64_t>(ms) * TimeSpan::TicksPerMillisecond;
}

}  // namespace

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The month is checked before DaysInMonth uses it as a table index.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    return millisecond >= 0 && millisecond <= 999;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    ticks_ = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

void DateTime::Fields(int* year, int* month, int* day) const {
    int64_t n = ticks_ / TimeSpan::TicksPerDay;
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    // The last day of a 400-year block divides to 4, one century too many. 2000-12-31 leaves n =
    // 146096, and 146096 / 36524 = 4; capped at 3, the rest still resolves to 2000. The cap on y1
    // does the same for day 366 of a leap year.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    int y = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const int* days = IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
    int m = 1;
    while (n >= days[m]) ++m;
    if (year) *year = y;
    if (month) *month = m;
    if (day) *day = static_cast<int>(n - days[m - 1] + 1);
}

int DateTime::Year() const {
    int y;
    Fields(&y, nullptr, nullptr);
    return y;
}
int DateTime::Month() const {
    int m;
    Fields(nullptr, &m, nullptr);
    return m;
}
int DateTime::Day() const {
    int d;
    Fields(nullptr, nullptr, &d);
    return d;
}
int DateTime::DayOfYear() const {
    int y = Year();
    return static_cast<int>((ticks_ - DateToTicks(y, 1, 1)) / TimeSpan::TicksPerDay) + 1;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares against the remaining room instead of adding first, as the sum itself could
    // overflow.
    if ((ticks > 0 && ticks_ > MaxTicks - ticks) || (ticks < 0 && ticks < -ticks_)) {
        throw std::out_of_range("DateTime arithmetic out of range");
    }
    return DateTime(ticks_ + ticks, kind_);
}
TimeSpan TimeSpan::FromWholeSecondsClamped(double s) {
    constexpr double kSpan = static_cast<double>(DateTime::MaxTicks / TicksPerSecond);
    // NaN fails both comparisons of the clamp below and would reach the integer cast, which is
    // undefined for it.
    if (!(s == s)) return TimeSpan();
    s = s < -kSpan ? -kSpan : s > kSpan ? kSpan : s;
    return TimeSpan(static_cast<int64_t>(s) * TicksPerSecond);
}

DateTime DateTime::AddClamped(TimeSpan span) const {
    const int64_t t = span.ticks;
    if (t > 0 && ticks_ > MaxTicks - t) return DateTime(MaxTicks, kind_);
    if (t < 0 && t < -ticks_) return DateTime(0, kind_);
    return DateTime(ticks_ + t, kind_);
}

DateTime DateTime::FromTicksClamped(int64_t ticks, DateTimeKind kind) {
    return DateTime(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks, kind);
}

DateTime DateTime::AddMilliseconds(double ms) const { return AddTicks(RoundScaled(ms, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double s) const { return AddTicks(RoundScaled(s, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double m) const { return AddTicks(RoundScaled(m, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double h) const { return AddTicks(RoundScaled(h, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double d) const { return AddTicks(RoundScaled(d, TimeSpan::TicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Fields(&y, &m, &d);
    // Months are counted from zero so that division carries the year: 2024-01 plus 1 is 24289,
    // giving year 2024 and month 2.
    int total = y * 12 + (m - 1) + months;
    int ny = total / 12;
    int nm = total % 12 + 1;
    if (ny < 1 || ny > 9999) throw std::out_of_range("DateTime arithmetic out of range");
    // A day the target month lacks becomes its last day, so 2024-01-31 plus one month is
    // 2024-02-29. The time of day is kept.
    int nd = d < DaysInMonth(ny, nm) ? d : DaysInMonth(ny, nm);
    return DateTime(CheckedTicks(DateToTicks(ny, nm, nd) + ticks_ % TimeSpan::TicksPerDay), kind_);
}

DateTime DateTime::AddYears(int years) const { return AddMonths(years * 12); }

DateTime DateTime::FromUnixMilliseconds(int64_t ms, DateTimeKind kind) {
    return DateTime(CheckedTicks(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond), kind);
}

std::string DateTime::ToString() const {
    int y, m, d;
    Fields(&y, &m, &d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return buf;
}

}  // namespace engine

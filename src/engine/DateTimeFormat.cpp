/*
 * Writes dates as text and reads them back, both driven by a .NET-style format string. Expand
 * first turns an empty or one-letter format into a full custom pattern; Format and TryParseExact
 * then walk that pattern one run of equal letters at a time, the run's length choosing the width
 * or the name form. Format appends to a string and throws FormatException on a bad pattern.
 * TryParseExact moves a second position through the text, collects the fields, and builds the date
 * only after the whole text is consumed. The clock supplies the local offset when writing and
 * missing date parts when reading.
 */
#include "engine/DateTimeFormat.h"

#include <cstdio>

#include "engine/Clock.h"
#include "engine/Number.h"

namespace engine {

namespace {

// Names are indexed by month - 1 here, and by DayOfWeek with Sunday as 0 in the day tables, so the
// order of the entries matters.
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kMonthAbbr[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kDayAbbr[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The custom pattern of a one-letter standard format; nullptr when the letter is not one.
const char* StandardPattern(char c) {
    switch (c) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
        case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'M':
        case 'm': return "MMMM dd";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y': return "yyyy MMMM";
        default: return nullptr;
    }
}

// The width is a minimum that never cuts: 5 at width 2 gives 05, 2024 at width 3 stays 2024. The
// sign is added after the zeros and does not count toward the width, so -5 gives -05.
std::string Pad(int64_t value, int width) {
    std::string s = std::to_string(value < 0 ? -value : value);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return value < 0 ? "-" + s : s;
}

size_t RepeatCount(std::string_view f, size_t i) {
    size_t n = 1;
    while (i + n < f.size() && f[i + n] == f[i]) ++n;
    return n;
}

// Form 1 gives bare hours, 2 gives two-digit hours, 3 adds the minutes: an offset of -330 minutes
// becomes -5, -05 or -05:30.
std::string OffsetText(TimeSpan offset, int form) {
    int64_t minutes = offset.ticks / TimeSpan::TicksPerMinute;
    // The sign is taken before splitting into hours, because -30 / 60 is 0 and would lose it.
    char sign = minutes < 0 ? '-' : '+';
    if (minutes < 0) minutes = -minutes;
    std::string out(1, sign);
    if (form == 1) return out + std::to_string(minutes / 60);
    out += Pad(minutes / 60, 2);
    if (form == 2) return out;
    return out + ":" + Pad(minutes % 60, 2);
}

// Reads a quoted literal starting at the quote at f[i]; returns the index after the closing quote.
size_t ReadQuoted(std::string_view f, size_t i, std::string& literal) {
    char quote = f[i++];
    while (i < f.size() && f[i] != quote) {
        // A backslash inside quotes takes the next character literally, so an escaped quote does
        // not end the literal.
        if (f[i] == '\\' && i + 1 < f.size()) ++i;
        literal += f[i++];
    }
    if (i >= f.size()) throw FormatException("Cannot find a matching quote character for the character '" + std::string(1, quote) + "'.");
    return i + 1;
}

// The result views either a static pattern or the caller's own characters, so the format must
// outlive it. Since a single character always means a standard format, a lone custom letter needs
// a percent sign: d is the short date, %d is the day number.
std::string_view Expand(std::string_view format) {
    if (format.empty()) return StandardPattern('G');
    if (format.size() == 1) {
        const char* p = StandardPattern(format[0]);
        if (!p) throw FormatException("Input string was not in a correct format.");
        return p;
    }
    return format;
}

// Folds ASCII letters only, which is enough for the English names it is compared with. A word
// running past the end of the text does not match.
bool IEquals(std::string_view text, size_t pos, std::string_view word) {
    if (pos + word.size() > text.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char a = text[pos + i], b = word[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

// Reads between minDigits and maxDigits decimal digits.
bool ReadDigits(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits, int64_t& value) {
    size_t n = 0;
    value = 0;
    while (n < maxDigits && pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9') {
        value = value * 10 + (text[pos + n] - '0');
        ++n;
    }
    // On failure pos stays where it was, but value has already been overwritten.
    if (n < minDigits) return false;
    pos += n;
    return true;
}

// Longest name of the list matching at pos (case-insensitive); -1 when none.
int ReadName(std::string_view text, size_t& pos, const char* const* names, int count) {
    int best = -1;
    size_t bestLen = 0;
    for (int i = 0; i < count; ++i) {
        std::string_view name = names[i];
        // Only a strictly longer match replaces the best one, so the result does not depend on the
        // order of names that share a beginning.
        if (name.size() > bestLen && IEquals(text, pos, name)) {
            best = i;
            bestLen = name.size();
        }
    }
    if (best >= 0) pos += bestLen;
    return best;
}

}  // namespace

std::string DateTimeFormat::Format(const DateTime& value, std::string_view format) {
    std::string_view f = Expand(format);
    std::string out;
    const int year = value.Year(), month = value.Month(), day = value.Day();
    size_t i = 0;
    while (i < f.size()) {
        char c = f[i];
        // n is both the run's length and the default step at the bottom of the loop. Cases that
        // consume one character set it back to 1, and those that move i themselves use continue.
        size_t n = RepeatCount(f, i);
        switch (c) {
            case 'd':
                if (n <= 2) out += Pad(day, static_cast<int>(n));
                else out += n == 3 ? kDayAbbr[static_cast<int>(value.DayOfWeek())] : kDayNames[static_cast<int>(value.DayOfWeek())];
                break;
            case 'M':
                if (n <= 2) out += Pad(month, static_cast<int>(n));
                else out += n == 3 ? kMonthAbbr[month - 1] : kMonthNames[month - 1];
                break;
            case 'y':
                // One or two letters keep the last two digits, so 2005 is 5 with y and 05 with yy.
                // Longer runs write the full year, padded to the run's length.
                out += n <= 2 ? Pad(year % 100, static_cast<int>(n)) : Pad(year, static_cast<int>(n));
                break;
            case 'h': {
                // The 12-hour clock has no zero: hour 0 and hour 12 both print as 12, and 13
                // prints as 1.
                int h = value.Hour() % 12;
                out += Pad(h == 0 ? 12 : h, static_cast<int>(n > 2 ? 2 : n));
                break;
            }
            case 'H': out += Pad(value.Hour(), static_cast<int>(n > 2 ? 2 : n)); break;
            case 'm': out += Pad(value.Minute(), static_cast<int>(n > 2 ? 2 : n)); break;
            case 's': out += Pad(value.Second(), static_cast<int>(n > 2 ? 2 : n)); break;
            case 'f':
            case 'F': {
                // A tick is the seventh decimal of a second, so there are no further digits to
                // write.
                if (n > 7) throw FormatException("Input string was not in a correct format.");
                int64_t fraction = value.Ticks() % TimeSpan::TicksPerSecond;
                // Drops the digits beyond the requested width without rounding: 1234567 ticks with
                // fff is divided by 10 four times and gives 123.
                for (size_t k = n; k < 7; ++k) fraction /= 10;
                std::string digits = Pad(fraction, static_cast<int>(n));
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // When nothing of the fraction remains, the point written before it goes too,
                    // so ss.FFF on a whole second ends after the seconds.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                const char* ampm = value.Hour() < 12 ? "AM" : "PM";
                out += n == 1 ? std::string(1, ampm[0]) : std::string(ampm);
                break;
            }
            case 'K':
                // Unspecified values print nothing here, so the text claims no zone.
                if (value.Kind() == DateTimeKind::Utc) out += 'Z';
                else if (value.Kind() == DateTimeKind::Local) out += OffsetText(Clock::LocalOffset(), 3);
                n = 1;
                break;
            case 'z':
                out += OffsetText(Clock::LocalOffset(), n >= 3 ? 3 : static_cast<int>(n));
                break;
            case ':':
            case '/':
                out += c;
                n = 1;
                break;
            case '\'':
            case '"': {
                std::string literal;
                i = ReadQuoted(f, i, literal);
                out += literal;
                continue;
            }
            case '\\':
                if (i + 1 >= f.size()) throw FormatException("Input string was not in a correct format.");
                out += f[i + 1];
                i += 2;
                continue;
            case '%':
                if (i + 1 >= f.size() || f[i + 1] == '%') throw FormatException("Input string was not in a correct format.");
                // Steps over the percent sign alone, so the letter after it starts its own run.
                n = 1;
                break;
            default:
                out += c;
                // With the whole run as the step, repeated literal characters would shrink to one.
                n = 1;
                break;
        }
        i += n;
    }
    return out;
}

bool DateTimeFormat::TryParseExact(std::string_view text, std::string_view format, DateTime& out) {
    std::string_view f;
    try {
        f = Expand(format);
    } catch (const FormatException&) {
        return false;
    }
    // Minus one marks a date part the text did not give, to be filled in after the loop. Time
    // parts simply default to midnight.
    int64_t year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0, fractionTicks = 0;
    int ampm = -1, dayOfWeek = -1;
    bool twoDigitYear = false;
    size_t pos = 0, i = 0;
    while (i < f.size()) {
        char c = f[i];
        size_t n = RepeatCount(f, i);
        int64_t v = 0;
        switch (c) {
            case 'd':
                if (n <= 2) {
                    // One letter accepts one or two digits and takes two when they are there,
                    // while two letters demand exactly two. The upper bound of 31 is only a first
                    // filter; the month's real length is checked at the end.
                    if (!ReadDigits(text, pos, n, 2, v) || v < 1 || v > 31) return false;
                    day = v;
                } else {
                    dayOfWeek = n == 3 ? ReadName(text, pos, kDayAbbr, 7) : ReadName(text, pos, kDayNames, 7);
                    if (dayOfWeek < 0) return false;
                }
                break;
            case 'M':
                if (n <= 2) {
                    if (!ReadDigits(text, pos, n, 2, v) || v < 1 || v > 12) return false;
                    month = v;
                } else {
                    int m = n == 3 ? ReadName(text, pos, kMonthAbbr, 12) : ReadName(text, pos, kMonthNames, 12);
                    if (m < 0) return false;
                    month = m + 1;
                }
                break;
            case 'y':
                // A single y takes one or two digits; longer runs take exactly as many digits as
                // letters.
                if (!ReadDigits(text, pos, n, n == 1 ? 2 : n, v)) return false;
                year = v;
                twoDigitYear = n <= 2;
                break;
            case 'h':
                if (!ReadDigits(text, pos, n > 2 ? 2 : n, 2, v) || v > 12) return false;
                hour = v;
                break;
            case 'H':
                if (!ReadDigits(text, pos, n > 2 ? 2 : n, 2, v) || v > 23) return false;
                hour = v;
                break;
            case 'm':
                if (!ReadDigits(text, pos, n > 2 ? 2 : n, 2, v) || v > 59) return false;
                minute = v;
                break;
            case 's':
                if (!ReadDigits(text, pos, n > 2 ? 2 : n, 2, v) || v > 59) return false;
                second = v;
                break;
            case 'f':
            case 'F': {
                if (n > 7) return false;
                size_t before = pos;
                // Lower-case f needs all its digits, while F accepts fewer, even none.
                if (!ReadDigits(text, pos, c == 'f' ? n : 0, n, v)) return false;
                // Scales what was read to seven digits, which makes it ticks: 25 becomes 2500000,
                // a quarter of a second.
                for (size_t k = pos - before; k < 7; ++k) v *= 10;
                fractionTicks = v;
                break;
            }
            case 't':
                if (IEquals(text, pos, n == 1 ? "A" : "AM")) ampm = 0;
                else if (IEquals(text, pos, n == 1 ? "P" : "PM")) ampm = 1;
                else return false;
                pos += n == 1 ? 1 : 2;
                break;
            case '\'':
            case '"': {
                std::string literal;
                try {
                    i = ReadQuoted(f, i, literal);
                } catch (const FormatException&) {
                    return false;
                }
                // Literals are compared exactly, unlike names and AM/PM, which ignore case.
                if (text.substr(pos, literal.size()) != literal) return false;
                pos += literal.size();
                continue;
            }
            case '\\':
                if (i + 1 >= f.size() || pos >= text.size() || text[pos] != f[i + 1]) return false;
                ++pos;
                i += 2;
                continue;
            case '%':
                // Consumes no text; the percent sign only separates the pattern's letters.
                n = 1;
                break;
            case 'K':
            case 'z':
                return false;  // offsets are not read
            default:
                if (pos >= text.size() || text[pos] != c) return false;
                ++pos;
                n = 1;
                break;
        }
        i += n;
    }
    // Text left over after the pattern ends is an error, so trailing blanks fail unless the
    // pattern has them.
    if (pos != text.size()) return false;

    // Two-digit years up to 49 fall in the 2000s and the rest in the 1900s: 49 is 2049, 50 is
    // 1950.
    if (twoDigitYear && year >= 0 && year < 100) year += year <= 49 ? 2000 : 1900;
    if (year == -1 || month == -1 || day == -1) {
        DateTime now = Clock::LocalNow();
        // Time-only text gets today's local date, and a year alone means its January 1. Once a
        // month or day is given, a missing year is the current one and a missing month or day is
        // 1.
        if (month == -1 && day == -1) {
            if (year == -1) {
                year = now.Year();
                month = now.Month();
                day = now.Day();
            } else {
                month = 1;
                day = 1;
            }
        } else {
            if (year == -1) year = now.Year();
            if (month == -1) month = 1;
            if (day == -1) day = 1;
        }
    }
    // Applied after the loop because the AM/PM mark may stand before or after the hour in the
    // pattern. 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    if (ampm == 0 && hour == 12) hour = 0;
    if (ampm == 1 && hour < 12) hour += 12;
    // Rejects combinations the single checks let through, such as February 30, which would make
    // the constructor below throw.
    if (!DateTime::IsValid(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), static_cast<int>(hour),
                           static_cast<int>(minute), static_cast<int>(second))) {
        return false;
    }
    DateTime result(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), static_cast<int>(hour),
                    static_cast<int>(minute), static_cast<int>(second));
    // Added as ticks because the constructor goes no finer than milliseconds.
    result = result.AddTicks(fractionTicks);
    // A weekday name never picks the date; it only has to agree with it. out is assigned after
    // this last check, so a failed parse leaves the caller's value untouched.
    if (dayOfWeek >= 0 && static_cast<int>(result.DayOfWeek()) != dayOfWeek) return false;
    out = result;
    return true;
}

}  // namespace engine

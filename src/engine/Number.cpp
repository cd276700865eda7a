/*
 * Parses and prints numbers without regard to the locale. Parsing trims the text, then adds up
 * integer digits against a limit, or rewrites a real into a form std::from_chars accepts.
 * Formatting splits a format such as "N2" into letter and precision and picks a layout by the
 * letter; finite reals start from std::to_chars output. Bad text makes the parsers return false
 * with the result untouched, while a bad format throws FormatException.
 */
#include "engine/Number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace engine {

namespace {

// Folds ASCII letters only.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Drops surrounding blanks and trailing NUL characters (which the runtime's parsers ignore).
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (Number::IsBlank(s.back()) || s.back() == '\0')) s.remove_suffix(1);
    while (!s.empty() && Number::IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

// Reads an optional sign and decimal digits, building the magnitude in the unsigned type. Text
// such as "- 5", "1,000" or "1.0" is refused, and out is written only on success.
template <class T>
bool ParseInteger(std::string_view text, T& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    using U = std::make_unsigned_t<T>;
    // A negative number may reach one further than a positive one: for 32 bits 2147483648 against
    // 2147483647.
    const U limit = negative ? static_cast<U>(std::numeric_limits<T>::max()) + 1 : static_cast<U>(std::numeric_limits<T>::max());
    U value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        U digit = static_cast<U>(c - '0');
        // Tested before multiplying, as unsigned overflow would wrap unnoticed. For "2147483648"
        // as int32_t, value is 214748364 at the last digit and (2147483647 - 8) / 10 is 214748363,
        // so the text is refused. With a minus sign the quotient is 214748364 and it passes.
        if (value > (limit - digit) / 10) return false;
        value = static_cast<U>(value * 10 + digit);
    }
    // Negating in U before the conversion also yields the minimum of T, whose magnitude T itself
    // cannot hold.
    out = negative ? static_cast<T>(U(0) - value) : static_cast<T>(value);
    return true;
}

// Validates a real number text and rewrites it without group separators and without a leading '+'.
bool NormaliseReal(std::string_view text, std::string& normal, bool& special, double& specialValue) {
    std::string_view s = Trim(text);
    special = false;
    // Compared before the sign is split off, so "-NaN" is not accepted.
    if (EqualsIgnoreCase(s, "NaN")) {
        special = true;
        specialValue = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    bool negative = false;
    std::string_view body = s;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "Infinity")) {
        special = true;
        specialValue = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    normal.clear();
    if (negative) normal += '-';
    size_t i = 0;
    bool intDigits = false, fracDigits = false;
    // Group separators are accepted after the first digit and dropped wherever they stand: "1,234"
    // and "12,34" both give "1234", while ",5" fails.
    while (i < body.size() && ((body[i] >= '0' && body[i] <= '9') || (body[i] == ',' && intDigits))) {
        if (body[i] != ',') {
            normal += body[i];
            intDigits = true;
        }
        ++i;
    }
    if (i < body.size() && body[i] == '.') {
        normal += '.';
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
            normal += body[i++];
            fracDigits = true;
        }
    }
    // Digits on one side of the dot are enough: "5." and ".5" pass, "." does not.
    if (!intDigits && !fracDigits) return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        size_t j = i + 1;
        // An upper-case 'E' becomes 'e' here, the letter ParseReal looks for.
        std::string exp = "e";
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) exp += body[j++];
        bool expDigits = false;
        while (j < body.size() && body[j] >= '0' && body[j] <= '9') {
            exp += body[j++];
            expDigits = true;
        }
        if (!expDigits) return false;
        normal += exp;
        i = j;
    }
    // Leftover characters, such as the "x" in "12x", make the text invalid.
    return i == body.size();
}

template <class T>
bool ParseReal(std::string_view text, T& out) {
    std::string normal;
    bool special = false;
    double specialValue = 0;
    if (!NormaliseReal(text, normal, special, specialValue)) return false;
    // normal is not filled for NaN and the infinities, so they leave before it is read.
    if (special) {
        out = static_cast<T>(specialValue);
        return true;
    }
    const char* begin = normal.data();
    const char* end = begin + normal.size();
    bool negative = *begin == '-';
    T value{};
    // Converts straight to T, so a float is rounded once and not by way of double.
    auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large reads as infinity; too small as zero (with its sign).
        size_t e = normal.find('e');
        bool tiny = e != std::string::npos && normal[e + 1] == '-';
        T magnitude = tiny ? T(0) : std::numeric_limits<T>::infinity();
        out = negative ? -magnitude : magnitude;
        return true;
    }
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

// The letter keeps its case, which decides the case of hexadecimal digits and of the exponent
// letter.
struct FormatSpec {
    char letter = 0;     // 0: no format
    int precision = -1;  // -1: none given
};

// Splits "N2" into 'N' and 2, and "N" into 'N' and -1. Whether the letter suits the value is left
// to the formatting functions.
FormatSpec ParseSpec(std::string_view format) {
    FormatSpec spec;
    if (format.empty()) return spec;
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
        throw FormatException("Format specifier was invalid.");
    }
    spec.letter = c;
    if (format.size() > 1) {
        // One letter and at most nine digits, so p stays within 999999999 and fits an int.
        if (format.size() > 10) throw FormatException("Format specifier was invalid.");
        int p = 0;
        for (char d : format.substr(1)) {
            if (d < '0' || d > '9') throw FormatException("Format specifier was invalid.");
            p = p * 10 + (d - '0');
        }
        spec.precision = p;
    }
    return spec;
}

// Leaves the 0 of an empty format as it is, so the switches below can match it.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Inserts ',' every three digits of the integer part of a plain decimal text ("-1234.5" -> "-1,234.5").
std::string Group(const std::string& plain) {
    size_t start = (!plain.empty() && plain[0] == '-') ? 1 : 0;
    size_t dot = plain.find('.');
    size_t intEnd = dot == std::string::npos ? plain.size() : dot;
    std::string out = plain.substr(0, start);
    size_t digits = intEnd - start;
    for (size_t i = 0; i < digits; ++i) {
        // A comma goes in where the digits left, this one included, are a multiple of three: with
        // 7 digits at i = 1 and i = 4, giving "1,234,567". The test i > 0 keeps a comma from
        // leading "123,456".
        if (i > 0 && (digits - i) % 3 == 0) out += ',';
        out += plain[start + i];
    }
    out += plain.substr(intEnd);
    return out;
}

// Shortest round-trip digits of a finite value: sign, digits without dot, and the decimal exponent of the
// first digit.
struct Digits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// 1234.5 prints as "1.2345e+03" and becomes digits "12345" with exponent 3. A negative precision
// asks for the shortest digits that read back as the same T; otherwise that many digits follow the
// first before trailing zeros are dropped. The value must be finite, as the text is split at its
// 'e'.
template <class T>
Digits ShortestDigits(T value, int precision = -1) {
    char buf[64];
    std::to_chars_result r = precision < 0 ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific)
                                           : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
    std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    Digits d;
    size_t i = 0;
    if (s[i] == '-') {
        d.negative = true;
        ++i;
    }
    size_t e = s.find('e');
    for (; i < e; ++i) {
        if (s[i] != '.') d.digits += s[i];
    }
    int exp = 0;
    // from_chars does not accept a leading '+', so it is stepped over, while a '-' is passed on.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp);
    d.exponent = exp;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// minDigits is a minimum: exponent 3 with two digits gives "E+03", while 123 keeps all three.
std::string ExponentText(int exponent, int minDigits, char letter) {
    std::string out(1, letter);
    out += exponent < 0 ? '-' : '+';
    std::string n = std::to_string(exponent < 0 ? -exponent : exponent);
    while (static_cast<int>(n.size()) < minDigits) n.insert(n.begin(), '0');
    return out + n;
}

// The general form: fixed unless the decimal point is too far from the digits.
std::string GeneralForm(const Digits& d, int maxDigits, char expLetter) {
    std::string out = d.negative ? "-" : "";
    // Zero keeps its sign, so -0.0 prints as "-0".
    if (d.digits == "0") return out + "0";
    int scale = d.exponent + 1;  // digits before the decimal point
    // 0.0001 has scale -3 and stays fixed, while 0.00001 has scale -4 and becomes "1E-05".
    if (scale > maxDigits || scale < -3) {
        out += d.digits[0];
        if (d.digits.size() > 1) out.append(".").append(d.digits.substr(1));
        return out + ExponentText(d.exponent, 2, expLetter);
    }
    // 0.05 has exponent -2 and scale -1, so one zero goes between the dot and the digits.
    if (scale <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-scale), '0');
        return out + d.digits;
    }
    // Whole numbers get back the zeros that were stripped: "12" with scale 4 gives "1200".
    if (static_cast<int>(d.digits.size()) <= scale) {
        out += d.digits;
        out.append(static_cast<size_t>(scale) - d.digits.size(), '0');
        return out;
    }
    return out + d.digits.substr(0, static_cast<size_t>(scale)) + "." + d.digits.substr(static_cast<size_t>(scale));
}

template <class T>
std::string Fixed(T value, int precision) {
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    if (r.ec != std::errc()) return std::string();
    return std::string(buf, r.ptr);
}

template <class T>
std::string Scientific(T value, int precision, char letter) {
    Digits d = ShortestDigits(value, precision);
    std::string out = d.negative ? "-" : "";
    std::string digits = d.digits;
    // ShortestDigits drops trailing zeros, so they are put back up to the precision: 1.5 with
    // precision 3 gives "1.500E+000".
    digits.resize(static_cast<size_t>(precision) + 1, '0');
    if (d.digits == "0") d.exponent = 0;
    out += digits[0];
    if (precision > 0) out.append(".").append(digits.substr(1));
    return out + ExponentText(d.exponent, 3, letter);
}

template <class T>
std::string FormatRealAs(T value, const FormatSpec& spec) {
    // NaN and the infinities have no digits to lay out, so they leave before the letter is looked
    // at.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const int roundTrip = std::is_same_v<T, float> ? 7 : 15;
    switch (Upper(spec.letter)) {
        case 0:
        case 'R':
        case 'G': {
            char letter = spec.letter == 'g' ? 'e' : 'E';
            // An empty format, 'R', and 'G' without a positive precision print the shortest
            // round-trip digits; a precision given with 'R' is ignored.
            if (spec.precision <= 0 || Upper(spec.letter) != 'G') {
                Digits d = ShortestDigits(value);
                // The limit grows with the digit count, so the float 16777216 with its 8 digits
                // stays fixed, while 1e7 with one digit exceeds the limit of 7 and prints as
                // "1E+07".
                return GeneralForm(d, std::max<int>(roundTrip, static_cast<int>(d.digits.size())), letter);
            }
            // The first digit counts as well, hence the - 1. 1234.5 as "G3" has digits "123" and
            // scale 4, which is above 3, and prints as "1.23E+03".
            return GeneralForm(ShortestDigits(value, spec.precision - 1), spec.precision, letter);
        }
        case 'F':
            return Fixed(value, spec.precision < 0 ? 2 : spec.precision);
        case 'N':
            return Group(Fixed(value, spec.precision < 0 ? 2 : spec.precision));
        case 'E':
            return Scientific(value, spec.precision < 0 ? 6 : spec.precision, spec.letter);
        case 'P':
            // The scaling is done in double even for a float: 0.256 gives "25.60 %".
            return Group(Fixed(static_cast<double>(value) * 100.0, spec.precision < 0 ? 2 : spec.precision)) + " %";
        default:
            throw FormatException("Format specifier was invalid.");
    }
}

std::string PadDigits(std::string digits, int precision) {
    while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
    return digits;
}

// sign and magnitude serve the decimal layouts, bitsPattern the hexadecimal one and asReal the
// exponent form. Decimals are appended as zeros in text and not computed through double, so large
// 64-bit values keep every digit.
std::string FormatIntegerAs(bool negative, uint64_t magnitude, uint64_t bitsPattern, const FormatSpec& spec,
                            double asReal) {
    std::string sign = negative ? "-" : "";
    switch (Upper(spec.letter)) {
        case 0:
        case 'G':
            return sign + std::to_string(magnitude);
        case 'D':
            // The sign stays outside the padding: -42 as "D5" gives "-00042".
            return sign + PadDigits(std::to_string(magnitude), spec.precision);
        case 'X': {
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, bitsPattern, 16);
            std::string hex(buf, r.ptr);
            // to_chars writes lower-case digits, so only 'X' has to change them.
            if (spec.letter == 'X') {
                for (char& c : hex) c = Upper(c);
            }
            return PadDigits(hex, spec.precision);
        }
        case 'F':
        case 'N': {
            int p = spec.precision < 0 ? 2 : spec.precision;
            std::string plain = sign + std::to_string(magnitude);
            if (p > 0) plain.append(".").append(static_cast<size_t>(p), '0');
            return Upper(spec.letter) == 'N' ? Group(plain) : plain;
        }
        case 'P': {
            int p = spec.precision < 0 ? 2 : spec.precision;
            // Appending two zeros multiplies by 100 without overflow: 12 gives "1,200.00 %". Zero
            // is set apart so that it does not become "000".
            std::string plain = magnitude == 0 ? "0" : sign + std::to_string(magnitude) + "00";
            if (p > 0) plain.append(".").append(static_cast<size_t>(p), '0');
            return Group(plain) + " %";
        }
        case 'E':
            return Scientific(asReal, spec.precision < 0 ? 6 : spec.precision, spec.letter);
        default:
            throw FormatException("Format specifier was invalid.");
    }
}

}  // namespace

bool Number::TryParseInt32(std::string_view text, int32_t& out) { return ParseInteger(text, out); }
bool Number::TryParseInt64(std::string_view text, int64_t& out) { return ParseInteger(text, out); }
bool Number::TryParseDouble(std::string_view text, double& out) { return ParseReal(text, out); }
bool Number::TryParseSingle(std::string_view text, float& out) { return ParseReal(text, out); }

bool Number::TryParseBool(std::string_view text, bool& out) {
    std::string_view s = Trim(text);
    if (EqualsIgnoreCase(s, "True")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(s, "False")) {
        out = false;
        return true;
    }
    return false;
}

std::string Number::ToString(int64_t value) { return std::to_string(value); }
std::string Number::ToString(double value) { return FormatRealAs(value, FormatSpec{}); }
// Formats as a float, since widening first would turn 0.1f into "0.10000000149011612".
std::string Number::ToString(float value) { return FormatRealAs(value, FormatSpec{}); }

// bits is the width used for hexadecimal output: -1 as "X" with 32 bits prints "FFFFFFFF".
std::string Number::FormatInteger(int64_t value, std::string_view format, int bits) {
    FormatSpec spec = ParseSpec(format);
    if (Upper(spec.letter) == 'R') throw FormatException("Format specifier was invalid.");
    bool negative = value < 0;
    // Subtracting in uint64_t also works for the smallest int64_t, whose negation does not fit the
    // signed type.
    uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    uint64_t pattern = static_cast<uint64_t>(value);
    // Left out at 64 bits, where the shift would be undefined and the pattern is already complete.
    if (bits < 64) pattern &= (uint64_t(1) << bits) - 1;
    return FormatIntegerAs(negative, magnitude, pattern, spec, static_cast<double>(value));
}

std::string Number::FormatUnsigned(uint64_t value, std::string_view format) {
    FormatSpec spec = ParseSpec(format);
    if (Upper(spec.letter) == 'R') throw FormatException("Format specifier was invalid.");
    return FormatIntegerAs(false, value, value, spec, static_cast<double>(value));
}

std::string Number::FormatReal(double value, std::string_view format, bool single) {
    FormatSpec spec = ParseSpec(format);
    // Refused here because FormatRealAs returns the texts for NaN and the infinities before it
    // checks the letter.
    if (Upper(spec.letter) == 'D' || Upper(spec.letter) == 'X') throw FormatException("Format specifier was invalid.");
    // With single set, the value is narrowed first, so the shortest digits are those of a float.
    return single ? FormatRealAs(static_cast<float>(value), spec) : FormatRealAs(value, spec);
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while -2.5 has the odd floor -3 and
// gives -2. Infinities and NaN come back unchanged.
double Number::RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

}  // namespace engine

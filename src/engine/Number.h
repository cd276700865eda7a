// Culture-independent number parsing and formatting with the rules of the C# runtime's invariant culture.
//
// Parsing:
// - Integers (int.Parse with the Integer style): optional blanks (tab, line feed, vertical tab, form feed,
//   carriage return, space) around, one optional leading '+' or '-', then decimal digits only. Trailing
//   junk ("12abc"), an empty text and overflow fail.
// - Reals (double.Parse with the Float and AllowThousands styles): optional blanks around, optional sign,
//   digits with ',' group separators after the first digit, an optional '.' fraction, an optional
//   exponent; "Infinity", "-Infinity" and "NaN" in any case. A value too large for the type reads as
//   infinity, as the runtime does.
// - Booleans (bool.Parse): "True" or "False" in any case, blanks around allowed.
//
// Formatting:
// - Integers in plain decimal.
// - Reals in the shortest text that reads back as the same value (double and float each at their own
//   precision), written in scientific form "1E+15" / "1E-05" when the decimal point would sit more than
//   15 (float: 7) places right of the first digit, or more than 3 zeros left of it.
// - Standard format strings (the part after ':' in "{0:D2}"): D[n], X[n]/x[n] (integers), F[n], N[n],
//   E[n]/e[n], G[n], P[n], R (any number). Anything else throws FormatException.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A malformed format string or argument list (the runtime's FormatException).
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Number {
public:
    static bool TryParseInt32(std::string_view text, int32_t& out);
    static bool TryParseInt64(std::string_view text, int64_t& out);
    static bool TryParseDouble(std::string_view text, double& out);
    static bool TryParseSingle(std::string_view text, float& out);
    static bool TryParseBool(std::string_view text, bool& out);

    static std::string ToString(int64_t value);
    static std::string ToString(double value);
    static std::string ToString(float value);
    static std::string ToString(bool value) { return value ? "True" : "False"; }

    // Formats with a standard format string; an empty format is the plain form above. `bits` is the
    // integer's width, used by the hexadecimal form of negative values (two's complement).
    static std::string FormatInteger(int64_t value, std::string_view format, int bits = 32);
    static std::string FormatUnsigned(uint64_t value, std::string_view format);
    static std::string FormatReal(double value, std::string_view format, bool single = false);

    // Rounds to the nearest integer, halves to the even neighbour (Math.Round).
    static double RoundHalfEven(double value);

    // Whether the character is a blank for the parsers.
    static bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
};

}  // namespace engine

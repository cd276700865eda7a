/*
 * Converts a Value, which may hold nothing, a bool, an integer, a real, text or a blob, into the
 * form a record column needs. ChangeSyncType picks the target by ColumnKind and passes the work to
 * ToInteger, ToReal or ValueText, which branch on what the Value holds; text wanted as a number
 * goes through the Parse functions. Numbers out of an integer's range throw std::out_of_range, and
 * text or blobs that are no number throw std::invalid_argument. Bool columns are more lenient:
 * unrecognised text becomes false.
 */
#include "data/records/ConvertTypeUtility.h"

#include "engine/Number.h"

#include <cmath>
#include <cstdio>

namespace lexora {

namespace {

double RoundEven(double d) { return engine::Number::RoundHalfEven(d); }

template <class I>
I NarrowInteger(double d) {
    double r = RoundEven(d);
    // Written as "not inside the range" so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(r >= static_cast<double>(std::numeric_limits<I>::min()) &&
          r <= static_cast<double>(std::numeric_limits<I>::max()))) {
        throw std::out_of_range("value was either too large or too small for the integer type");
    }
    return static_cast<I>(r);
}

// Stays in integers, because a detour through double would lose the low digits of values beyond
// 2^53.
template <class I>
I NarrowInteger(int64_t v) {
    if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) {
        throw std::out_of_range("value was either too large or too small for the integer type");
    }
    return static_cast<I>(v);
}

template <class I>
I ToInteger(const Value& v) {
    return std::visit(
        [](const auto& x) -> I {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) {
                return 0;
            } else if constexpr (std::is_same_v<X, bool>) {
                return x ? 1 : 0;
            } else if constexpr (std::is_same_v<X, int32_t> || std::is_same_v<X, int64_t>) {
                // The cast selects the int64_t overload; a bare int32_t would be ambiguous between
                // it and the double one.
                return NarrowInteger<I>(static_cast<int64_t>(x));
            } else if constexpr (std::is_floating_point_v<X>) {
                return NarrowInteger<I>(static_cast<double>(x));
            } else if constexpr (std::is_same_v<X, std::string>) {
                // Text must already be an integer; the rounding above applies to real values only.
                return NarrowInteger<I>(ConvertTypeUtility::ParseInt64(x));
            } else {
                throw std::invalid_argument("a blob does not convert to a number");
            }
        },
        v);
}

// Nothing counts as 0, as in ToInteger. A 64-bit integer beyond 2^53 may lose its low digits here.
double ToReal(const Value& v) {
    return std::visit(
        [](const auto& x) -> double {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) {
                return 0;
            } else if constexpr (std::is_same_v<X, bool>) {
                return x ? 1 : 0;
            } else if constexpr (std::is_arithmetic_v<X>) {
                return static_cast<double>(x);
            } else if constexpr (std::is_same_v<X, std::string>) {
                return ConvertTypeUtility::ParseDouble(x);
            } else {
                throw std::invalid_argument("a blob does not convert to a number");
            }
        },
        v);
}

}  // namespace

// Nothing and an empty string both give "", so the result cannot tell them apart. A blob's bytes
// are copied as they are, with no decoding.
std::string ValueText(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) {
                return "";
            } else if constexpr (std::is_same_v<X, bool>) {
                return x ? "True" : "False";
            } else if constexpr (std::is_same_v<X, int32_t> || std::is_same_v<X, int64_t>) {
                return std::to_string(x);
            } else if constexpr (std::is_floating_point_v<X>) {
                // A float keeps its own overload: widened to double, 0.1f would show the extra
                // digits of 0.10000000149.
                if constexpr (std::is_same_v<X, float>) {
                    return engine::Number::ToString(x);
                } else {
                    return engine::Number::ToString(static_cast<double>(x));
                }
            } else if constexpr (std::is_same_v<X, std::string>) {
                return x;
            } else {
                return std::string(x.bytes.begin(), x.bytes.end());
            }
        },
        v);
}

// Bool shares INTEGER with the whole numbers, which fits the 0 or 1 that ChangeType makes of it. A
// kind the switch does not list gets BLOB.
const char* ColumnTypeWord(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Int:
        case ColumnKind::Long:
        case ColumnKind::Short:
        case ColumnKind::Bool:
            return "INTEGER";
        case ColumnKind::Float:
        case ColumnKind::Double:
            return "REAL";
        case ColumnKind::Text:
        case ColumnKind::Char:
        case ColumnKind::Array:
            return "TEXT";
    }
    return "BLOB";
}

// Callers can meet two exceptions: "abc" throws std::invalid_argument, while "3000000000" parses
// as 64-bit and then throws std::out_of_range.
int32_t ConvertTypeUtility::ParseInt32(const std::string& text) { return NarrowInteger<int32_t>(ParseInt64(text)); }

int64_t ConvertTypeUtility::ParseInt64(const std::string& text) {
    int64_t v = 0;
    if (!engine::Number::TryParseInt64(text, v)) throw std::invalid_argument("not an integer: " + text);
    return v;
}

double ConvertTypeUtility::ParseDouble(const std::string& text) {
    double v = 0;
    if (!engine::Number::TryParseDouble(text, v)) throw std::invalid_argument("not a number: " + text);
    return v;
}

Value ConvertTypeUtility::ChangeType(const Value& value) {
    if (const bool* b = std::get_if<bool>(&value)) return Value(int32_t(*b ? 1 : 0));
    return value;
}

Value ConvertTypeUtility::ChangeSyncType(const Value& value, ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Int:
            return Value(ToInteger<int32_t>(value));
        case ColumnKind::Short:
            // Checked against the 16-bit range but returned as int32_t: 40000 throws although the
            // result could hold it.
            return Value(int32_t(ToInteger<int16_t>(value)));
        case ColumnKind::Long:
            return Value(ToInteger<int64_t>(value));
        case ColumnKind::Bool: {
            if (const bool* b = std::get_if<bool>(&value)) return *b;
            // Other types are judged by their text, so an integer 1 becomes "1" and is true.
            std::string text = ValueText(value);
            if (text == "1") return Value(true);
            bool parsed = false;
            return Value(engine::Number::TryParseBool(text, parsed) && parsed);
        }
        case ColumnKind::Float:
            return Value(static_cast<float>(ToReal(value)));
        case ColumnKind::Double:
            return Value(ToReal(value));
        case ColumnKind::Char: {
            std::string text = ValueText(value);
            // Counts bytes, so a character that takes several bytes in UTF-8 is refused, and so is
            // an empty Value.
            if (text.size() != 1) throw std::invalid_argument("a character property needs exactly one character: " + text);
            return Value(text);
        }
        case ColumnKind::Text:
        case ColumnKind::Array:
            return Value(ValueText(value));
    }
    // A kind without a case above returns the value unchanged.
    return value;
}

}  // namespace lexora

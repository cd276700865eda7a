#include "data/records/ConvertTypeUtility.h"

#include <cmath>
#include <cstdio>
#include <cfenv>

namespace lexora {

namespace {

std::string RealText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

bool ParseBoolText(const std::string& text, bool* out) {
    std::string t = Trim(text);
    for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") {
        *out = true;
        return true;
    }
    if (t == "false") {
        *out = false;
        return true;
    }
    return false;
}

// Rounds half to even, as the platform's standard numeric conversions do.
double RoundEven(double d) {
    int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(d);
    std::fesetround(old);
    return r;
}

template <class I>
I NarrowInteger(double d) {
    double r = RoundEven(d);
    if (!(r >= static_cast<double>(std::numeric_limits<I>::min()) &&
          r <= static_cast<double>(std::numeric_limits<I>::max()))) {
        throw std::out_of_range("value was either too large or too small for the integer type");
    }
    return static_cast<I>(r);
}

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
                return NarrowInteger<I>(static_cast<int64_t>(x));
            } else if constexpr (std::is_floating_point_v<X>) {
                return NarrowInteger<I>(static_cast<double>(x));
            } else if constexpr (std::is_same_v<X, std::string>) {
                return NarrowInteger<I>(ConvertTypeUtility::ParseInt64(x));
            } else {
                throw std::invalid_argument("a blob does not convert to a number");
            }
        },
        v);
}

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
                return RealText(static_cast<double>(x));
            } else if constexpr (std::is_same_v<X, std::string>) {
                return x;
            } else {
                return std::string(x.bytes.begin(), x.bytes.end());
            }
        },
        v);
}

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

int32_t ConvertTypeUtility::ParseInt32(const std::string& text) { return NarrowInteger<int32_t>(ParseInt64(text)); }

int64_t ConvertTypeUtility::ParseInt64(const std::string& text) {
    std::string t = Trim(text);
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    int64_t v = 0;
    auto r = std::from_chars(b, e, v);
    if (r.ec == std::errc::result_out_of_range) throw std::out_of_range("number out of range: " + text);
    if (r.ec != std::errc() || r.ptr != e || b == e) throw std::invalid_argument("not an integer: " + text);
    return v;
}

double ConvertTypeUtility::ParseDouble(const std::string& text) {
    std::string t = Trim(text);
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    double v = 0;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e || b == e) throw std::invalid_argument("not a number: " + text);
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
            return Value(int32_t(ToInteger<int16_t>(value)));
        case ColumnKind::Long:
            return Value(ToInteger<int64_t>(value));
        case ColumnKind::Bool: {
            if (const bool* b = std::get_if<bool>(&value)) return *b;
            std::string text = ValueText(value);
            if (text == "1") return Value(true);
            bool parsed = false;
            return Value(ParseBoolText(text, &parsed) && parsed);
        }
        case ColumnKind::Float:
            return Value(static_cast<float>(ToReal(value)));
        case ColumnKind::Double:
            return Value(ToReal(value));
        case ColumnKind::Char: {
            std::string text = ValueText(value);
            if (text.size() != 1) throw std::invalid_argument("a character property needs exactly one character: " + text);
            return Value(text);
        }
        case ColumnKind::Text:
        case ColumnKind::Array:
            return Value(ValueText(value));
    }
    return value;
}

}  // namespace lexora

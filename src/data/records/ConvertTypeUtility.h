// Conversions between property values and stored column values of the record mapping.
#pragma once

#include <charconv>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "data/records/Value.h"
#include "engine/Split.h"

namespace lexora {

// The kinds of record properties the mapping knows.
enum class ColumnKind { Int, Long, Short, Bool, Float, Double, Text, Char, Array };

// The SQL type word of a property kind in CREATE TABLE.
const char* ColumnTypeWord(ColumnKind kind);

class ConvertTypeUtility {
public:
    // The stored form of a property value: booleans as 1/0, everything else as it is (arrays are already
    // their array text). Handed to SQLite as a bound parameter, never pasted into statement text.
    static Value ChangeType(const Value& value);
    // The property value of the given kind from a column value or any other value. Throws
    // std::invalid_argument (or std::out_of_range) when the value does not convert.
    static Value ChangeSyncType(const Value& value, ColumnKind kind);

    // Array text: one level joined by '|', two levels by '&' between inner arrays, three by '@'.
    template <class T>
    static std::string ArrayToString(const std::vector<T>& array);
    // The array of the given type from its array text; an empty text gives an empty array.
    template <class A>
    static A StringToArray(const std::string& text);

    static int32_t ParseInt32(const std::string& text);
    static int64_t ParseInt64(const std::string& text);
    static double ParseDouble(const std::string& text);
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
constexpr int ArrayDepth() {
    if constexpr (IsVector<T>::value) {
        return 1 + ArrayDepth<typename T::value_type>();
    } else {
        return 0;
    }
}

inline char SeparatorFor(int depth) { return depth == 1 ? '|' : depth == 2 ? '&' : '@'; }

template <class T>
std::string ElementText(const T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else {
        return ValueText(Value(v));
    }
}

template <class T>
T ElementFromText(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        return std::get<bool>(ConvertTypeUtility::ChangeSyncType(Value(text), ColumnKind::Bool));
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return ConvertTypeUtility::ParseInt32(text);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return ConvertTypeUtility::ParseInt64(text);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(ConvertTypeUtility::ParseDouble(text));
    } else {
        static_assert(sizeof(T) == 0, "unsupported array element type");
    }
}

}  // namespace detail

template <class T>
std::string ConvertTypeUtility::ArrayToString(const std::vector<T>& array) {
    constexpr int depth = detail::ArrayDepth<std::vector<T>>();
    static_assert(depth <= 3, "array text supports at most three levels");
    std::string out;
    const char sep = detail::SeparatorFor(depth);
    bool first = true;
    for (const auto& element : array) {
        std::string part;
        if constexpr (detail::IsVector<T>::value) {
            part = ArrayToString(element);
            if (part.empty()) continue;  // an empty inner array adds nothing
        } else {
            part = detail::ElementText(element);
        }
        if (!first) out += sep;
        out += part;
        first = false;
    }
    return out;
}

template <class A>
A ConvertTypeUtility::StringToArray(const std::string& text) {
    constexpr int depth = detail::ArrayDepth<A>();
    static_assert(depth >= 1 && depth <= 3, "array text supports one to three levels");
    A out;
    if (text.empty()) return out;
    for (std::string_view piece : engine::Split(text, detail::SeparatorFor(depth))) {
        const std::string part(piece);
        using E = typename A::value_type;
        if constexpr (detail::IsVector<E>::value) {
            out.push_back(StringToArray<E>(part));
        } else {
            out.push_back(detail::ElementFromText<E>(part));
        }
    }
    return out;
}

}  // namespace lexora

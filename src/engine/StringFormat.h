// Composite formatting with the rules of the C# runtime's String.Format in the invariant culture:
// "{0}", "{1:D2}", "{0,5}", "{0,-5:F1}", "{{" and "}}" for braces. A placeholder whose index has no
// argument, or a malformed placeholder, throws FormatException.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/DateTime.h"
#include "engine/Number.h"

namespace engine {

// One argument of a composite format: a number, a boolean, a character, a text or a date and time.
class FormatArg {
public:
    enum class Kind { Null, Signed, Unsigned, Real, Single, Bool, Char, Text, Date };

    FormatArg(std::nullptr_t) : kind_(Kind::Null) {}
    FormatArg(bool v) : kind_(Kind::Bool), signed_(v) {}
    FormatArg(char v) : kind_(Kind::Char), text_(1, v) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
    FormatArg(T v) : bits_(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            signed_ = v;
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = v;
        }
    }
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    FormatArg(double v) : kind_(Kind::Real), real_(v) {}
    FormatArg(float v) : kind_(Kind::Single), real_(v) {}
    FormatArg(const char* v) : kind_(v ? Kind::Text : Kind::Null), text_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const DateTime& v) : kind_(Kind::Date), date_(v) {}

    Kind GetKind() const { return kind_; }
    // The argument's text under a format string (empty: its plain text).
    std::string ToString(std::string_view format = {}) const;

private:
    Kind kind_ = Kind::Null;
    int bits_ = 32;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    double real_ = 0;
    std::string text_;
    DateTime date_;
};

class StringFormat {
public:
    static std::string FormatList(std::string_view format, std::span<const FormatArg> args);

    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatList(format, std::span<const FormatArg>(list.data(), list.size()));
    }
};

}  // namespace engine

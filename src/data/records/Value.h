// The one dynamic value type of the data layer: what a column holds, what a property is set from, what a
// statement parameter binds. Array properties travel as their array text.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace lexora {

struct Blob {
    std::vector<uint8_t> bytes;
    bool operator==(const Blob&) const = default;
};

// std::monostate is the absent value (SQL NULL, a C# null).
using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, Blob>;

inline bool IsAbsent(const Value& v) { return std::holds_alternative<std::monostate>(v); }

// The value's text in the invariant form: integers in decimal, booleans "True"/"False", reals in the
// shortest round-trip form, texts as they are, absent as "".
std::string ValueText(const Value& v);

}  // namespace lexora

// The ranges of a cloud record's numbers. A player can write their own cloud record, so a downloaded
// record is checked before it is restored: one number outside its field's range refuses the whole
// record. Every module names its numbers' ranges here in one form, checked by one function.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lexora {

// The largest count or score a record may hold (coins, points, claimed stages...).
inline constexpr int64_t kCloudMaxCount = 1'000'000'000;
inline constexpr int64_t kCloudMaxId = 2'147'483'647;

// The numbers at a path of the record: keys joined by '/', where "*" stands for every member of an
// object or element of an array and "~" for the JSON a text holds (a text that is no JSON holds none).
// An absent or null value, and a text that is no number, leave the field's default and pass.
struct CloudRange {
    std::string path;
    int64_t least;
    int64_t most;
};

// A value as a whole number the way the cloud records keep them: a number, a boolean (0 or 1) or a
// text of digits; none for null, other texts, objects and arrays (the readers keep their defaults).
// bad is set for a real with a fraction or beyond 2^53 and a whole number too large for 64 bits.
std::optional<int64_t> CloudWholeNumber(const nlohmann::json& value, bool* bad);

// The first number outside its range, as "path = value (least to most)"; none when all fit.
std::optional<std::string> CloudRangeProblem(const nlohmann::json& record, const std::vector<CloudRange>& ranges);

}  // namespace lexora

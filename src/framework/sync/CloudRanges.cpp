/*
 * Checks the numbers of a cloud record against paths with limits and reports the first one that
 * does not fit. CloudRangeProblem starts a recursive walk for one range after another; each call
 * takes one step off the path and descends, and at the path's end CloudWholeNumber reads the value
 * for the comparison. A value that is missing, or of another shape than the path expects, passes.
 * No state is kept between calls.
 */
#include "framework/sync/CloudRanges.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/Debug.h"

namespace lexora {

namespace {

std::optional<std::string> Walk(const nlohmann::json& node, std::string_view rest, const std::string& at, const CloudRange& range) {
    if (rest.empty()) {
        bool bad = false;
        const std::optional<int64_t> value = CloudWholeNumber(node, &bad);
        if (!bad && (!value || (*value >= range.least && *value <= range.most))) return std::nullopt;
        return engine::Debug::Escape(at + " = " + node.dump()) + " (" + std::to_string(range.least) + " to " +
               std::to_string(range.most) + ")";
    }
    const size_t slash = rest.find('/');
    const std::string_view step = rest.substr(0, slash);
    const std::string_view next = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    const std::string prefix = at.empty() ? "" : at + "/";
    if (step == "*") {
        if (node.is_object()) {
            for (const auto& [key, child] : node.items()) {
                if (auto problem = Walk(child, next, prefix + key, range)) return problem;
            }
        } else if (node.is_array()) {
            for (size_t i = 0; i < node.size(); ++i) {
                if (auto problem = Walk(node[i], next, prefix + std::to_string(i), range)) return problem;
            }
        }
        return std::nullopt;
    }
    if (step == "~") {
        if (!node.is_string()) return std::nullopt;
        const nlohmann::json inner = nlohmann::json::parse(node.get_ref<const std::string&>(), nullptr, false);
        if (inner.is_discarded()) return std::nullopt;
        // The parsed text is walked under the same name, so "~" leaves no step in the reported
        // path.
        return Walk(inner, next, at, range);
    }
    if (!node.is_object()) return std::nullopt;
    auto it = node.find(step);
    if (it == node.end()) return std::nullopt;
    return Walk(*it, next, prefix + std::string(step), range);
}

}  // namespace

std::optional<int64_t> CloudWholeNumber(const nlohmann::json& value, bool* bad) {
    if (value.is_null()) return std::nullopt;
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    // Asked before is_number_integer, which is also true for unsigned numbers and would let a
    // value above INT64_MAX through.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
            *bad = true;
            return std::nullopt;
        }
        return value.get<int64_t>();
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // 9e15 lies just under 2^53, so a whole double that gets through is exact.
        if (!std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 9e15) {
            *bad = true;
            return std::nullopt;
        }
        return static_cast<int64_t>(v);
    }
    if (!value.is_string()) return std::nullopt;  // no number: the field's default
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the text: "12" gives 12, "12a" gives none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;  // read as the default
    return number;
}

std::optional<std::string> CloudRangeProblem(const nlohmann::json& record, const std::vector<CloudRange>& ranges) {
    for (const CloudRange& range : ranges) {
        if (auto problem = Walk(record, range.path, "", range)) return problem;
    }
    return std::nullopt;
}

}  // namespace lexora

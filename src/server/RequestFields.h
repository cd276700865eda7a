// Fields of the JSON bodies the local server's endpoints read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lexora::server {

// The longest id or token an endpoint takes (device ids, uuids, session tokens).
inline constexpr size_t kMaxIdLength = 128;

// The deepest nesting of arrays and objects a request's JSON may have.
inline constexpr size_t kMaxJsonDepth = 64;

// The request's JSON, discarded (is_discarded()) when it is not JSON or nests arrays and objects deeper
// than kMaxJsonDepth: the depth is measured on the text before anything is parsed, so no deep value is
// ever built, walked or written back.
inline nlohmann::json ParseRequestJson(std::string_view text) {
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return nlohmann::json(nlohmann::json::value_t::discarded);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return nlohmann::json::parse(text, nullptr, false);
}

// Whether the text has the form of an installation's secret: 64 lower-case hexadecimal digits.
inline bool IsInstallSecret(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The text at the key; empty when it is missing or not a string.
inline std::string TextAt(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace lexora::server

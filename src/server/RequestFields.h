// Fields of the JSON bodies the local server's endpoints read.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace lexora::server {

// The longest id or token an endpoint takes (device ids, uuids, session tokens).
inline constexpr size_t kMaxIdLength = 128;

// The text at the key; empty when it is missing or not a string.
inline std::string TextAt(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace lexora::server

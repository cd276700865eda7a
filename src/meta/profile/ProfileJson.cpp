/*
 * Turns a JSON object with integer names and values into a list of pairs, dropping the members
 * that do not fit and keeping the rest.
 */
#include "meta/profile/ProfileJson.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "engine/Debug.h"

namespace lexora {

std::vector<std::pair<int, int>> ReadIntObject(const std::string& text, const std::string& what) {
    std::vector<std::pair<int, int>> out;
    // With exceptions turned off, a malformed text gives a discarded value, tested below. The
    // ordered type keeps the members in the text's order.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(what + " is not a JSON object, read as empty: " + engine::Debug::Escape(text.substr(0, 200)));
        return out;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        int id = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        // The whole name must be a number: "12a" reads as 12 but stops before the end, so it is
        // skipped. A value of 1.0 is skipped too, being a float.
        if (error != std::errc() || end != key.data() + key.size() || !it.value().is_number_integer()) {
            Log::Error(what + ": member skipped: " + engine::Debug::Escape(key));
            continue;
        }
        out.emplace_back(id, it.value().get<int>());
    }
    return out;
}

}  // namespace lexora

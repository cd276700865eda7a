// Splitting text at a separator, the one splitter the game and its tools share.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

// Splits at every separator, keeping empty pieces ("a--b" gives a, "", b; "" gives one empty piece).
// The pieces view into text.
inline std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace engine

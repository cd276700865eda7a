// Splitting text at a separator, the one splitter the game and its tools share.
#pragma once

#include <string>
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

// The pieces as strings of their own, every one kept (as Split).
inline std::vector<std::string> SplitStrings(std::string_view text, char separator) {
    std::vector<std::string> out;
    for (std::string_view piece : Split(text, separator)) out.emplace_back(piece);
    return out;
}

// As SplitStrings, except that an empty text gives no piece at all (a list cell left blank).
inline std::vector<std::string> SplitStringsUnlessEmpty(std::string_view text, char separator) {
    return text.empty() ? std::vector<std::string>{} : SplitStrings(text, separator);
}

// Only the pieces that are not empty ("a--b" gives a, b; "" gives none).
inline std::vector<std::string> SplitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string> out;
    for (std::string_view piece : Split(text, separator)) {
        if (!piece.empty()) out.emplace_back(piece);
    }
    return out;
}

}  // namespace engine

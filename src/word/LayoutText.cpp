#include "word/LayoutText.h"

#include <charconv>
#include <string>

#include "engine/Debug.h"

namespace lexora::layouttext {

int ParseField(std::string_view text, bool& ok) {
    std::string_view t = text;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    if (t.size() > 1 && t.front() == '+' && t[1] >= '0' && t[1] <= '9') t.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        engine::Debug::LogError("TryParseInt failed! string: " + std::string(text));
        ok = false;
        return 0;
    }
    return value;
}

}  // namespace lexora::layouttext

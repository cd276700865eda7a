// The nick name's characters and length: ASCII digits and letters, U+00C0..U+00FF, hiragana
// U+3041..U+3096, katakana U+30A0..U+30FF and the CJK ideographs U+4E00..U+9FA5; at most 15 UTF-16 units.
#pragma once

#include <cstddef>
#include <string>

namespace lexora {

constexpr size_t kNameMaxUnits = 15;

bool NameCharAccepted(char32_t c);
// The accepted characters of a typed or pasted UTF-8 text, in order.
std::string FilterName(const std::string& typed);
// The first maxUnits UTF-16 units of a UTF-8 text (a character that would be split is left out).
std::string CutName(const std::string& text, size_t maxUnits = kNameMaxUnits);

}  // namespace lexora

// Text helpers of the word game: answers are kept as UTF-8, board letters are UTF-16 code units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexora::wordtext {

// UTF-8 to UTF-16; a malformed byte becomes U+FFFD.
std::u16string ToU16(std::string_view utf8);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view utf16);
std::string ToUtf8(char16_t unit);
// Length in UTF-16 code units, the unit the board counts letters in.
int U16Length(std::string_view utf8);

// Takes the last whole character (with its UTF-8 continuation bytes) off the text; nothing when empty.
void DropLastCharacter(std::string& utf8);

// Capitals of the Latin letters; other characters stay (theme names shown in upper case).
std::string Capitals(std::string text);

// The pieces joined by the separator ("" for none).
std::string Join(const std::vector<std::string>& pieces, char separator);

}  // namespace lexora::wordtext

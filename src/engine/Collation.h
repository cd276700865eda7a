// Culture-aware text order of the invariant culture, as the C# runtime's default string comparison sorts
// (List<string>.Sort, OrderBy on text keys), simplified to the characters the game's keys use:
// blanks sort before punctuation and symbols, those before digits, digits before letters; letters
// compare alphabetically ignoring case first, and only texts equal so far compare case, lower case first.
// Bytes outside ASCII compare after ASCII letters, by their value.
#pragma once

#include <string_view>

namespace engine {

class Collation {
public:
    // Negative, zero or positive as a sorts before, with or after b.
    static int Compare(std::string_view a, std::string_view b);
    static bool Less(std::string_view a, std::string_view b) { return Compare(a, b) < 0; }
};

}  // namespace engine

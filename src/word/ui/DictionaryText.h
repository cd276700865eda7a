// Text helpers of the dictionary page: case mapping of words as the page shows and requests them, and
// the guard that keeps fetched text from turning into rich-text tags.
#pragma once

#include <string>
#include <string_view>

namespace lexora {

class DictionaryText {
public:
    // Invariant case mapping of each UTF-16 unit (no language rules: "I" lowers to "i" everywhere).
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    // Each word (a run of letters, digits and apostrophes) with its first letter upper-cased and the
    // rest lower-cased; a word written in capitals only is kept as it is.
    static std::string ToTitleCase(std::string_view text);
    // Without blanks (space, tab, line breaks) at either end.
    static std::string_view Trim(std::string_view text);
    // The text as literal characters for the rich-text renderer: a zero-width space follows every "<",
    // so that no tag can start there, whatever follows.
    static std::string EscapeRichText(std::string_view text);
    // Page markup as display text: tags and character references cleared (CommonMethod's
    // ClearHtmlSymbols), then escaped for the rich-text renderer, so that a "&#60;" never opens a tag.
    static std::string CleanHtml(std::string_view html);
};

}  // namespace lexora

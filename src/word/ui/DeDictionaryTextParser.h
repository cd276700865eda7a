// The German Wiktionary's word page (rendered body) as rich text: the lines of its "Bedeutungen:"
// (meanings) section.
#pragma once

#include <string>
#include <string_view>

namespace lexora {

class DeDictionaryTextParser {
public:
    // What Parse answers for a page without a meanings section.
    static constexpr const char* NoBedeutungen = "NoBedeutungen";

    // The word in capitals, one numbered-looking line per meaning and the attribution; NoBedeutungen
    // when the page has no "Bedeutungen:". The section ends before the first "<p" after it (or with the
    // page). Text from the page is escaped for the rich-text renderer.
    static std::string Parse(const std::string& pWord, std::string_view pHtmlString, const std::string& poweredBy);
};

}  // namespace lexora

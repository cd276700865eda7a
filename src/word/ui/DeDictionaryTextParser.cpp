/*
 * Cuts the meanings section out of a fetched page by plain text search rather than an HTML parse,
 * then builds the rich text line by line from the cleaned cut.
 */
#include "word/ui/DeDictionaryTextParser.h"

#include "engine/Split.h"
#include "word/ui/DictionaryText.h"

namespace lexora {

std::string DeDictionaryTextParser::Parse(const std::string& pWord, std::string_view pHtmlString,
                                          const std::string& poweredBy) {
    static constexpr std::string_view kSection = "Bedeutungen:";
    const size_t at = pHtmlString.find(kSection);
    if (at == std::string_view::npos) return NoBedeutungen;
    std::string_view section = pHtmlString.substr(at);
    // The search starts past the heading, so a paragraph opened before it cannot end the section.
    // With no paragraph after it, the section runs to the end of the page.
    const size_t paragraph = section.find("<p", kSection.size());
    if (paragraph != std::string_view::npos) section = section.substr(0, paragraph);
    // The cleaned section still starts with the heading: it is text, not markup.
    const std::string cleaned = DictionaryText::CleanHtml(section).substr(kSection.size());

    std::string out = "<size=20> </size>\n<size=80>" + DictionaryText::EscapeRichText(DictionaryText::ToUpper(pWord)) +
                      "</size>\n";
    for (std::string_view line : engine::Split(cleaned, '\n')) {
        // Cleared markup can leave blank lines, which would otherwise each show as a lone full
        // stop.
        if (line.empty()) continue;
        out += "<size=24> </size>\n<size=41>";
        out += line;
        out += ".</size>\n";
    }
    out += "<size=30> </size>\n<size=30><color=#4F4D55D1>" + poweredBy + "</color></size>\n<size=30> </size>";
    return out;
}

}  // namespace lexora

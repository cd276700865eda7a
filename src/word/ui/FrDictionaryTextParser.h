// French word pages as rich text: the French section of a French Wiktionary page (its definition
// headings and numbered definitions), or the first paragraph of a French Wikipedia article.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexora {

class FrDictionaryTextParser {
public:
    // The attribution under a Wiktionary text.
    static constexpr const char* POWERD_BY = "\xE2\x80\x94\nFrom Wiktionary, Creative Commons Attribution, Share-Alike license.";

    // ParseDictionary for a Wiktionary page, ParsePedia for a Wikipedia article.
    static std::optional<std::string> Parse(const std::string& pWord, std::string_view pHtmlString, bool pIsDictionary);
    // The word in capitals, then per definition heading of the French section the heading and its
    // numbered definitions, then the attribution; nothing when the page has no French section.
    static std::optional<std::string> ParseDictionary(const std::string& pWord, std::string_view pHtmlString);
    // A heading's part of the page split into texts: the heading's first line, then every non-blank
    // line of its definition list ("<ol>" on) without the nested example lists ("<ul" .. "</ul>").
    // Empty when the part has no line break.
    static std::vector<std::string> ParseExplainString(std::string_view pExplainString);
    // The article's first paragraph; the third one when the first begins "Si vous" (a disambiguation
    // note); nothing when it begins "Cherchez" (no article) or a paragraph is missing.
    static std::optional<std::string> ParsePedia(const std::string& pWord, std::string_view pHtmlString);
};

}  // namespace lexora

/*
 * Turns a French dictionary or encyclopedia page into rich text by searching the raw HTML for
 * fixed tag strings, without building a document tree. Parse picks the route. The dictionary route
 * narrows the page to its French section, cuts that into one part per definition heading and has
 * ParseExplainString split each part into a title and its definitions. The encyclopedia route
 * takes a single paragraph. Every function works only on its arguments, so calls need no order.
 */
#include "word/ui/FrDictionaryTextParser.h"

#include "engine/Split.h"
#include "word/ui/DictionaryText.h"

namespace lexora {

namespace {

// A prefix of kFrenchSection, so a search for it also matches the start of the French section
// itself.
constexpr std::string_view kSectionStart = "<span class=\"sectionlangue\"";
constexpr std::string_view kFrenchSection = "<span class=\"sectionlangue\" id=\"fr\"";
constexpr std::string_view kDefinitionHeading = "<span class=\"titredef\"";
constexpr std::string_view kHeadline = "<span class=\"mw-headline\"";

std::string CleanTrimmed(std::string_view html) { return std::string(DictionaryText::Trim(DictionaryText::CleanHtml(html))); }

// The text without its "<ul" .. "</ul>" runs (each up to the nearest "</ul>"); an unclosed run stays.
std::string WithoutLists(std::string_view text) {
    std::string out;
    size_t from = 0;
    while (true) {
        size_t open = text.find("<ul", from);
        // An npos from the first search is passed on, so one test below ends the loop for both a
        // missing opening and a missing closing tag.
        size_t close = open == std::string_view::npos ? open : text.find("</ul>", open + 3);
        if (close == std::string_view::npos) break;
        out.append(text.substr(from, open - from));
        from = close + 5;
    }
    out.append(text.substr(from));
    return out;
}

// The text of the n-th "<p>" .. "</p>" run (from 1, each up to the nearest "</p>"), or nothing.
std::optional<std::string_view> Paragraph(std::string_view html, int n) {
    size_t from = 0;
    for (int k = 1;; ++k) {
        // Only a bare "<p>" counts; a paragraph tag with attributes is passed over and does not
        // raise k.
        size_t open = html.find("<p>", from);
        if (open == std::string_view::npos) return std::nullopt;
        size_t close = html.find("</p>", open + 3);
        if (close == std::string_view::npos) return std::nullopt;
        if (k == n) return html.substr(open + 3, close - open - 3);
        from = close + 4;
    }
}

}  // namespace

std::optional<std::string> FrDictionaryTextParser::Parse(const std::string& pWord, std::string_view pHtmlString,
                                                         bool pIsDictionary) {
    return pIsDictionary ? ParseDictionary(pWord, pHtmlString) : ParsePedia(pWord, pHtmlString);
}

std::optional<std::string> FrDictionaryTextParser::ParseDictionary(const std::string& pWord, std::string_view pHtmlString) {
    const size_t start = pHtmlString.find(kFrenchSection);
    if (start == std::string_view::npos) return std::nullopt;
    std::string_view section = pHtmlString.substr(start);
    // The search starts at 1 because the section itself begins with kSectionStart; from 0 it would
    // match there and leave an empty section.
    if (size_t next = section.find(kSectionStart, 1); next != std::string_view::npos) section = section.substr(0, next);

    // Written before any heading is looked for, so a French section without definitions still
    // gives the word and the attribution rather than nothing.
    std::string out =
        "<size=20> </size>\n<size=80>" + DictionaryText::EscapeRichText(DictionaryText::ToUpper(pWord)) + "</size>\n";
    for (size_t heading = section.find(kDefinitionHeading); heading != std::string_view::npos;
         heading = section.find(kDefinitionHeading)) {
        const size_t headline = section.find(kHeadline, heading + 1);
        // Without a further headline the length is npos minus heading, still larger than what is
        // left, and substr then stops at the end of the section.
        const std::vector<std::string> items = ParseExplainString(section.substr(heading, headline - heading));
        // Moving on to the headline, which lies after the current heading, shortens the section
        // each round; an empty view after the last part ends the loop.
        section = headline == std::string_view::npos ? std::string_view() : section.substr(headline);
        if (items.empty()) continue;
        out += "<size=44> </size>\n<size=60>" + items[0] + ".</size>\n";
        // Item 0 is the heading, so the index doubles as the printed number: items {"Nom", "a",
        // "b"} give "Nom.", "1. a." and "2. b.".
        for (size_t i = 1; i < items.size(); ++i) {
            out += "<size=24> </size>\n<size=41>" + std::to_string(i) + ". " + items[i] + ".</size>\n";
        }
    }
    out += "<size=30> </size>\n<size=30><color=#4F4D55D1>" + std::string(POWERD_BY) + "</color></size>\n<size=30> </size>";
    return out;
}

std::vector<std::string> FrDictionaryTextParser::ParseExplainString(std::string_view pExplainString) {
    const size_t lineBreak = pExplainString.find('\n');
    if (lineBreak == std::string_view::npos) return {};
    std::vector<std::string> items{CleanTrimmed(pExplainString.substr(0, lineBreak))};
    const size_t list = pExplainString.find("<ol>");
    if (list == std::string_view::npos) return items;
    // Nested lists go first, because WithoutLists recognises them by the tags in the raw markup.
    const std::string definitions = DictionaryText::CleanHtml(WithoutLists(pExplainString.substr(list)));
    for (std::string_view line : engine::Split(definitions, '\n')) {
        std::string_view trimmed = DictionaryText::Trim(line);
        if (!trimmed.empty()) items.emplace_back(trimmed);
    }
    return items;
}

std::optional<std::string> FrDictionaryTextParser::ParsePedia(const std::string& pWord, std::string_view pHtmlString) {
    std::optional<std::string_view> first = Paragraph(pHtmlString, 1);
    if (!first) return std::nullopt;
    std::string text = CleanTrimmed(*first);
    if (text.rfind("Cherchez", 0) == 0) return std::nullopt;
    // Searching backwards from position 0 can only match at the start, so this tests the beginning
    // of the text and not any later occurrence.
    if (text.rfind("Si vous", 0) == 0) {
        std::optional<std::string_view> third = Paragraph(pHtmlString, 3);
        if (!third) return std::nullopt;
        text = CleanTrimmed(*third);
    }
    return "<size=40>\n" + text + "</size>";
}

}  // namespace lexora

// Fuzzes the dictionary page's readers of fetched text: the definition service's reply, the German and
// French Wiktionary pages, the French Wikipedia article and the page's text helpers. The first byte picks
// the reader; the input's first line is the asked word, the rest the page. Page text reaches the
// rich-text renderer escaped: no "<" of it may open a tag.
#include <cstdint>
#include <string>
#include <string_view>

#include "word/ui/DeDictionaryTextParser.h"
#include "word/ui/DictionaryPage.h"
#include "word/ui/DictionaryText.h"
#include "word/ui/FrDictionaryTextParser.h"
#include "word/ui/TressleServerDicData.h"
#include "support/FuzzEngine.h"

namespace {

using namespace lexora;
using fuzz::Check;

constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

// Every "<" is followed by the zero-width space that keeps it literal.
bool Escaped(std::string_view text) {
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (text.substr(at + 1, kZeroWidthSpace.size()) != kZeroWidthSpace) return false;
    }
    return true;
}

void Bounded(const std::string& out, size_t in) { Check(out.size() <= 8 * in + 4096, "a page's text grew without bound"); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in = fuzz::Input::Of(data, size);
    const size_t cut = in.rest.find('\n');
    const std::string word(in.rest.substr(0, std::min<size_t>(cut, 64)));
    const std::string_view page = cut == std::string_view::npos ? std::string_view() : in.rest.substr(cut + 1);
    switch (in.selector % 7) {
        case 0: {
            std::string error;
            auto reply = TressleServerDicData::Parse(in.rest, &error);
            if (reply) {
                for (const auto& entry : reply->data) Bounded(DictionaryPage::RenderWord(entry.word, &entry), in.rest.size());
            }
            Bounded(DictionaryPage::RenderWord(word, nullptr), in.rest.size());
            break;
        }
        case 1: Bounded(DeDictionaryTextParser::Parse(word, page, "powered by"), in.rest.size()); break;
        case 2:
            if (auto text = FrDictionaryTextParser::Parse(word, page, true)) Bounded(*text, in.rest.size());
            break;
        case 3:
            if (auto text = FrDictionaryTextParser::Parse(word, page, false)) Bounded(*text, in.rest.size());
            break;
        case 4: {
            for (const std::string& line : FrDictionaryTextParser::ParseExplainString(in.rest)) Bounded(line, in.rest.size());
            break;
        }
        case 5: {
            Check(Escaped(DictionaryText::EscapeRichText(in.rest)), "an escaped text opens a tag");
            Check(Escaped(DictionaryText::CleanHtml(in.rest)), "a cleaned page opens a tag");
            break;
        }
        default: {
            DictionaryText::ToLower(in.rest);
            DictionaryText::ToUpper(in.rest);
            DictionaryText::ToTitleCase(in.rest);
            DictionaryText::Trim(in.rest);
            break;
        }
    }
    return 0;
}

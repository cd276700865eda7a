// Word pages of about 500 KB through the dictionary's parsers: a German page whose meanings section
// runs to the end (the whole page is cleaned), a German page with a short section, a French Wiktionary
// page with several hundred definition sections, a French page with one long list, a Wikipedia
// article whose first paragraph is a disambiguation note, and two hostile German pages (one line of
// unclosed "&#91;" brackets; nothing but character references). The label gives the page's size.
#include <benchmark/benchmark.h>

#include <string>

#include "word/ui/DeDictionaryTextParser.h"
#include "word/ui/FrDictionaryTextParser.h"

namespace {

using namespace lexora;

// Builds synthetic word pages in memory and times the German and French parsers on them. The
// builders append whole pieces until the page reaches this size in bytes, so a finished page runs
// slightly over it. Each benchmark keeps its page in a static, because the library may call the
// function several times while it settles the iteration count, and the page is then built just
// once. Run does the timing for all of them and expects a parser that returns an optional text,
// which is why the German result is wrapped in one.
constexpr size_t kPageSize = 500 * 1024;

// One definition row that mixes tags, a percent-encoded link, UTF-8 bytes and numeric character
// references. The index keeps the ids distinct, while the bracketed mark cycles through 1 to 9:
// row 8 shows 9 and row 9 shows 1 again.
std::string Line(size_t i) {
    return "<dd><span class=\"mw-ref\" id=\"cite_ref-" + std::to_string(i) + "\">&#91;" + std::to_string(i % 9 + 1) +
           "&#93;</span> <a href=\"/wiki/Geb%C3%A4ude\" title=\"Geb\xC3\xA4ude\">Geb\xC3\xA4ude</a>, das Menschen zum "
           "Wohnen dient &#160;<i>&#34;ein Haus bauen&#34;</i> &#38; mehr&#8239;</dd>\n";
}

std::string GermanPage(bool sectionToTheEnd) {
    std::string page = "<div class=\"mw-parser-output\"><h2><span class=\"mw-headline\">Haus</span></h2>\n"
                       "<p title=\"Sinn und Bezeichnetes (Semantik)\">Bedeutungen:</p>\n<dl>";
    size_t i = 0;
    // A short section ends at about 10 KB (512,000 / 50 = 10,240 bytes) and origin paragraphs fill
    // the rest. A section to the end already has the full size here, so the filler loop below adds
    // nothing.
    const size_t sectionEnd = sectionToTheEnd ? kPageSize : kPageSize / 50;
    while (page.size() < sectionEnd) page += Line(i++);
    page += "</dl>\n";
    while (page.size() < kPageSize) page += "<p>Herkunft: " + Line(i++) + "</p>\n";
    return page + "</div>\n";
}

std::string FrenchPage(size_t definitionsPerHeading) {
    // The literal is split after \xA7 because a hex escape takes in every hex digit that follows,
    // and the "a" of "ais" is one.
    std::string page = "<div class=\"mw-parser-output\"><h2><span class=\"mw-headline\" id=\"Fran\xC3\xA7" "ais\">"
                       "<span class=\"sectionlangue\" id=\"fr\">Fran\xC3\xA7" "ais</span></span></h2>\n";
    for (size_t h = 0; page.size() < kPageSize; ++h) {
        page += "<h3><span class=\"mw-headline\" id=\"Nom_" + std::to_string(h) + "\"><span class=\"titredef\" id=\"fr-nom-" +
                std::to_string(h) + "\">Nom commun " + std::to_string(h) + "</span></span></h3>\n<p><b>maison</b> f\xC3\xA9minin</p>\n<ol>";
        // The size is tested here as well as in the outer loop, so a huge definitionsPerHeading
        // gives one heading whose list fills the page instead of overrunning it.
        for (size_t d = 0; d < definitionsPerHeading && page.size() < kPageSize; ++d) {
            page += "<li>B\xC3\xA2timent servant de logement &#38; d&#39;habitation.\n<ul><li><i>Une maison de campagne.</i>"
                    "</li>\n<li><i>Rentrer \xC3\xA0 la maison.</i></li></ul></li>\n";
        }
        page += "</ol>\n";
    }
    // A heading for another language closes the page, so the French section is followed by one
    // that is not French.
    return page + "<h2><span class=\"mw-headline\"><span class=\"sectionlangue\" id=\"fro\">Ancien fran\xC3\xA7" "ais</span>"
                  "</span></h2>\n</div>\n";
}

std::string PediaPage() {
    // The third paragraph is opened here and closed only after the loop, so nearly the whole page
    // is a single paragraph behind two very short ones.
    std::string page = "<div class=\"mw-parser-output\"><p>Si vous disposez d&#39;ouvrages sur ce sujet.</p>\n<p>Deux.</p>\n<p>";
    while (page.size() < kPageSize) {
        page += "Une <b>maison</b> est un <a href=\"/wiki/B%C3%A2timent\">b\xC3\xA2timent</a>&#160;d&#39;habitation"
                "<sup class=\"reference\">&#91;1&#93;</sup>.\n";
    }
    return page + "</p>\n</div>\n";
}

// The pieces follow the meanings heading with no closing tag after them, so everything up to the
// end of the page comes after that heading.
std::string Repeated(const std::string& piece) {
    std::string page = "<p>Bedeutungen:</p>\n";
    while (page.size() < kPageSize) page += piece;
    return page;
}

template <class Parse>
void Run(benchmark::State& state, const std::string& page, Parse parse) {
    size_t out = 0;
    for (auto _ : state) {
        auto text = parse(page);
        benchmark::DoNotOptimize(text);
        // Holds the size from the latest pass, or 0 when the parser returns no text.
        out = text ? text->size() : 0;
    }
    // Throughput counts the page's bytes, not those of the text produced, so pages that yield
    // little text stay comparable.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    // Both sizes are rounded down: a text of 900 bytes is shown as 0 KB, the same as no text.
    state.SetLabel(std::to_string(page.size() / 1024) + " KB page, " + std::to_string(out / 1024) + " KB text");
}

void BM_GermanSectionToTheEnd(benchmark::State& state) {
    static const std::string page = GermanPage(true);
    Run(state, page, [](const std::string& p) {
        return std::optional<std::string>(DeDictionaryTextParser::Parse("haus", p, FrDictionaryTextParser::POWERD_BY));
    });
}
BENCHMARK(BM_GermanSectionToTheEnd)->Unit(benchmark::kMillisecond);

void BM_GermanShortSection(benchmark::State& state) {
    static const std::string page = GermanPage(false);
    Run(state, page, [](const std::string& p) {
        return std::optional<std::string>(DeDictionaryTextParser::Parse("haus", p, FrDictionaryTextParser::POWERD_BY));
    });
}
BENCHMARK(BM_GermanShortSection)->Unit(benchmark::kMillisecond);

void BM_FrenchManyHeadings(benchmark::State& state) {
    static const std::string page = FrenchPage(4);
    Run(state, page, [](const std::string& p) { return FrDictionaryTextParser::ParseDictionary("maison", p); });
}
BENCHMARK(BM_FrenchManyHeadings)->Unit(benchmark::kMillisecond);

void BM_FrenchOneLongList(benchmark::State& state) {
    // Fewer than 5,000 definitions fit in the page, so the limit of 1,000,000 is never reached and
    // there is one heading.
    static const std::string page = FrenchPage(1000000);
    Run(state, page, [](const std::string& p) { return FrDictionaryTextParser::ParseDictionary("maison", p); });
}
BENCHMARK(BM_FrenchOneLongList)->Unit(benchmark::kMillisecond);

void BM_FrenchWikipedia(benchmark::State& state) {
    static const std::string page = PediaPage();
    Run(state, page, [](const std::string& p) { return FrDictionaryTextParser::ParsePedia("maison", p); });
}
BENCHMARK(BM_FrenchWikipedia)->Unit(benchmark::kMillisecond);

void BM_GermanUnclosedBrackets(benchmark::State& state) {
    // About 73,000 opening brackets at 7 bytes a piece, none of them closed. A parser that
    // searched to the end of the page from each one would show quadratic time here.
    static const std::string page = Repeated("&#91;x ");
    Run(state, page, [](const std::string& p) {
        return std::optional<std::string>(DeDictionaryTextParser::Parse("haus", p, FrDictionaryTextParser::POWERD_BY));
    });
}
BENCHMARK(BM_GermanUnclosedBrackets)->Unit(benchmark::kMillisecond);

void BM_GermanOnlyReferences(benchmark::State& state) {
    // Some 81,000 references, three in every 19 bytes. Replacing each one in place would move the
    // rest of the page every time, and this page would make that cost visible.
    static const std::string page = Repeated("a&#160;&#38;&#8239;");
    Run(state, page, [](const std::string& p) {
        return std::optional<std::string>(DeDictionaryTextParser::Parse("haus", p, FrDictionaryTextParser::POWERD_BY));
    });
}
BENCHMARK(BM_GermanOnlyReferences)->Unit(benchmark::kMillisecond);

}  // namespace

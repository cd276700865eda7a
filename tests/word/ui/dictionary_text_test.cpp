// The dictionary's text helpers and page parsers, on saved word pages: case mapping, the guard against
// fetched rich-text tags, the German meanings section and the French Wiktionary and Wikipedia pages.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "word/ui/DeDictionaryTextParser.h"
#include "word/ui/DictionaryText.h"
#include "word/ui/FrDictionaryTextParser.h"

using namespace lexora;

namespace {

const std::string kZw = "\xE2\x80\x8B";  // the zero-width space the guard puts after "<"
const std::string kAttribution = FrDictionaryTextParser::POWERD_BY;
// The tail the German and French Wiktionary texts end with; the Wikipedia texts have none. It is
// built from kAttribution, so it must stay below it: objects at this scope are initialised in the
// order they are written.
const std::string kEnd = "<size=30> </size>\n<size=30><color=#4F4D55D1>" + kAttribution + "</color></size>\n<size=30> </size>";

// Reads a saved page whole, in binary mode so that the parsers get its bytes unchanged. A file
// that can't be opened is a non-fatal failure: the test goes on with an empty page, so a parser
// mismatch may follow it.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(LEXORA_SOURCE_DIR) + "/tests/word/ui/fixtures/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds the closing full stop itself, so callers pass the line without one but with its leading
// space: " Mitteilung" becomes a spacer line and then "<size=41> Mitteilung.</size>".
std::string Meaning(const std::string& line) { return "<size=24> </size>\n<size=41>" + line + ".</size>\n"; }

TEST(DictionaryTextTest, CaseMappingIsInvariantAndUnicodeAware) {
    struct Case {
        std::string in, lower, upper, title;
    };
    // Some literals are split after \x9F because a hex escape takes in every hex digit that
    // follows: joined to the next "e" or "E" it would be read as one longer escape.
    const Case cases[] = {
        {"Apple", "apple", "APPLE", "Apple"},
        {"\xC3\x84RGER", "\xC3\xA4rger", "\xC3\x84RGER", "\xC3\x84RGER"},              // ÄRGER: capitals stay in title case
        {"\xC3\xA4rger", "\xC3\xA4rger", "\xC3\x84RGER", "\xC3\x84rger"},              // ärger
        {"stra\xC3\x9F" "e", "stra\xC3\x9F" "e", "STRA\xC3\x9F" "E", "Stra\xC3\x9F" "e"},  // ß has no one-letter capital
        {"jean-luc", "jean-luc", "JEAN-LUC", "Jean-Luc"},
        {"l'\xC3\xA9t\xC3\xA9", "l'\xC3\xA9t\xC3\xA9", "L'\xC3\x89T\xC3\x89", "L'\xC3\xA9t\xC3\xA9"},  // l'été: one word
        {"ISTANBUL", "istanbul", "ISTANBUL", "ISTANBUL"},                              // no Turkish dotless i
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DictionaryText::ToLower(c.in), c.lower) << c.in;
        EXPECT_EQ(DictionaryText::ToUpper(c.in), c.upper) << c.in;
        EXPECT_EQ(DictionaryText::ToTitleCase(c.in), c.title) << c.in;
    }
    EXPECT_EQ(DictionaryText::ToTitleCase("maison"), "Maison");
    // Only a word's first letter is raised and the rest is left as it was: "USA" keeps its
    // capitals while "today" becomes "Today".
    EXPECT_EQ(DictionaryText::ToTitleCase("USA today"), "USA Today");
}

// Needs the engine fixture because it builds a real node with a Text component; the other tests
// here only pass strings to static functions.
class EscapeTest : public lexora::testing::EngineTest {};

TEST_F(EscapeTest, EscapedTextNeverOpensATag) {
    engine::GameObject* go = engine::CreateUINode("Text");
    auto* text = go->AddComponent<engine::Text>();
    const std::string fetched = "a <size=200>huge</size> <color=red>word</color> <b>x</b> a<b";
    // Only the fetched part is escaped, before it is wrapped. Escaping the finished string would
    // turn our own size tag into literal text too.
    text->SetText("<size=41>" + DictionaryText::EscapeRichText(fetched) + "</size>");
    // Our own tag is read; every fetched one stays literal text (with the invisible guard after "<").
    std::string expected = fetched;
    // Each search resumes one past the last "<", so none is guarded twice and the loop ends. The
    // bare "<" in "a<b" gets the guard as well, though it starts no tag.
    for (size_t at = expected.find('<'); at != std::string::npos; at = expected.find('<', at + 1)) expected.insert(at + 1, kZw);
    EXPECT_EQ(text->VisibleText(), expected);
    EXPECT_EQ(DictionaryText::EscapeRichText("no tags"), "no tags");
}

TEST(DictionaryParserTest, GermanMeaningsSection) {
    EXPECT_EQ(DeDictionaryTextParser::Parse("haus", Fixture("de_haus.html"), kAttribution),
              "<size=20> </size>\n<size=80>HAUS</size>\n" + Meaning(" Geb\xC3\xA4ude, das Menschen zum Wohnen dient") +
                  Meaning(" kein Plural: die Bewohner eines Hauses") +
                  Meaning(" Familie & Geschlecht, \"Haus Habsburg\"  ") + kEnd);
    // Without a "<p" after the heading the rest of the page is the section; markup sent as character
    // references stays text.
    EXPECT_EQ(DeDictionaryTextParser::Parse("Wort", Fixture("de_tail.html"), "by"),
              "<size=20> </size>\n<size=80>WORT</size>\n" + Meaning(" ein <" + kZw + "size=200>Zeichen<" + kZw + "/size> der Rede") +
                  Meaning(" Mitteilung") +
                  "<size=30> </size>\n<size=30><color=#4F4D55D1>by</color></size>\n<size=30> </size>");
    // A page without the section and an empty page both give the fixed NoBedeutungen text, while a
    // heading with nothing after it still gives the word and the attribution.
    EXPECT_EQ(DeDictionaryTextParser::Parse("haus", Fixture("de_none.html"), kAttribution), DeDictionaryTextParser::NoBedeutungen);
    EXPECT_EQ(DeDictionaryTextParser::Parse("haus", "", kAttribution), DeDictionaryTextParser::NoBedeutungen);
    // The heading alone at the very end of a page.
    EXPECT_EQ(DeDictionaryTextParser::Parse("x", "Bedeutungen:", "by"),
              "<size=20> </size>\n<size=80>X</size>\n<size=30> </size>\n<size=30><color=#4F4D55D1>by</color></size>\n<size=30> </size>");
}

TEST(DictionaryParserTest, FrenchWiktionarySection) {
    // Only the opening half of a heading: each use below adds the title and closes it with
    // ".</size>".
    const std::string heading = "<size=44> </size>\n<size=60>";
    // The stop is added even when the text already ends in one, so "logement." is expected as
    // "logement..". Numbering starts again at 1 under each heading, as the adjective after the two
    // noun definitions shows.
    auto definition = [](int n, const std::string& text) {
        return "<size=24> </size>\n<size=41>" + std::to_string(n) + ". " + text + ".</size>\n";
    };
    EXPECT_EQ(FrDictionaryTextParser::Parse("maison", Fixture("fr_maison.html"), true),
              "<size=20> </size>\n<size=80>MAISON</size>\n" + heading + "\xC3\x89tymologie.</size>\n" + heading +
                  "Nom commun.</size>\n" + definition(1, "B\xC3\xA2timent servant de logement.") +
                  definition(2, "Famille, lign\xC3\xA9" "e & descendance.") + heading + "Adjectif.</size>\n" +
                  definition(1, "Fait \xC3\xA0 la maison, <" + kZw + "b>artisanal<" + kZw + "/b>.") + kEnd);
    EXPECT_EQ(FrDictionaryTextParser::Parse("maison", Fixture("fr_english_only.html"), true), std::nullopt);
    // Unlike the page before, this one still gives a value: the word and the attribution with
    // nothing between them.
    EXPECT_EQ(FrDictionaryTextParser::Parse("maison", Fixture("fr_no_definitions.html"), true),
              "<size=20> </size>\n<size=80>MAISON</size>\n" + kEnd);

    using Items = std::vector<std::string>;
    EXPECT_EQ(FrDictionaryTextParser::ParseExplainString("<span>Nom</span> only one line"), Items{});
    EXPECT_EQ(FrDictionaryTextParser::ParseExplainString("<span> Nom </span>\n<p>no list</p>"), Items{"Nom"});
    // The heading comes first, then the trimmed items; the nested list goes with its content, so
    // "ex" is missing. The expected list is in parentheses because braces don't keep its commas
    // from splitting the macro's arguments.
    EXPECT_EQ(FrDictionaryTextParser::ParseExplainString("Verbe\n<ol><li>Un<ul><li>ex</li></ul></li>\n<li> Deux </li><ul>\nopen"),
              (Items{"Verbe", "Un", "Deux", "open"}));  // an unclosed list is kept
}

TEST(DictionaryParserTest, FrenchWikipediaParagraph) {
    // With false as the last argument the page is read as a Wikipedia one: the result is a single
    // block, without the word as a title.
    EXPECT_EQ(FrDictionaryTextParser::Parse("maison", Fixture("fr_pedia_article.html"), false),
              "<size=40>\nUne maison est un b\xC3\xA2timent d'habitation.</size>");
    EXPECT_EQ(FrDictionaryTextParser::Parse("maisonx", Fixture("fr_pedia_cherchez.html"), false), std::nullopt);
    EXPECT_EQ(FrDictionaryTextParser::Parse("mot", Fixture("fr_pedia_si_vous.html"), false),
              "<size=40>\nLe mot d\xC3\xA9signe\nune unit\xC3\xA9 de la langue.</size>");
    EXPECT_EQ(FrDictionaryTextParser::Parse("mot", Fixture("fr_pedia_si_vous_short.html"), false), std::nullopt);
    // A paragraph that is never closed counts as none, unlike the unclosed list above, whose text
    // is kept.
    EXPECT_EQ(FrDictionaryTextParser::Parse("mot", "<p>never closed", false), std::nullopt);
    EXPECT_EQ(FrDictionaryTextParser::Parse("mot", "no paragraph", false), std::nullopt);
}

}  // namespace

// The lucky climb's text grammars: every example of the tables' rules, the weight of a decimal chance
// taken from the decimal as written (0.29 gives 29 where the binary product gives 28; the locale's
// decimal mark plays no part), and each malformed text failing with an error that names it.
#include <gtest/gtest.h>

#include <clocale>

#include "events/luckyclimb/MtLuckGrammar.h"

namespace lexora::luckyclimb {
namespace {

using Pairs = std::vector<std::pair<int, int>>;
using Entries = std::vector<std::pair<std::string, int>>;

TEST(MtLuckGrammarTest, EveryExampleOfTheTablesReadsAsWritten) {
    EXPECT_EQ(ParseIntList("100;200;400", ';'), (std::vector<int>{100, 200, 400}));
    EXPECT_EQ(ParseIntList("1,1,1,2,2", ','), (std::vector<int>{1, 1, 1, 2, 2}));
    // One stone: level 2 with 0.5, level 3 with 0.25.
    EXPECT_EQ(ParseOneStone("2&0.5;3&0.25"), (Pairs{{2, 5000}, {4, 2500}}));
    // Two stones: first stone 1, second 2 or 3 at 0.5 each with 0.6; the pair 2 and 4 with 0.4.
    EXPECT_EQ(ParseTwoStones("{1-(2/0.5;3/0.5)}|0.6&{2-4}|0.4"), (Pairs{{3, 3000}, {5, 3000}, {10, 4000}}));
    // Any one character stands between "}" and the chance.
    EXPECT_EQ(ParseTwoStones("{1-(2/0.5;3/0.5)}:0.6&{2-4}~0.4"), (Pairs{{3, 3000}, {5, 3000}, {10, 4000}}));
    // The braced pool form.
    EXPECT_EQ(ParseWeightedEntries("{10010,100}&{10002,1}", "0.5;0.5"), (Entries{{"10010,100", 50}, {"10002,1", 50}}));
    EXPECT_EQ(ParseWeightedEntries("10010,50;G1;P1", "0.5;0.3;0.2"), (Entries{{"10010,50", 50}, {"G1", 30}, {"P1", 20}}));
    // Rarity names and their groups, in order.
    EXPECT_EQ(ParseRarityGroup("rarity1,rarity2"), (std::vector<int>{1, 2}));
    EXPECT_EQ(ParseWeightGroups("[10,8,5,1];[6,5,3,1]"), (std::vector<std::vector<int>>{{10, 8, 5, 1}, {6, 5, 3, 1}}));
    // A longer chance list is fine; the extra chances are not read.
    EXPECT_EQ(ParseWeightedEntries("A;B", "0.1;0.2;0.3"), (Entries{{"A", 10}, {"B", 20}}));
}

TEST(MtLuckGrammarTest, AChanceWeighsTheWholePartOfItsDecimalTimesTheScale) {
    struct Case {
        const char* text;
        int scale, weight;
    };
    const std::vector<Case> cases = {
        {"0.29", 100, 29},    // the binary product 0.29 * 100 is 28.999...
        {"0.57", 100, 57},    {"0.015", 100, 1},   {"0.009", 100, 0}, {"1", 100, 100},
        {"0.5", 10000, 5000}, {"0.25", 10000, 2500}, {"0.12345", 10000, 1234}, {" 0.6 ", 100, 60},
        {".5", 100, 50},      {"5e-1", 100, 50},   {"2.5E1", 100, 2500}, {"-0.5", 100, -50},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseScaled(c.text, c.scale), c.weight) << c.text;
    // A locale with a decimal comma changes nothing.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string kept = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(ParseScaled("0.29", 100), 29);
        std::setlocale(LC_NUMERIC, kept.c_str());
    }
    EXPECT_EQ(RarityBracket(0), 0);
    EXPECT_EQ(RarityBracket(4), 0);
    EXPECT_EQ(RarityBracket(5), 1);
    EXPECT_EQ(RarityBracket(14), 2);
    EXPECT_EQ(RarityBracket(15), 3);
}

TEST(MtLuckGrammarTest, MalformedTextsFailWithAnErrorNamingThem) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"\"1;x;3\"", [] { ParseIntList("1;x;3", ';'); }},
        {"\"1;;3\"", [] { ParseIntList("1;;3", ';'); }},  // empty pieces are kept, and do not read
        {"\"0,5\"", [] { ParseScaled("0,5", 100); }},
        {"\"2&0.5;3\"", [] { ParseOneStone("2&0.5;3"); }},
        {"\"5&0.5\"", [] { ParseOneStone("5&0.5"); }},  // the fifth level never holds a stone
        {"\"{1-(2/0.5;3/0.5)}|0.6\"", [] { ParseTwoStones("{1-(2/0.5;3/0.5)}|0.6"); }},
        {"\"{1-(2/0.5;3/0.5)}|0.6&{2-4}\"", [] { ParseTwoStones("{1-(2/0.5;3/0.5)}|0.6&{2-4}"); }},
        {"2 chances for 3 entries", [] { ParseWeightedEntries("A;B;C", "0.1;0.2"); }},
        {"\"[1,2,3]\"", [] { ParseWeightGroups("[1,2,3]"); }},
        {"\"rarityX\"", [] { ParseRarityGroup("rarityX"); }},
        {"\"99999999999\"", [] { ParseInt("99999999999"); }},
    };
    for (const auto& [named, parse] : cases) {
        try {
            parse();
            ADD_FAILURE() << named << " read";
        } catch (const MtLuckParseError& e) {
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << named << " -> " << e.what();
        }
    }
}

}  // namespace
}  // namespace lexora::luckyclimb

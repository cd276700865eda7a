// The text grammars of the lucky climb's tables: integer lists, weighted entry lists, weight groups,
// rarity names and the stone-position texts of one and two stones. Plain code on standard types (the
// content tool checks the packaged tables with it). Numbers are read with '.' as the decimal point
// whatever the locale, and a weight "whole part of (chance x 100)" is taken from the decimal as written
// (0.29 gives 29, where the binary product would give 28). Every malformed text throws MtLuckParseError
// naming the text and what is wrong with it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lexora::luckyclimb {

class MtLuckParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};


// An integer: optional blanks and sign, decimal digits.
int ParseInt(const std::string& text);
// The whole part of (decimal x scale), scale a power of ten (100 or 10000): "0.29" x 100 gives 29,
// "0.015" x 100 gives 1, "-0.5" x 100 gives -50. Accepts an exponent ("5e-1").
int ParseScaled(const std::string& text, int scale);

// Integers joined by the separator ("100;200;400", "1,1,1,2,2").
std::vector<int> ParseIntList(const std::string& text, char separator);

// Entries joined by ";" with one decimal chance each in the second text: (entry, whole(chance x 100)).
// A braced entry text ("{10010,100}&{10002,1}") is read with "&" as ";" and every brace dropped. The
// chance list must be at least as long as the entry list.
std::vector<std::pair<std::string, int>> ParseWeightedEntries(const std::string& entries, const std::string& chances);

// Weight groups "[10,8,5,2];[8,6,4,2]": each group's four weights in order.
std::vector<std::vector<int>> ParseWeightGroups(const std::string& text);

// Rarity names "rarity1,rarity2": the numbers after "rarity".
std::vector<int> ParseRarityGroup(const std::string& text);

// The stone positions of a stage as bit sets (bit n-1 = a stone at the stage's level n, 1 to 4) with
// their weights, all on the scale of hundredths times hundredths.
// One stone: "2&0.5;3&0.25" gives (2, 5000), (4, 2500).
// Two stones: "{1-(2/0.5;3/0.5)}|0.6&{2-4}|0.4" gives (3, 3000), (5, 3000), (10, 4000).
std::vector<std::pair<int, int>> ParseOneStone(const std::string& text);
std::vector<std::pair<int, int>> ParseTwoStones(const std::string& text);

// The rarity bracket of an owned chip count: 0 for 0..4, 1 for 5..9, 2 for 10..14, 3 from 15.
int RarityBracket(int chips);

}  // namespace lexora::luckyclimb

/*
 * Reads table texts in two layers: ParseInt and ParseScaled turn one piece into a number, and the
 * list, weight, rarity and stone parsers cut a text with SplitStrings and hand the pieces down to
 * them. Malformed input leaves through Fail, so a caller gets a complete result or an exception,
 * not a partial list. Chances become whole hundredths, or hundredths times hundredths for stones,
 * which keeps the weights in integers. The functions share no state and need no order of calls.
 */
#include "events/luckyclimb/MtLuckGrammar.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "engine/Split.h"

namespace lexora::luckyclimb {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& text) {
    throw MtLuckParseError("MtLuck: " + what + " in \"" + text + "\"");
}

// The casts matter because isspace is undefined for negative char values. A blank text gives an
// empty string, which both number readers refuse.
std::string Trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

// Drops the characters wherever they stand and does not check that brackets pair up: "[10,8,5,2]"
// becomes "10,8,5,2".
std::string Without(const std::string& text, const std::string& chars) {
    std::string out;
    for (char c : text) {
        if (chars.find(c) == std::string::npos) out += c;
    }
    return out;
}

}  // namespace

int ParseInt(const std::string& raw) {
    const std::string text = Trim(raw);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size()) Fail("not an integer", raw);
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) Fail("not an integer", raw);
        value = value * 10 + (text[i] - '0');
        // Checked after each digit so that a long text cannot overflow value. One more than
        // INT_MAX passes here because -2147483648 needs it; the check after the sign refuses it
        // for a positive number.
        if (value > static_cast<long long>(INT_MAX) + 1) Fail("integer out of range", raw);
    }
    value = negative ? -value : value;
    if (value > INT_MAX || value < INT_MIN) Fail("integer out of range", raw);
    return static_cast<int>(value);
}

// Moves the decimal point through the written digits instead of multiplying, so no binary rounding
// enters. "0.29" at scale 100 has the digits 029 with one before the point; a shift of 2 makes all
// three whole, giving 29. Digits further right are dropped, which cuts toward zero for negative
// values too.
int ParseScaled(const std::string& raw, int scale) {
    const std::string text = Trim(raw);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The digits without the point, and how many stand before it.
    std::string digits;
    // -1 means that no point has been seen, so a second point can be refused.
    long long before = -1;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            if (before >= 0) Fail("not a decimal", raw);
            before = static_cast<long long>(digits.size());
        } else if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            digits += text[i];
        } else {
            Fail("not a decimal", raw);
        }
    }
    if (digits.empty()) Fail("not a decimal", raw);
    if (before < 0) before = static_cast<long long>(digits.size());
    if (i < text.size()) {
        const std::string exponent = text.substr(i + 1);
        // The length limit bounds the exponent at 9999, and with it the zeros the digit loop may
        // have to pad.
        if (exponent.empty() || exponent.size() > 4) Fail("not a decimal", raw);
        // "5e-1" has 1 - 1 = 0 digits before the point; scale 100 then asks for two, the 5 and a
        // padded 0, giving 50.
        before += ParseInt(exponent);
    }
    int shift = 0;
    for (int s = scale; s > 1; s /= 10) ++shift;
    // The digits of the whole part of value x scale: those before the shifted point.
    const long long wholeDigits = before + shift;
    long long value = 0;
    // A wholeDigits of zero or less skips the loop, so "5e-3" at scale 100 gives 0.
    for (long long d = 0; d < wholeDigits; ++d) {
        const int digit = d < static_cast<long long>(digits.size()) ? digits[static_cast<size_t>(d)] - '0' : 0;
        value = value * 10 + digit;
        if (value > INT_MAX) Fail("decimal out of range", raw);
    }
    return static_cast<int>(negative ? -value : value);
}

std::vector<int> ParseIntList(const std::string& text, char separator) {
    std::vector<int> out;
    for (const std::string& piece : engine::SplitStrings(text, separator)) {
        try {
            out.push_back(ParseInt(piece));
        } catch (const MtLuckParseError&) {
            // Thrown again so that the message quotes the whole list and not just the bad piece.
            Fail(std::string("not integers joined by \"") + separator + "\"", text);
        }
    }
    return out;
}

std::vector<std::pair<std::string, int>> ParseWeightedEntries(const std::string& entryText, const std::string& chances) {
    std::string entries = entryText;
    if (entries.find('{') != std::string::npos) {
        for (char& c : entries) {
            if (c == '&') c = ';';
        }
        entries = Without(entries, "{}");
    }
    const std::vector<std::string> values = engine::SplitStrings(entries, ';');
    const std::vector<std::string> weights = engine::SplitStrings(chances, ';');
    // Surplus chances are ignored, but too few would make the loop below read past the end of
    // weights.
    if (weights.size() < values.size()) {
        Fail(std::to_string(weights.size()) + " chances for " + std::to_string(values.size()) + " entries", entryText + "\" / \"" + chances);
    }
    std::vector<std::pair<std::string, int>> out;
    for (size_t i = 0; i < values.size(); ++i) out.emplace_back(values[i], ParseScaled(weights[i], 100));
    return out;
}

std::vector<std::vector<int>> ParseWeightGroups(const std::string& text) {
    std::vector<std::vector<int>> groups;
    for (const std::string& group : engine::SplitStrings(text, ';')) {
        std::vector<int> weights = ParseIntList(Without(group, "[]"), ',');
        // Further weights are kept. Four is the least that makes each RarityBracket result, 0 to
        // 3, a valid index into the group.
        if (weights.size() < 4) Fail("a weight group needs four weights", text);
        groups.push_back(std::move(weights));
    }
    return groups;
}

std::vector<int> ParseRarityGroup(const std::string& text) {
    std::vector<int> out;
    // The piece is a copy because the prefix is cut out of it. A bare "2" is accepted like
    // "rarity2".
    for (std::string piece : engine::SplitStrings(text, ',')) {
        const size_t at = piece.find("rarity");
        if (at != std::string::npos) piece.erase(at, 6);
        try {
            out.push_back(ParseInt(piece));
        } catch (const MtLuckParseError&) {
            Fail("not rarity names \"rarityN\" joined by \",\"", text);
        }
    }
    return out;
}

namespace {

// Level 3 gives 1 << 2 = 4. One bit per level lets two stones be joined with |.
int StoneBit(const std::string& levelText, const std::string& whole) {
    const int level = ParseInt(levelText);
    if (level < 1 || level > 4) Fail("a stone stands on level 1 to 4 of a stage", whole);
    return 1 << (level - 1);
}

}  // namespace

std::vector<std::pair<int, int>> ParseOneStone(const std::string& text) {
    std::vector<std::pair<int, int>> out;
    for (const std::string& piece : engine::SplitStrings(text, ';')) {
        const std::vector<std::string> parts = engine::SplitStrings(piece, '&');
        if (parts.size() != 2) Fail("a stone is \"level&chance\"", text);
        // Scale 10000 matches the product of two hundredths in ParseTwoStones, so both parsers'
        // weights share one scale.
        out.emplace_back(StoneBit(parts[0], text), ParseScaled(parts[1], 10000));
    }
    return out;
}

std::vector<std::pair<int, int>> ParseTwoStones(const std::string& text) {
    const std::vector<std::string> halves = engine::SplitStrings(text, '&');
    if (halves.size() != 2) Fail("two stones need two halves joined by \"&\"", text);
    std::vector<std::pair<int, int>> out;
    // "{x-(a/qa;b/qb)}" one character, then p.
    const std::string& first = halves[0];
    const size_t dash = first.find('-'), open = first.find('('), close = first.find(')'), brace = first.find('}');
    // The npos tests run before brace + 2 is computed, and that last test guarantees at least one
    // character of chance after the separator.
    if (first.empty() || first[0] != '{' || dash == std::string::npos || open != dash + 1 || close == std::string::npos ||
        brace != close + 1 || brace + 2 >= first.size()) {
        Fail("the first half is \"{x-(a/qa;b/qb)}|p\"", text);
    }
    const int x = StoneBit(first.substr(1, dash - 1), text);
    const int p = ParseScaled(first.substr(brace + 2), 100);
    for (const std::string& alternative : engine::SplitStrings(first.substr(open + 1, close - open - 1), ';')) {
        const std::vector<std::string> parts = engine::SplitStrings(alternative, '/');
        if (parts.size() != 2) Fail("a second stone is \"level/chance\"", text);
        // For "{1-(2/0.5;3/0.5)}|0.6" the first alternative gives the set 1 | 2 = 3 and the weight
        // 60 x 50 = 3000.
        out.emplace_back(x | StoneBit(parts[0], text), p * ParseScaled(parts[1], 100));
    }
    // "{F-G}" one character, then p2.
    const std::string& second = halves[1];
    const size_t dash2 = second.find('-'), brace2 = second.find('}');
    if (second.empty() || second[0] != '{' || dash2 == std::string::npos || brace2 == std::string::npos || dash2 > brace2 ||
        brace2 + 2 >= second.size()) {
        Fail("the second half is \"{F-G}|p\"", text);
    }
    const int f = StoneBit(second.substr(1, dash2 - 1), text);
    const int g = StoneBit(second.substr(dash2 + 1, brace2 - dash2 - 1), text);
    // This half has one chance only, so the extra factor of 100 lifts it to the scale of the
    // products above: 0.4 gives 40 x 100 = 4000.
    out.emplace_back(f | g, ParseScaled(second.substr(brace2 + 2), 100) * 100);
    return out;
}

int RarityBracket(int chips) {
    if (chips <= 4) return 0;
    if (chips <= 9) return 1;
    if (chips <= 14) return 2;
    return 3;
}

}  // namespace lexora::luckyclimb

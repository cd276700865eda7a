// A word level as the automation driver's dump shows it: the letters on the board by grid place (row 0
// at the bottom) with their centres in the reference space, the play page's answer list (each item's
// word and whether all its letters show: a hidden letter has scale 0, so its rectangle has no width),
// and the player preferences of a "prefs" line.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace lexora::testing {

struct DumpedAnswer {
    std::string word;
    bool shown = false;
};

struct DumpedBoard {
    std::map<std::pair<int, int>, std::string> letters;
    std::map<std::pair<int, int>, std::pair<double, double>> centres;
    std::vector<DumpedAnswer> answerList;
    nlohmann::json prefs;

    std::string At(int c, int r) const;
    // The swipe command that spells the word along a straight run, or none.
    std::optional<std::string> SwipeFor(const std::string& word) const;
    // The swipe of the first of the words that can be swiped, taken out of the list; none when no word can.
    std::optional<std::string> TakeReadable(std::vector<std::string>& words) const;
    // The answer list's entry of the word, or none.
    const DumpedAnswer* Answer(const std::string& word) const;
};

// The dump's lines (one JSON object a line); lines that are neither nodes nor preferences are skipped.
DumpedBoard ParseDump(const std::string& out);

}  // namespace lexora::testing

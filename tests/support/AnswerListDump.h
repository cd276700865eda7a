// The play page's answer list as the automation driver's dump shows it: each answer item in list
// order, with its word and whether all its letters show (a hidden letter has scale 0, so its
// rectangle has no width).
#pragma once

#include <string>
#include <vector>

namespace lexora::testing {

struct DumpedAnswer {
    std::string word;
    bool shown = false;
};

// The answer items of a dump (one JSON object a line); lines of other nodes are skipped.
std::vector<DumpedAnswer> ParseAnswerList(const std::string& dumpOutput);

}  // namespace lexora::testing

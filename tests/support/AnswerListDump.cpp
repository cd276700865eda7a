/*
 * Builds the answer list in one pass: an item's line opens an entry, and the letter and word lines
 * after it change the latest entry, so the order of lines matters.
 */
#include "support/AnswerListDump.h"

#include <sstream>

#include <nlohmann/json.hpp>

namespace lexora::testing {

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::vector<DumpedAnswer> ParseAnswerList(const std::string& dumpOutput) {
    std::vector<DumpedAnswer> items;
    std::istringstream lines(dumpOutput);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        // Parsing is told not to throw, so a line that isn't JSON comes back discarded and is
        // skipped.
        if (j.is_discarded() || !j.contains("path") || !j["active"].get<bool>()) continue;
        const std::string path = j["path"];
        if (EndsWith(path, "/AnswersLineGroup/AnswerItem")) {
            items.push_back({"", true});
        } else if (!items.empty() && EndsWith(path, "/AnswerItem/HoleContent/AnswerHole/Text")) {
            // One letter of zero width is enough to mark the whole answer as not shown.
            if (j["rect"][2].get<double>() <= 0) items.back().shown = false;
        } else if (!items.empty() && EndsWith(path, "/AnswerItem/AnswerRoot/Answerfull/Text")) {
            items.back().word = j["text"];
        }
    }
    return items;
}

}  // namespace lexora::testing

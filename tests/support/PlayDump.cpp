/*
 * Parsing takes two passes: the dump's lines first give preferences, answers and letter centres in
 * screen units, then the distinct centres are sorted into columns and rows. The board's methods
 * search that grid for a word and turn the run found into a swipe between the centres of its first
 * and last letters.
 */
#include "support/PlayDump.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

namespace lexora::testing {

namespace {

// The size is compared first because the unsigned subtraction would wrap for a string shorter than
// the tail.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string DumpedBoard::At(int c, int r) const {
    auto it = letters.find({c, r});
    return it == letters.end() ? "" : it->second;
}

// Tries every letter as the start, by column and then row, and from each reads right, up, left and
// down, never diagonally. "CAT" starting at column 2, row 3 and running left is read at (2,3),
// (1,3) and (0,3); the swipe goes from the centre of (2,3) to that of (0,3).
std::optional<std::string> DumpedBoard::SwipeFor(const std::string& word) const {
    static const int dx[] = {1, 0, -1, 0};
    static const int dy[] = {0, 1, 0, -1};
    for (const auto& [place, letter] : letters) {
        for (int d = 0; d < 4; ++d) {
            bool reads = true;
            for (size_t i = 0; i < word.size() && reads; ++i) {
                // A place without a letter gives an empty string, which equals no letter, so a run
                // ends at gaps and at the board's edge.
                reads = At(place.first + dx[d] * static_cast<int>(i), place.second + dy[d] * static_cast<int>(i)) == word.substr(i, 1);
            }
            if (!reads) continue;
            const int n = static_cast<int>(word.size()) - 1;
            auto from = centres.at(place);
            auto to = centres.at({place.first + dx[d] * n, place.second + dy[d] * n});
            std::ostringstream s;
            s << "swipe " << from.first << " " << from.second << " " << to.first << " " << to.second << " 8\n";
            return s.str();
        }
    }
    return std::nullopt;
}

std::optional<std::string> DumpedBoard::TakeReadable(std::vector<std::string>& words) const {
    for (auto it = words.begin(); it != words.end(); ++it) {
        if (auto swipe = SwipeFor(*it)) {
            // The erase invalidates the iterator, so the function returns straight after it.
            words.erase(it);
            return swipe;
        }
    }
    return std::nullopt;
}

// The pointer leads into answerList and holds only while that list is unchanged; of equal words
// the first is found.
const DumpedAnswer* DumpedBoard::Answer(const std::string& word) const {
    for (const DumpedAnswer& a : answerList) {
        if (a.word == word) return &a;
    }
    return nullptr;
}

DumpedBoard ParseDump(const std::string& out) {
    DumpedBoard board;
    std::vector<std::tuple<double, double, std::string>> cells;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        if (!j.contains("path")) {
            board.prefs = j;
            continue;
        }
        const std::string path = j["path"];
        const bool active = j["active"].get<bool>();
        if (EndsWith(path, "/AnswersLineGroup/AnswerItem")) {
            // Relies on an item's line coming before those of its children, which then fill in the
            // last entry. An item counts as shown until one of its letters has no width.
            if (active) board.answerList.push_back({"", true});
            continue;
        }
        if (active && !board.answerList.empty() && EndsWith(path, "/AnswerItem/HoleContent/AnswerHole/Text")) {
            if (j["rect"][2].get<double>() <= 0) board.answerList.back().shown = false;
            continue;
        }
        if (active && !board.answerList.empty() && EndsWith(path, "/AnswerItem/AnswerRoot/Answerfull/Text")) {
            board.answerList.back().word = j["text"];
            continue;
        }
        if (path.find("/CellRoot/Cell/Content/Text") == std::string::npos || !active) continue;
        const auto& r = j["rect"];
        // The rectangle is x, y, width, height: x 100 with width 60 gives the centre 130.
        const double x = r[0].get<double>() + r[2].get<double>() / 2, y = r[1].get<double>() + r[3].get<double>() / 2;
        if (x < 0 || x > 720 || y < 0 || y > 1280) continue;  // pooled cells stand off screen
        cells.emplace_back(x, y, j["text"].get<std::string>());
    }
    std::vector<double> xs, ys;
    auto index = [](std::vector<double>& v, double p) {
        for (size_t i = 0; i < v.size(); ++i) {
            // Centres less than 1 unit apart are one column or row: 130.4 joins 130, while 131
            // starts a new one.
            if (std::abs(v[i] - p) < 1) return;
        }
        v.push_back(p);
    };
    for (auto& [x, y, l] : cells) {
        index(xs, x);
        index(ys, y);
    }
    std::sort(xs.begin(), xs.end());
    // Screen y grows downwards, so the largest comes first: 500, 400, 300 become rows 0, 1, 2.
    std::sort(ys.begin(), ys.end(), std::greater<>());  // the bottom row first
    auto find = [](const std::vector<double>& v, double p) {
        for (size_t i = 0; i < v.size(); ++i) {
            if (std::abs(v[i] - p) < 1) return static_cast<int>(i);
        }
        return -1;
    };
    for (auto& [x, y, l] : cells) {
        // Both lookups succeed, since each centre was entered above or lies within 1 unit of an
        // entry. Numbers count only the positions that hold letters: x 100, 200 and 400 become
        // columns 0, 1 and 2.
        const std::pair<int, int> place{find(xs, x), find(ys, y)};
        board.letters[place] = l;
        board.centres[place] = {x, y};
    }
    return board;
}

}  // namespace lexora::testing

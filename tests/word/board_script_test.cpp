// The first level played through the automation driver: a new player enters level 40000 at start-up,
// swipes a wrong word and then the answers one run after another (each run starting from the save the
// one before left), and wins the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/AnswerListDump.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

// The letters on the board as a run's dump shows them, by grid place (row 0 at the bottom).
struct DumpedBoard {
    std::map<std::pair<int, int>, std::string> letters;
    std::map<std::pair<int, int>, std::pair<double, double>> centres;  // reference space
    std::vector<DumpedAnswer> answerList;
    nlohmann::json prefs;

    std::string At(int c, int r) const {
        auto it = letters.find({c, r});
        return it == letters.end() ? "" : it->second;
    }
    // The swipe command that spells the word along a straight run, or none.
    std::optional<std::string> SwipeFor(const std::string& word) const {
        static const int dx[] = {1, 0, -1, 0};
        static const int dy[] = {0, 1, 0, -1};
        for (const auto& [place, letter] : letters) {
            for (int d = 0; d < 4; ++d) {
                bool reads = true;
                for (size_t i = 0; i < word.size() && reads; ++i) {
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
};

DumpedBoard Parse(const std::string& out) {
    DumpedBoard board;
    board.answerList = ParseAnswerList(out);
    std::vector<std::tuple<double, double, std::string>> cells;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        if (!j.contains("path")) {
            board.prefs = j;
            continue;
        }
        const std::string path = j["path"];
        if (path.find("/CellRoot/Cell/Content/Text") == std::string::npos || !j["active"].get<bool>()) continue;
        const auto& r = j["rect"];
        const double x = r[0].get<double>() + r[2].get<double>() / 2, y = r[1].get<double>() + r[3].get<double>() / 2;
        if (x < 0 || x > 720 || y < 0 || y > 1280) continue;  // pooled cells stand off screen
        cells.emplace_back(x, y, j["text"].get<std::string>());
    }
    std::vector<double> xs, ys;
    auto index = [](std::vector<double>& v, double p) {
        for (size_t i = 0; i < v.size(); ++i) {
            if (std::abs(v[i] - p) < 1) return;
        }
        v.push_back(p);
    };
    for (auto& [x, y, l] : cells) {
        index(xs, x);
        index(ys, y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end(), std::greater<>());  // the bottom row first
    auto find = [](const std::vector<double>& v, double p) {
        for (size_t i = 0; i < v.size(); ++i) {
            if (std::abs(v[i] - p) < 1) return static_cast<int>(i);
        }
        return -1;
    };
    for (auto& [x, y, l] : cells) {
        const std::pair<int, int> place{find(xs, x), find(ys, y)};
        board.letters[place] = l;
        board.centres[place] = {x, y};
    }
    return board;
}

DumpedBoard PlayRun(const TempDir& dir, const std::string& swipes) {
    const std::string script = "frames 400\n" + swipes + "wait 2\ndump Root/Game/Board/CellRoot\ndump UIRoot/PageRoot\nprefs\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"}, script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Parse(r.out);
}

std::vector<std::string> FirstLevelAnswers() {
    SQLite3Operate db(std::string(LEXORA_BUILD_ASSETS) + "/LevelConfig.db", SQLite3OpenFlags::ReadOnly);
    auto row = db.SelectTbyId<LevelConfig>(Value(40000));
    return row ? row->Answers() : std::vector<std::string>{};
}

TEST(BoardScriptTest, TheFirstLevelIsWonByItsSwipesAcrossRestarts) {
    const std::vector<std::string> answers = FirstLevelAnswers();
    ASSERT_GE(answers.size(), 2u);
    TempDir dir;
    DumpedBoard board = PlayRun(dir, "");
    ASSERT_FALSE(board.letters.empty());
    EXPECT_EQ(board.prefs.value("answerCount", -1), 0);

    // A wrong word first: three letters of the bottom row that spell no answer.
    std::string wrong;
    for (int c = 0; c + 2 < 10 && wrong.empty(); ++c) {
        const std::string w = board.At(c, 0) + board.At(c + 1, 0) + board.At(c + 2, 0);
        if (w.size() == 3 && std::find(answers.begin(), answers.end(), w) == answers.end()) wrong = *board.SwipeFor(w);
    }
    ASSERT_FALSE(wrong.empty());

    std::vector<std::string> left = answers;
    int round = 0;
    while (!left.empty()) {
        std::string swipe;
        for (auto it = left.begin(); it != left.end(); ++it) {
            if (auto s = board.SwipeFor(*it)) {
                swipe = *s;
                left.erase(it);
                break;
            }
        }
        ASSERT_FALSE(swipe.empty()) << "no answer readable in round " << round;
        board = PlayRun(dir, (round == 0 ? wrong : "") + swipe);
        ++round;
        const int found = static_cast<int>(answers.size() - left.size());
        EXPECT_EQ(board.prefs.value("step", -1), found);
        if (!left.empty()) {
            EXPECT_EQ(board.prefs.value("answerCount", -1), found);
            EXPECT_EQ(board.prefs.value("MaxNormalLevelWrongTimes", -1), 1);
        }
    }
    // Won: every answer shows, no letter is left, the level's kept records are cleared.
    ASSERT_EQ(board.answerList.size(), answers.size());
    for (const DumpedAnswer& a : board.answerList) {
        EXPECT_TRUE(a.shown) << a.word;
        EXPECT_NE(std::find(answers.begin(), answers.end(), a.word), answers.end()) << a.word;
    }
    EXPECT_TRUE(board.letters.empty());
    EXPECT_EQ(board.prefs.value("MaxNormalLevelWrongTimes", -1), 0);
    EXPECT_EQ(board.prefs.value("NormalArchiveProgressBackUp", std::string("x")), "");
    EXPECT_EQ(board.prefs.value("lastComboInfo", std::string("x")), "");
    EXPECT_EQ(board.prefs.value("maxCombo", -1), 0);
}

}  // namespace
}  // namespace lexora::testing

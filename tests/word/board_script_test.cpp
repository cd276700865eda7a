// The first level played through the automation driver: a new player enters level 40000 at start-up,
// swipes a wrong word and then the answers one run after another (each run starting from the save the
// one before left), wins the level, and goes on to the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

// The letters on the board as a run's dump shows them, by grid place (row 0 at the bottom).
struct DumpedBoard {
    std::map<std::pair<int, int>, std::string> letters;
    std::map<std::pair<int, int>, std::pair<double, double>> centres;  // reference space
    std::string answerLine;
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
        if (path.size() > 7 && path.compare(path.size() - 7, 7, "/Answer") == 0 && j["text"].is_string()) board.answerLine = j["text"];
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

DumpedBoard PlayRun(const TempDir& dir, const std::string& swipes, int waitAfter = 2) {
    const std::string script = "frames 400\n" + swipes + "wait " + std::to_string(waitAfter) +
                               "\ndump Root/Game/Board/CellRoot\ndump UIRoot/PageRoot\nprefs\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"}, script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Parse(r.out);
}

std::vector<std::string> LevelAnswers(int id) {
    SQLite3Operate db(std::string(LEXORA_BUILD_ASSETS) + "/LevelConfig.db", SQLite3OpenFlags::ReadOnly);
    auto row = db.SelectTbyId<LevelConfig>(Value(id));
    return row ? row->Answers() : std::vector<std::string>{};
}

// The player's current level in the archive the runs left in the data folder.
int StoredCurrentLevel(const TempDir& dir) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
        if (entry.path().filename() != "Dynamic.db") continue;
        SQLite3Operate db(entry.path().string(), SQLite3OpenFlags::ReadOnly);
        if (auto row = db.SelectTbyId<PlayerData>(Value(0))) return row->CurrentLevel;
    }
    return 0;
}

TEST(BoardScriptTest, TheFirstLevelIsWonByItsSwipesAcrossRestarts) {
    const std::vector<std::string> answers = LevelAnswers(40000);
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
        // The last run waits for the win and the next level's start.
        board = PlayRun(dir, (round == 0 ? wrong : "") + swipe, left.empty() ? 6 : 2);
        ++round;
        const int found = static_cast<int>(answers.size() - left.size());
        if (!left.empty()) {
            EXPECT_EQ(board.prefs.value("step", -1), found);
            EXPECT_EQ(board.prefs.value("answerCount", -1), found);
            EXPECT_EQ(board.prefs.value("MaxNormalLevelWrongTimes", -1), 1);
        }
    }
    // Won: the player moved on to level 40001, which is on the board now with a fresh save of its own;
    // the won level's kept records are cleared.
    EXPECT_EQ(StoredCurrentLevel(dir), 40001);
    const std::vector<std::string> next = LevelAnswers(40001);
    ASSERT_FALSE(next.empty());
    EXPECT_FALSE(board.letters.empty());
    for (const std::string& a : answers) {
        if (std::find(next.begin(), next.end(), a) == next.end()) {
            EXPECT_EQ(board.answerLine.find(a), std::string::npos) << a;
        }
    }
    EXPECT_NE(board.answerLine.find('_'), std::string::npos) << board.answerLine;
    auto save = nlohmann::json::parse(board.prefs.value("NormalArchiveProgress", std::string("{}")));
    EXPECT_EQ(save.value("levelNumber", 0), 40001);
    EXPECT_EQ(save["remainAnswers"].size(), next.size());
    EXPECT_EQ(board.prefs.value("answerCount", -1), 0);
    EXPECT_FALSE(board.prefs.contains("LevelOutputArchiveCache"));
    EXPECT_EQ(board.prefs.value("MaxNormalLevelWrongTimes", -1), 0);
    EXPECT_EQ(board.prefs.value("NormalArchiveProgressBackUp", std::string("x")), "");
    EXPECT_EQ(board.prefs.value("lastComboInfo", std::string("x")), "");
    EXPECT_EQ(board.prefs.value("maxCombo", -1), 0);
    EXPECT_EQ(board.prefs.value("lastPlayLevel", 0), 40001);
}

}  // namespace
}  // namespace lexora::testing

// The play page in the running game through the automation driver: the second level's answer list
// (the first level is the swipe tutorial's) reveals each answer once its letters have landed, two
// answers in a row show the combo picture, the bonus-word button and list show the level's bonus words,
// and a screenshot of the level in play is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/Popups.h"
#include "support/PlayDump.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

const std::string kPanel = "UIRoot/PageRoot/UIGameMenu/Panel";
const std::string kHomePlay = "UIRoot/PageRoot/UIHomePage/Panel/Center/Play";
constexpr int kLevel = 40001;

std::vector<std::string> LevelAnswers() {
    SQLite3Operate db(std::string(LEXORA_BUILD_ASSETS) + "/LevelConfig.db", SQLite3OpenFlags::ReadOnly);
    auto row = db.SelectTbyId<LevelConfig>(Value(kLevel));
    return row ? row->Answers() : std::vector<std::string>{};
}

// The output of each "dump ROOT" of a run, in order.
std::vector<std::string> Dumps(const std::string& out, const std::string& root) {
    std::vector<std::string> chunks;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"path\":\"" + root + "\"", 0) == 0) chunks.emplace_back();
        if (!chunks.empty()) chunks.back() += line + "\n";
    }
    return chunks;
}

bool NodeActive(const std::string& dump, const std::string& path) {
    return dump.find("{\"path\":\"" + path + "\",\"active\":true") != std::string::npos;
}

// The words of the answer list that show all their letters.
std::set<std::string> ShownAnswers(const DumpedBoard& board) {
    std::set<std::string> shown;
    for (const DumpedAnswer& a : board.answerList) {
        if (a.shown) shown.insert(a.word);
    }
    return shown;
}

ProcessResult RunGame(const TempDir& dir, const std::string& script) {
    ProcessResult r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", (dir.Path() / "data").string(), "--script", "-"}, script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r;
}

// A player whose current level is the level: a new player's archive moved on to it.
void MakePlayerAtTheLevel(const TempDir& dir) {
    RunGame(dir, "frames 60\n");
    QuietSignInReminder((dir.Path() / "data").string());
    SQLite3Operate archive((dir.Path() / "data" / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
    ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(kLevel)}));
}

// A run that starts the level from the home page's play button, then runs the script.
ProcessResult Play(const TempDir& dir, const std::string& script) { return RunGame(dir, "frames 400\npress " + kHomePlay + "\n" + script); }

// Two answers that can be swiped one after the other without the first moving the second: no letter
// of the second stands above one of the first, and no column the first empties makes the second's
// columns close in.
std::optional<std::pair<std::string, std::string>> TwoInARow(const DumpedBoard& board, const std::vector<std::string>& answers) {
    int columns = 0;
    for (const auto& [place, letter] : board.letters) columns = std::max(columns, place.first + 1);
    const int middle = (columns - 1) / 2;
    auto cellsOf = [&](const std::string& word) {
        std::vector<std::pair<int, int>> cells;
        static const int dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
        for (const auto& [place, letter] : board.letters) {
            for (int d = 0; d < 4 && cells.empty(); ++d) {
                std::vector<std::pair<int, int>> run;
                for (size_t i = 0; i < word.size(); ++i) {
                    const std::pair<int, int> p{place.first + dx[d] * static_cast<int>(i), place.second + dy[d] * static_cast<int>(i)};
                    if (board.At(p.first, p.second) != word.substr(i, 1)) break;
                    run.push_back(p);
                }
                if (run.size() == word.size()) cells = run;
            }
        }
        return cells;
    };
    for (const std::string& a : answers) {
        const auto first = cellsOf(a);
        if (first.empty()) continue;
        std::set<int> emptied;
        for (const auto& [column, row] : first) {
            int inColumn = 0, ofFirst = 0;
            for (const auto& [place, letter] : board.letters) inColumn += place.first == column ? 1 : 0;
            for (const auto& f : first) ofFirst += f.first == column ? 1 : 0;
            if (inColumn == ofFirst) emptied.insert(column);
        }
        for (const std::string& b : answers) {
            const auto second = cellsOf(b);
            if (b == a || second.empty()) continue;
            // Letters above an erased one fall; an emptied column closes towards the middle, so the
            // columns beyond it move.
            const bool moves = std::any_of(second.begin(), second.end(), [&](const std::pair<int, int>& p) {
                const bool falls = std::any_of(first.begin(), first.end(), [&](const std::pair<int, int>& f) {
                    return f.first == p.first && f.second < p.second;
                });
                return falls || std::any_of(emptied.begin(), emptied.end(), [&](int column) {
                           return p.first == column || (column > middle && p.first > column) || (column <= middle && p.first < column);
                       });
            });
            if (!moves) return std::make_pair(a, b);
        }
    }
    return std::nullopt;
}

TEST(PlayPageScriptTest, TheSecondLevelsAnswerListRevealsEachAnswerOnceFound) {
    const std::vector<std::string> answers = LevelAnswers();
    ASSERT_GE(answers.size(), 3u);
    TempDir dir;
    MakePlayerAtTheLevel(dir);
    const std::string dumps = "dump Root/Game/Board/CellRoot\ndump " + kPanel + "\n";

    // At level start every answer is laid out and hidden; the prop bar is up.
    ProcessResult r = Play(dir, "frames 400\n" + dumps);
    DumpedBoard board = ParseDump(r.out);
    ASSERT_EQ(board.answerList.size(), answers.size());
    EXPECT_TRUE(ShownAnswers(board).empty());
    EXPECT_TRUE(NodeActive(r.out, kPanel + "/Props/Root/ExtraWord"));

    // Two answers in a row: the first shows once its letters have landed, the second brings "Good".
    auto pair = TwoInARow(board, answers);
    ASSERT_TRUE(pair) << "no two answers of the level can be swiped one after the other";
    const std::string shot = (dir.Path() / "play.png").string();
    r = Play(dir, "frames 400\n" + *board.SwipeFor(pair->first) + "wait 0.3\ndump " + kPanel + "\nwait 0.4\ndump " + kPanel + "\n" +
                      *board.SwipeFor(pair->second) + "wait 0.7\ndump " + kPanel + "\nscreenshot " + shot + "\nwait 2\n" + dumps);
    std::vector<std::string> checkpoints = Dumps(r.out, kPanel);
    ASSERT_EQ(checkpoints.size(), 4u);
    EXPECT_EQ(ShownAnswers(ParseDump(checkpoints[0])), std::set<std::string>{});
    EXPECT_EQ(ShownAnswers(ParseDump(checkpoints[1])), std::set<std::string>{pair->first});
    EXPECT_EQ(ShownAnswers(ParseDump(checkpoints[2])), (std::set<std::string>{pair->first, pair->second}));
    EXPECT_TRUE(NodeActive(checkpoints[2], kPanel + "/Interjection/Good"));
    EXPECT_FALSE(NodeActive(checkpoints[3], kPanel + "/Interjection/Good"));
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);

    // The bonus words found in the level show on the button and in its list.
    {
        SQLite3Operate archive((dir.Path() / "data" / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET ExtraWord = ?, ExtraWordCount = ?", {Value(std::string("TEN|OWL")), Value(2)}));
    }
    r = Play(dir, "frames 400\ndump " + kPanel + "/Props/Root/ExtraWord/Count\nopen ExtraWord\nframes 30\ndump UIRoot/PageRoot/ExtraWord\n");
    EXPECT_NE(r.out.find("\"text\":\"2\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"text\":\"TEN\""), std::string::npos);
    EXPECT_NE(r.out.find("\"text\":\"OWL\""), std::string::npos);

    // The other answers, one run each (every run restores the ones found before).
    board = ParseDump(Play(dir, "frames 400\n" + dumps).out);
    std::set<std::string> found{pair->first, pair->second};
    EXPECT_EQ(ShownAnswers(board), found);
    for (const std::string& a : answers) {
        if (found.count(a)) continue;
        auto swipe = board.SwipeFor(a);
        ASSERT_TRUE(swipe) << a;
        board = ParseDump(Play(dir, "frames 400\n" + *swipe + "wait 2\n" + dumps).out);
        found.insert(a);
        EXPECT_EQ(ShownAnswers(board), found);
    }
}

// The packaged main level with the most answers (the most letters among those): its answer list as the
// play page lays it out at level start, every line inside the list's rectangle.
TEST(PlayPageScriptTest, TheLongestAnswerListFitsItsAreaBelowTheTopBarAboveTheBoardWithNoSlotOverAnother) {
    SQLite3Operate db(std::string(LEXORA_BUILD_ASSETS) + "/LevelConfig.db", SQLite3OpenFlags::ReadOnly);
    int level = 0;
    size_t most = 0, letters = 0;
    for (int id = 40000; id < 40500; ++id) {
        auto row = db.SelectTbyId<LevelConfig>(Value(id));
        if (!row) continue;
        const std::vector<std::string> answers = row->Answers();
        size_t n = 0;
        for (const std::string& a : answers) n += a.size();
        if (answers.size() > most || (answers.size() == most && n > letters)) {
            level = id;
            most = answers.size();
            letters = n;
        }
    }
    ASSERT_GE(most, 10u) << "the packaged levels hold a long answer list";
    TempDir dir;
    DriverSession run(FirstRunPlayer((dir.Path() / "data").string(), level));
    run("frames 400\n");
    ASSERT_TRUE(ClearPopups(run, {"UIHomePage"}));
    run("press " + kHomePlay + "\nwait 5\n");
    ASSERT_TRUE(ClearPopups(run));
    const std::string shot = (dir.Path() / "longest.png").string();
    struct {
        std::string out;
    } r{run("dump Root/Game/Board/CellRoot\ndump " + kPanel + "/Top\nscreenshot " + shot + "\n")};

    struct Box {
        double x, y, w, h;
    };
    std::vector<Box> slots;
    Box area{0, 0, 0, 0}, counter{0, 0, 0, 0};
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.value("active", false) || !j["rect"].is_array()) continue;
        const std::string path = j.value("path", "");
        const Box b{j["rect"][0].get<double>(), j["rect"][1].get<double>(), j["rect"][2].get<double>(), j["rect"][3].get<double>()};
        if (path.size() > 11 && path.compare(path.size() - 11, 11, "/AnswerItem") == 0) slots.push_back(b);
        if (path == kPanel + "/Top/Answercontent") area = b;
        if (path == kPanel + "/Top/TopCollect") counter = b;
    }
    ASSERT_EQ(slots.size(), most) << "level " << level;
    const DumpedBoard board = ParseDump(r.out);
    ASSERT_FALSE(board.centres.empty());
    double boardTop = 1280;
    for (const auto& [place, centre] : board.centres) boardTop = std::min(boardTop, centre.second - 27);  // a cell is 54 high
    for (size_t i = 0; i < slots.size(); ++i) {
        const Box& a = slots[i];
        EXPECT_TRUE(a.x >= 0 && a.x + a.w <= 720) << "slot " << i << " leaves the screen at x " << a.x << " + " << a.w;
        EXPECT_TRUE(a.y >= area.y && a.y + a.h <= area.y + area.h) << "slot " << i << " at y " << a.y << " + " << a.h << " leaves the answer area "
                                                                  << area.y << " + " << area.h;
        EXPECT_GE(a.y, counter.y + counter.h) << "slot " << i << " under the collect counter";
        EXPECT_LE(a.y + a.h, boardTop) << "slot " << i << " over the board";
        for (size_t k = i + 1; k < slots.size(); ++k) {
            const Box& b = slots[k];
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << "slots " << i << " and " << k << " overlap";
        }
    }
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/longest-answer-list.png", std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace
}  // namespace lexora::testing

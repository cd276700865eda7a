// The first level played through the automation driver: a new player enters level 40000 at start-up,
// swipes a wrong word and then the answers one run after another (each run starting from the save the
// one before left), wins the level, and the level-complete view's next-level button starts the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/PlayDump.h"
#include "support/Process.h"
#include "support/ScreenDump.h"

namespace lexora::testing {
namespace {

const std::string kNextLevelButton = "UIRoot/PageRoot/UIGameMenu/Panel/SucceedRoot/UIGameSucceed/Panel/Buttons/LevelButton";

// One run: start-up, the swipes, then the page and the board as they stand 2 s later. With nextLevelWait
// the level-complete view's next-level button is pressed that much later and the board and the
// preferences are dumped 2 s after the press (the page as it stood at 2 s).
DumpedBoard PlayRun(const TempDir& dir, const std::string& swipes, int nextLevelWait = 0) {
    const std::string later = nextLevelWait > 0 ? "wait " + std::to_string(nextLevelWait) + "\npress " + kNextLevelButton + "\nwait 2\n" : "";
    const std::string script = "frames 400\n" + swipes + "wait 2\ndump UIRoot/PageRoot\n" + later +
                               "dump Root/Game/Board/CellRoot\nprefs\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"}, script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return ParseDump(r.out);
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
        const std::string swipe = board.TakeReadable(left).value_or("");
        ASSERT_FALSE(swipe.empty()) << "no answer readable in round " << round;
        // The last run also waits for the level-complete view and presses its next-level button.
        board = PlayRun(dir, (round == 0 ? wrong : "") + swipe, left.empty() ? 6 : 0);
        ++round;
        const int found = static_cast<int>(answers.size() - left.size());
        if (!left.empty()) {
            EXPECT_EQ(board.prefs.value("step", -1), found);
            EXPECT_EQ(board.prefs.value("answerCount", -1), found);
            EXPECT_EQ(board.prefs.value("MaxNormalLevelWrongTimes", -1), 1);
        }
    }
    // Won: every answer shows on the page.
    ASSERT_EQ(board.answerList.size(), answers.size());
    for (const DumpedAnswer& a : board.answerList) {
        EXPECT_TRUE(a.shown) << a.word;
        EXPECT_NE(std::find(answers.begin(), answers.end(), a.word), answers.end()) << a.word;
    }
    // The player moved on to level 40001, which is on the board now with a fresh save of its own; the
    // won level's kept records are cleared.
    EXPECT_EQ(StoredCurrentLevel(dir), 40001);
    const std::vector<std::string> next = LevelAnswers(40001);
    ASSERT_FALSE(next.empty());
    EXPECT_FALSE(board.letters.empty());
    auto save = nlohmann::json::parse(board.prefs.value("NormalArchiveProgress", std::string("{}")));
    EXPECT_EQ(save.value("levelNumber", 0), 40001);
    EXPECT_EQ(save["remainAnswers"].size(), next.size());
    EXPECT_EQ(board.prefs.value("answerCount", -1), 0);
    EXPECT_FALSE(board.prefs.contains("LevelOutputArchiveCache"));
    EXPECT_EQ(board.prefs.value("lastPlayLevel", 0), 40001);
    EXPECT_EQ(board.prefs.value("MaxNormalLevelWrongTimes", -1), 0);
    EXPECT_EQ(board.prefs.value("NormalArchiveProgressBackUp", std::string("x")), "");
    EXPECT_EQ(board.prefs.value("lastComboInfo", std::string("x")), "");
    EXPECT_EQ(board.prefs.value("maxCombo", -1), 0);
}

// The level-complete view's next-level button pressed on the first frame it is drawn, while the view
// still settles the win: the press is taken, and once the view is done the next level is on the board.
TEST(BoardScriptTest, TheNextLevelButtonPressedAsSoonAsItShowsStartsTheNextLevel) {
    TempDir dir;
    PlayRun(dir, "");
    DriverSession s(dir.Str());
    s("frames 400\nword solve\n");
    int frames = 0;
    for (; frames < 600; ++frames) {
        if (VisibleNode(AllNodes(s("frames 1\ndump " + kNextLevelButton + "\n")), kNextLevelButton)) break;
    }
    ASSERT_LT(frames, 600) << "the next-level button never showed";
    s("press " + kNextLevelButton + "\nwait 4\n");
    nlohmann::json state;
    std::istringstream lines(s("word state\n"));
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("remaining")) state = j;
    }
    std::vector<std::string> remaining = state.value("remaining", std::vector<std::string>{});
    std::vector<std::string> next = LevelAnswers(40001);
    std::sort(remaining.begin(), remaining.end());
    std::sort(next.begin(), next.end());
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(remaining, next) << "the press on the button as it showed started level 40001: " << state.dump();
}

// "word solve" plays the level as a player's swipes would: a level resumed with one answer found by a
// swipe of the test's own, then the rest swiped by the command, wins the level (the player moves on to
// the next) and leaves the next level, started by the level-complete view's button, to be solved too.
TEST(BoardScriptTest, WordSolveSwipesTheRemainingAnswersAndWinsTheLevel) {
    const std::vector<std::string> answers = LevelAnswers(40000);
    ASSERT_GE(answers.size(), 2u);
    TempDir dir;
    DumpedBoard board = PlayRun(dir, "");
    std::vector<std::string> left = answers;
    const std::string first = board.TakeReadable(left).value_or("");
    ASSERT_FALSE(first.empty());
    PlayRun(dir, first);

    const std::string script = "frames 400\nword state\nword solve\nword state\nwait 6\npress " + kNextLevelButton +
                               "\nwait 3\nword solve\nquit\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"}, script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<nlohmann::json> states;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("remaining")) states.push_back(j);
    }
    ASSERT_EQ(states.size(), 2u) << r.out;
    std::vector<std::string> remaining = states[0]["remaining"];
    std::sort(remaining.begin(), remaining.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(remaining, left) << "the answer swiped before is found";
    std::vector<std::string> found;
    for (const std::string& a : answers) {
        if (std::find(left.begin(), left.end(), a) == left.end()) found.push_back(a);
    }
    EXPECT_EQ(states[0]["found"].get<std::vector<std::string>>(), found);
    EXPECT_TRUE(states[1]["remaining"].empty());
    EXPECT_EQ(StoredCurrentLevel(dir), 40002) << "both levels won";

    // Without a level on the screen the command fails with its reason.
    auto none = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"}, "word solve\nquit\n");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("word: no word level is open"), std::string::npos) << none.err;
}

}  // namespace
}  // namespace lexora::testing

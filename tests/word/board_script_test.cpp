// The first level played through the automation driver: a new player enters level 40000 at start-up,
// swipes a wrong word and then the answers one run after another (each run starting from the save the
// one before left), and wins the level.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/PlayDump.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

DumpedBoard PlayRun(const TempDir& dir, const std::string& swipes) {
    const std::string script = "frames 400\n" + swipes + "wait 2\ndump Root/Game/Board/CellRoot\ndump UIRoot/PageRoot\nprefs\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"}, script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return ParseDump(r.out);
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

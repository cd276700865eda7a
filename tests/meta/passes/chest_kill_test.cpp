// kill -9 during the level-complete gain of the treasure chest: the game wins the level that fills
// stage 1 through the automation driver and is killed while the gain plays or its reward page is up.
// The next start finds the stage paid exactly once (its 50 coins) and the progress kept at stage 2; a
// further start changes neither.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing::chest_kill_test {
namespace {

const std::string kStart = "clock 2026-03-10T10:00:00Z\nframes 2\nframes 400\n";
const std::string kRoot = "UIRoot/PageRoot/";

int StoredCoins(const std::string& data) {
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    sqlite3_stmt* stmt = nullptr;
    int coins = -1;
    sqlite3_prepare_v2(archive.Handle(), "SELECT Count FROM PropLocalData WHERE Id = 10010", -1, &stmt, nullptr);
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW) coins = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return coins;
}

std::pair<int, int> StoredProgress(const std::string& data) {
    engine::PlayerPrefsStore prefs(data + "/prefs.db");
    return {prefs.GetInt("ChestCurrentProgress", 0), prefs.GetInt("ChestCurrentProgressLength", 0)};
}

// The driver script run through the child's input; what it printed up to the chest's state line.
struct ChildRun {
    ChildInput& child;
    std::string operator()(const std::string& script) {
        const std::string text = script + "chest state\n";
        if (write(child.writeFd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "";
        std::string out = ReadUntil(child, [](const std::string& line) { return line.rfind("{\"init\"", 0) == 0; });
        // Without the state line, which is not the script's.
        const size_t last = out.rfind("{\"init\"");
        return last == std::string::npos ? out : out.substr(0, last);
    }
};

TEST(ChestKillTest, AStagePaidDuringAKilledGainIsPaidOnceAndItsProgressKept) {
    std::mt19937 rng(20260310);
    for (int trial = 0; trial < 3; ++trial) {
        TempDir dir;
        const std::string data = (dir.Path() / "data").string();
        auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
        ASSERT_EQ(first.exitCode, 0) << first.err;
        {
            SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
            ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40003"));
        }
        QuietSignInReminder(data);
        LetTreasureChestPlay(data);
        // The week's chest starts (its description page seen), two levels of stage 1 already won.
        auto started = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, kStart + "quit\n");
        ASSERT_EQ(started.exitCode, 0) << started.err;
        {
            engine::PlayerPrefsStore prefs(data + "/prefs.db");
            ASSERT_EQ(prefs.GetInt("ChestCurrentProgress", 0), 1);
            prefs.SetInt("ChestCurrentProgressLength", 2);
            prefs.Save();
        }
        const int base = StoredCoins(data);

        ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"});
        ASSERT_GT(child.pid, 0);
        ChildRun run{child};
        run(kStart);
        ASSERT_TRUE(ClearPopups(run));
        run("press " + kRoot + "UIHomePage/Panel/Center/Play\nwait 4\n");
        ASSERT_TRUE(ClearPopups(run, {"UIGameMenu", "UIHomePage"}));
        DumpedBoard board = ParseDump(run("dump Root/Game/Board/CellRoot\nprefs\n"));
        const auto save = nlohmann::json::parse(board.prefs.value("NormalArchiveProgress", std::string("{}")), nullptr, false);
        std::vector<std::string> left = save.value("remainAnswers", std::vector<std::string>{});
        ASSERT_FALSE(left.empty());
        while (left.size() > 1) {
            const std::optional<std::string> swipe = board.TakeReadable(left);
            ASSERT_TRUE(swipe);
            run(*swipe + "wait 2\n");
            ASSERT_TRUE(ClearPopups(run, {"UIGameMenu", "UIHomePage"}));
            board = ParseDump(run("dump Root/Game/Board/CellRoot\n"));
        }
        // The last answer wins the level; the kill falls in its gain (up to its reward page).
        const std::optional<std::string> last = board.TakeReadable(left);
        ASSERT_TRUE(last);
        const std::string tail = *last + "wait " + std::to_string(std::uniform_int_distribution<int>(2, 6)(rng)) + "\n";
        ASSERT_EQ(write(child.writeFd, tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(200, 1500)(rng)));
        Kill(child);

        for (int start = 0; start < 2; ++start) {
            auto again = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, kStart + "quit\n");
            ASSERT_EQ(again.exitCode, 0) << again.err;
            const std::pair<int, int> progress = StoredProgress(data);
            const int coins = StoredCoins(data);
            if (progress.first == 1) {
                // The kill came before the level was won: nothing was paid.
                EXPECT_EQ(progress.second, 2) << "trial " << trial;
                EXPECT_EQ(coins, base) << "trial " << trial;
            } else {
                EXPECT_EQ(progress, std::make_pair(2, 0)) << "trial " << trial;
                EXPECT_EQ(coins, base + 50) << "trial " << trial << " start " << start;
            }
        }
    }
}

}  // namespace
}  // namespace lexora::testing::chest_kill_test

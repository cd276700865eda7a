// kill -9 while digging: the game digs the board through the automation driver and is killed at a random
// moment; after every kill the archive's lollipops, broken cells and found candies agree (each spent
// lollipop broke exactly one stored cell, and a candy is found exactly when all its cells are broken).
// LEXORA_MINING_KILL_TRIALS sets the number of kills (6 by default).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "data/sqlite/SQLite3Operate.h"
#include "events/mining/MiningLayout.h"
#include "support/EngineOnlyFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

constexpr int kLollipops = 40;

struct Stored {
    int lollipops = -1;
    std::optional<MiningLayout> layout;
};

Stored Read(const std::string& data) {
    Stored s;
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(archive.Handle(), "SELECT PrefsKey, NumValue, TextValue FROM PlayerPrefsData", -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (key == "MiningGame_LollipopCount") s.lollipops = sqlite3_column_int(stmt, 1);
        if (key == "MiningGame_LayoutArchive" && sqlite3_column_text(stmt, 2)) {
            s.layout = MiningLayout::FromJson(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
        }
    }
    sqlite3_finalize(stmt);
    return s;
}

TEST(MiningKillTest, LollipopsBrokenCellsAndFoundCandiesAgreeAfterEveryKill) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40040"));
        ASSERT_TRUE(archive.Exec("INSERT INTO PlayerPrefsData VALUES('MiningGame_StartPopup', 1, ''), ('MiningGame_LollipopCount', 40, ''),"
                                 "('MiningGame_BoardFinishedGuideStep', 4, '')"));
    }
    QuietSignInReminder(data);
    const std::string start = "clock 2026-01-12T10:00:00Z\nframes 400\nopen UIMiningBoard\nwait 1\n";
    auto made = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, start + "quit\n");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    Stored board = Read(data);
    ASSERT_TRUE(board.layout);
    // Every cell but one of the last candy, in a shuffled order: the stage never finishes.
    const MiningCandyData& last = board.layout->candys.back();
    const Pos2DInt kept = last.Cells[0][0];
    std::vector<Pos2DInt> cells;
    for (const auto& row : board.layout->cellLayout) {
        for (const MiningCellData& cell : row) {
            if (!(cell.posX == kept.x && cell.posY == kept.y)) cells.push_back({cell.posX, cell.posY});
        }
    }
    std::mt19937 rng(20260112);
    std::shuffle(cells.begin(), cells.end(), rng);
    const char* env = std::getenv("LEXORA_MINING_KILL_TRIALS");
    const int trials = env ? std::max(1, std::atoi(env)) : 6;
    for (int trial = 0; trial < trials; ++trial) {
        // The cells still standing, in the shuffled order.
        const Stored before = Read(data);
        std::string digs;
        for (const Pos2DInt& p : cells) {
            if (before.layout->cellLayout[static_cast<size_t>(p.x)][static_cast<size_t>(p.y)].broken) continue;
            digs += "mining dig " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 0.05\n";
        }
        if (digs.empty()) break;
        ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"});
        ASSERT_GT(child.pid, 0);
        const std::string script = start + "prefs\n" + digs;
        ASSERT_EQ(write(child.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
        // The board is up once the preferences come back; the kill falls among the digs.
        for (std::string line; ReadLine(child.readFd, line, 120);) {
            if (line.find("\"path\"") == std::string::npos && line.find('{') == 0) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 60)(rng)));
        Kill(child);

        const Stored after = Read(data);
        ASSERT_TRUE(after.layout) << "trial " << trial;
        std::string problem;
        ASSERT_TRUE(after.layout->IsWellFormed(4, &problem)) << "trial " << trial << ": " << problem;
        EXPECT_EQ(kLollipops - after.lollipops, after.layout->GetBrokenCellCount()) << "trial " << trial;
        for (const MiningCandyData& candy : after.layout->candys) {
            EXPECT_EQ(candy.WasFound, after.layout->CandyIsUnClock(candy)) << "trial " << trial << " candy " << candy.Id;
        }
        EXPECT_FALSE(after.layout->cellLayout[static_cast<size_t>(kept.x)][static_cast<size_t>(kept.y)].broken);
    }
}

}  // namespace
}  // namespace lexora::testing

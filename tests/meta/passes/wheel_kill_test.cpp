// kill -9 while a reward box is claimed: the wheel page opens with the three boxes reached, claims the
// first unclaimed one by itself, and the game is killed at a random moment around that claim. After every
// kill and restart the coins are exactly the coins of the boxes stored as claimed: the box's record and
// its grant are one archive batch, so no box is granted twice and none is marked without its coins.
// LEXORA_WHEEL_KILL_TRIALS sets the number of kills (5 by default).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "app/helpers/CommonMethod.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

// The packaged boxes' coins.
constexpr int kBoxCoins[] = {100, 300, 500};
const std::string kStart = "clock 2026-01-12T10:00:00Z\nframes 400\n";

struct Stored {
    int coins = -1;
    std::vector<int> claimed;
};

Stored Read(const std::string& data) {
    Stored s;
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(archive.Handle(), "SELECT Count FROM PropLocalData WHERE Id = 10010", -1, &stmt, nullptr);
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW) s.coins = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    stmt = nullptr;
    sqlite3_prepare_v2(archive.Handle(), "SELECT TextValue FROM PlayerPrefsData WHERE PrefsKey = 'WheelRewardBoxClaimedIndex'", -1, &stmt, nullptr);
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!text.empty()) s.claimed = CommonMethod::TryParseListInt(text, '&');
    }
    sqlite3_finalize(stmt);
    return s;
}

int ClaimedCoins(const Stored& s) {
    int coins = 0;
    for (int box : s.claimed) coins += box >= 0 && box < 3 ? kBoxCoins[box] : 0;
    return coins;
}

TEST(WheelKillTest, EveryBoxStoredAsClaimedIsGrantedExactlyOnceAfterAKill) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40100"));
    }
    QuietSignInReminder(data);
    QuietWheelPopUps(data, "2026-01-12");
    // The week's wheel started, then its 60 spins counted: every box is reached.
    auto started = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, kStart + "quit\n");
    ASSERT_EQ(started.exitCode, 0) << started.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerPrefsData SET NumValue = 60 WHERE PrefsKey = 'WheelRewardBoxesCurrentProgress'"));
    }
    const Stored start = Read(data);
    ASSERT_TRUE(start.claimed.empty());
    const int base = start.coins;

    const char* env = std::getenv("LEXORA_WHEEL_KILL_TRIALS");
    const int trials = env ? std::max(1, std::atoi(env)) : 5;
    std::mt19937 rng(20260112);
    for (int trial = 0; trial < trials; ++trial) {
        if (Read(data).claimed.size() == 3) break;
        ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"});
        ASSERT_GT(child.pid, 0);
        const std::string script = kStart + "open UIWheel\nprefs\nwait 3\n";
        ASSERT_EQ(write(child.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
        // The page is up once the preferences come back; the kill falls around its box claim.
        for (std::string line; ReadLine(child.readFd, line, 120);) {
            if (line.find("\"path\"") == std::string::npos && line.find('{') == 0) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 400)(rng)));
        Kill(child);
        const Stored after = Read(data);
        EXPECT_EQ(after.coins, base + ClaimedCoins(after)) << "trial " << trial;
        for (size_t i = 0; i < after.claimed.size(); ++i) EXPECT_EQ(after.claimed[i], static_cast<int>(i)) << "trial " << trial;
    }
}

}  // namespace
}  // namespace lexora::testing

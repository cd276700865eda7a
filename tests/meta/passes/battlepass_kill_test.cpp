// kill -9 while claiming: the game presses the free claims of the pass page through the automation
// driver and is killed at a random moment; the next start finishes a grant that was cut after its claim
// was saved. After every kill and restart, the coins are exactly the coins of the slots stored as
// claimed: no claim is granted twice and none is lost. LEXORA_BATTLEPASS_KILL_TRIALS sets the number of
// kills (5 by default).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

// The packaged free track's coins by slot.
constexpr int kFreeCoins[] = {50, 0, 100, 0, 200};

struct Stored {
    int coins = -1;
    std::vector<bool> claimed;
};

Stored Read(const std::string& data) {
    Stored s;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(archive.Handle(), "SELECT Count FROM PropLocalData WHERE Id = 10010", -1, &stmt, nullptr);
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW) s.coins = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    SQLite3Operate prefs(data + "/prefs.db", SQLite3OpenFlags::ReadOnly);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(prefs.Handle(), "SELECT Value FROM Prefs WHERE Key = 'BattlePassArchiveCache'", -1, &stmt, nullptr);
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        auto record = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), nullptr, false);
        if (record.is_object() && record["freeItemHasClaimStateList"].is_array()) s.claimed = record["freeItemHasClaimStateList"].get<std::vector<bool>>();
    }
    sqlite3_finalize(stmt);
    return s;
}

int ClaimedCoins(const Stored& s) {
    int coins = 0;
    for (size_t i = 0; i < s.claimed.size() && i < 5; ++i) coins += s.claimed[i] ? kFreeCoins[i] : 0;
    return coins;
}

const std::string kStart = "clock 2026-03-10T10:00:00Z\nframes 400\n";

TEST(BattlePassKillTest, EveryClaimStoredIsGrantedExactlyOnceAfterAKill) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40110"));
    }
    QuietSignInReminder(data);
    // Joined to January's season with all five slots' levels won.
    auto joined = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, kStart + "quit\n");
    ASSERT_EQ(joined.exitCode, 0) << joined.err;
    {
        SQLite3Operate prefs(data + "/prefs.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(prefs.Exec("UPDATE Prefs SET Value = json_set(Value, '$.completeNewLevelNumAfterEnterBattlepass', '15') "
                               "WHERE Key = 'BattlePassArchiveCache'"));
    }
    const Stored start = Read(data);
    ASSERT_EQ(start.claimed, std::vector<bool>(5, false));
    const int base = start.coins;

    const char* env = std::getenv("LEXORA_BATTLEPASS_KILL_TRIALS");
    const int trials = env ? std::max(1, std::atoi(env)) : 5;
    std::mt19937 rng(20260112);
    for (int trial = 0; trial < trials; ++trial) {
        const Stored before = Read(data);
        std::string claims;
        for (size_t i = 0; i < before.claimed.size(); ++i) {
            if (!before.claimed[i]) {
                claims += "press UIRoot/PageRoot/UIBattlePass/ScrollView/Viewport/Content/RewardCellRoot/Reward_cell_" + std::to_string(i) +
                          "/FreeReward/FreeClaim/Panel\nwait 0.02\n";
            }
        }
        if (claims.empty()) break;
        ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"});
        ASSERT_GT(child.pid, 0);
        const std::string script = kStart + "open UIBattlePass\nwait 1\nprefs\n" + claims;
        ASSERT_EQ(write(child.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
        // The page is up once the preferences come back; the kill falls among the claims.
        for (std::string line; ReadLine(child.readFd, line, 120);) {
            if (line.find("\"path\"") == std::string::npos && line.find('{') == 0) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 40)(rng)));
        Kill(child);

        // The next start finishes what the kill cut.
        auto again = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, kStart + "quit\n");
        ASSERT_EQ(again.exitCode, 0) << again.err;
        const Stored after = Read(data);
        ASSERT_EQ(after.claimed.size(), 5u) << "trial " << trial;
        EXPECT_EQ(after.coins, base + ClaimedCoins(after)) << "trial " << trial;
    }
}

}  // namespace
}  // namespace lexora::testing

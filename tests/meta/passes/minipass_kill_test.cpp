// kill -9 while claiming the mini pass: the game taps the claim buttons of every reached stage through the
// automation driver and is killed at a random moment; after every kill and restart the coins and hints
// are exactly those of the stages stored as claimed: no stage is paid twice and none is recorded unpaid.
// LEXORA_MINIPASS_KILL_TRIALS sets the number of kills (4 by default).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "support/ArchivePrefs.h"

namespace lexora::testing::minipass_kill_test {
namespace {

// The packaged free track of reward set 1, by stage: coins and hints.
constexpr int kCoins[] = {50, 0, 100, 0, 150, 0, 200, 0, 500};
constexpr int kHints[] = {0, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr int kPass = 11;
const std::string kStart = "clock 2027-02-01T10:00:00Z\nframes 300\n";

struct Stored {
    int coins = -1, hints = -1;
    std::vector<int> claimed;
};

int Prop(SQLite3Operate& archive, int id) {
    sqlite3_stmt* stmt = nullptr;
    int count = 0;
    sqlite3_prepare_v2(archive.Handle(), "SELECT Count FROM PropLocalData WHERE Id = ?1", -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, id);
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW) count = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return count;
}

Stored Read(const std::string& data) {
    Stored s;
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    s.coins = Prop(archive, 10010);
    s.hints = Prop(archive, 10002);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(archive.Handle(), "SELECT TextValue FROM PlayerPrefsData WHERE PrefsKey = 'MiniBP_BasicRewardCollected_Record'", -1, &stmt,
                       nullptr);
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        auto record = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), nullptr, false);
        if (record.is_array()) {
            for (const auto& e : record) {
                if (e.is_number_integer() && e.get<int>() / 10000 == kPass) s.claimed.push_back(e.get<int>() % 10000);
            }
        }
    }
    sqlite3_finalize(stmt);
    return s;
}

TEST(MiniPassKillTest, EveryStageStoredAsClaimedIsPaidExactlyOnceAfterAKill) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40100"));
        // Every stage of pass 11 reached.
        ASSERT_TRUE(PutArchivePrefs(archive, {{"MiniBP_TokenCount", 0, R"({"11":45})"}}));
    }
    QuietSignInReminder(data);
    // The pass of these runs is not quieted: its first showing on the home page is part of the road. The
    // week's lucky wheel was introduced.
    QuietWheelPopUps(data, "2027-02-01");
    const Stored start = Read(data);
    ASSERT_TRUE(start.claimed.empty());

    const char* env = std::getenv("LEXORA_MINIPASS_KILL_TRIALS");
    const int trials = env ? std::max(1, std::atoi(env)) : 4;
    std::mt19937 rng(20270201);
    for (int trial = 0; trial < trials; ++trial) {
        const Stored before = Read(data);
        std::string claims;
        for (int stage = 1; stage <= 9; ++stage) {
            if (std::find(before.claimed.begin(), before.claimed.end(), stage) != before.claimed.end()) continue;
            const std::string row = stage < 9 ? "UIRoot/PageRoot/UIMiniBP/Panel/ScrollView/Viewport/Content/Stage" + std::to_string(stage)
                                              : std::string("UIRoot/PageRoot/UIMiniBP/Panel/Final/FinalStage");
            claims += "press " + row + "/Content/CollectBtn\nwait 0.02\n";
        }
        if (claims.empty()) break;
        ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"});
        ASSERT_GT(child.pid, 0);
        const std::string script = kStart + "open UIMiniBP\nwait 1\nprefs\n" + claims;
        ASSERT_EQ(write(child.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
        for (std::string line; ReadLine(child.readFd, line, 120);) {
            if (line.find("\"path\"") == std::string::npos && line.find('{') == 0) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 60)(rng)));
        Kill(child);

        const Stored after = Read(data);
        int coins = start.coins, hints = start.hints;
        for (int stage : after.claimed) {
            coins += kCoins[stage - 1];
            hints += kHints[stage - 1];
        }
        std::vector<int> sorted = after.claimed;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a stage recorded twice, trial " << trial;
        EXPECT_EQ(after.coins, coins) << "trial " << trial;
        EXPECT_EQ(after.hints, hints) << "trial " << trial;
    }
    // A last run claims what is left: all nine, each paid once.
    std::string rest;
    const Stored left = Read(data);
    for (int stage = 1; stage <= 9; ++stage) {
        if (std::find(left.claimed.begin(), left.claimed.end(), stage) != left.claimed.end()) continue;
        const std::string row = stage < 9 ? "UIRoot/PageRoot/UIMiniBP/Panel/ScrollView/Viewport/Content/Stage" + std::to_string(stage)
                                          : std::string("UIRoot/PageRoot/UIMiniBP/Panel/Final/FinalStage");
        // The coin flight of a claim holds the input for a moment: the taps are spaced.
        rest += "press " + row + "/Content/CollectBtn\nwait 1.5\n";
    }
    auto last = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, kStart + "open UIMiniBP\nwait 1\n" + rest + "wait 2\nquit\n");
    EXPECT_EQ(last.exitCode, 0) << last.err.substr(last.err.size() > 3000 ? last.err.size() - 3000 : 0);
    const Stored done = Read(data);
    EXPECT_EQ(done.claimed.size(), 9u);
    int all = 0;
    for (int c : kCoins) all += c;
    EXPECT_EQ(done.coins, start.coins + all);
    EXPECT_EQ(done.hints, start.hints + 1);
}

}  // namespace
}  // namespace lexora::testing::minipass_kill_test

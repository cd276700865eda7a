// The reward page's recovery record played through the automation driver: a returning player's
// tracking-permission gift opens "GameReward", the game is killed while it shows, and the next start
// grants the shown items once; a malformed record is cleared without a crash.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "data/archive/ArchiveRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

constexpr const char* kGold = "UIRoot/PageRoot/UIHomePage/MainUI/Top/Gold/Text";
constexpr const char* kGiftClose = "UIRoot/PageRoot/UICommonGiftBox/Panel/Close";

std::vector<std::string> GameArgs(const TempDir& dir) { return {"--headless", "--data-dir", dir.Str(), "--script", "-"}; }

// A start of the game on the home page: the coins it shows, the preferences, and the error output.
struct HomeRun {
    std::string coins;
    nlohmann::json prefs;
    std::string err;
};

HomeRun RunHome(const TempDir& dir) {
    auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(dir), std::string("frames 400\nprefs\ndump ") + kGold + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    HomeRun run;
    run.err = r.err;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("path")) {
            if (j["path"] == kGold) run.coins = j["text"].get<std::string>();
        } else {
            run.prefs = j;
        }
    }
    return run;
}

// A returning player, whose tracking-permission gift is due at the next start.
void ReturningPlayerWithGift(const TempDir& dir) {
    auto first = RunProcess(LEXORA_EXECUTABLE, GameArgs(dir), "frames 400\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    SQLite3Operate archive((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
    ASSERT_TRUE(archive.IsOpen());
    ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40005"));
    ASSERT_TRUE(archive.Exec("UPDATE PropLocalData SET Count = 1000 WHERE Id = 10010"));
    engine::PlayerPrefsStore prefs((dir.Path() / "prefs.db").string());
    prefs.SetInt("AppAdTraceReward", 0);
    prefs.SetInt("AppAdTraceWaittingAuthState", 1);
    ASSERT_TRUE(prefs.Save());
}

// A key of the archive's key-value table ("" when it has none).
std::string ArchiveText(const TempDir& dir, const char* key) {
    SQLite3Operate archive((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadOnly);
    auto row = archive.SelectTbyId<PlayerPrefsData>(Value(std::string(key)));
    return row ? row->GetTextValue() : "";
}
int ArchiveInt(const TempDir& dir, const char* key) {
    SQLite3Operate archive((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadOnly);
    auto row = archive.SelectTbyId<PlayerPrefsData>(Value(std::string(key)));
    return row ? row->GetInt() : 0;
}

// The recovery record is kept in the archive.
std::string PendingRecord(const TempDir& dir) { return ArchiveText(dir, "rewardsProp"); }

TEST(RewardRecoveryScriptTest, ARewardShownWhenTheGameIsKilledIsGrantedOnceAtTheNextStart) {
    TempDir dir;
    ReturningPlayerWithGift(dir);
    // The gift box hands its reward to "GameReward"; the game is killed while that page shows it, once
    // it has answered with its preferences.
    ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(dir));
    ASSERT_GT(child.pid, 0);
    const std::string script = std::string("frames 400\npress ") + kGiftClose + "\nframes 30\nprefs\n";
    ASSERT_EQ(write(child.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    nlohmann::json shown;
    for (std::string line; !shown.is_object() && ReadLine(child.readFd, line, 120);) shown = nlohmann::json::parse(line, nullptr, false);
    const int status = Kill(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
    ASSERT_TRUE(shown.is_object()) << "the game gave no preferences";
    EXPECT_EQ(nlohmann::json::parse(PendingRecord(dir), nullptr, false), nlohmann::json::parse(R"({"10010": 100, "10002": 1})"));

    HomeRun next = RunHome(dir);
    EXPECT_EQ(next.coins, "1100");
    EXPECT_EQ(PendingRecord(dir), "");
    EXPECT_EQ(ArchiveInt(dir, "rewardsFrom"), -1);
    EXPECT_EQ(ArchiveInt(dir, "rewardsGainId"), 0);
    EXPECT_EQ(RunHome(dir).coins, "1100");  // once
}

TEST(RewardRecoveryScriptTest, AMalformedRecordIsClearedWithAnErrorLineAndTheGameStartsAsUsual) {
    TempDir dir;
    auto first = RunProcess(LEXORA_EXECUTABLE, GameArgs(dir), "frames 400\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40005"));
        ASSERT_TRUE(archive.Exec("UPDATE PropLocalData SET Count = 1000 WHERE Id = 10010"));
    }
    engine::PlayerPrefsStore prefs((dir.Path() / "prefs.db").string());
    prefs.SetString("rewardsProp", R"({"10010": 100)");
    prefs.SetInt("rewardsFrom", 32);
    ASSERT_TRUE(prefs.Save());
    HomeRun run = RunHome(dir);
    EXPECT_EQ(run.coins, "1000");
    EXPECT_EQ(run.prefs["rewardsProp"], "");
    EXPECT_EQ(run.prefs["rewardsFrom"], -1);
    EXPECT_EQ(PendingRecord(dir), "");
    EXPECT_NE(run.err.find("pending rewards are not a JSON object"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace lexora::testing

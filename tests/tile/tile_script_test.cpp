// The tile activity played through the automation driver: against the loopback game server at Monday
// 10:00, a player past the unlock level sees the entrance; with no heart the entry opens the refill
// page, whose buy button spends exactly 1000 coins for five hearts and writes its reward row; entering
// again opens the 2D play page on the board the hub drew. And the game killed while a heart is owed: the next start spends
// exactly one heart and clears the flag and the save, whatever moment the kills hit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "analytics/BQAnalyReport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/time/TimeUtils.h"
#include "data/archive/ArchiveRecords.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/driver/ScriptDriver.h"
#include "home/ActivityKinds.h"
#include "main/GameRoot.h"
#include "online/ServerConfigManager.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"
#include "tile/HeartManager.h"
#include "tile/TileGameManager.h"
#include "tile/TileScriptSupport.h"

namespace lexora::testing {
namespace {

bool Active(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("path", "") == path) return j.value("active", false);
    }
    return false;
}

TEST(TileScriptTest, WithoutAHeartTheEntryOffersTheRefillPageAndThenThePlayPage) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));  // Monday 10:00
    MakePlayer(data, 1500, 0, false);
    const std::string shot = (dir.Path() / "stamina.png").string();
    const std::string entrance = "UIRoot/PageRoot/UIHomePage/Panel/Right/Tile";
    const std::string stamina = "UIRoot/PageRoot/UITileStamina";
    LogCapture log;
    Played played = Play(data,
                         "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
                         "dump " + entrance + "\n"
                         "tile state\ntile enter\nframes 90\n"
                         "dump " + stamina + "\n"
                         "screenshot " + shot + "\n"
                         "press " + stamina + "/Panel/BuyBtn\nframes 90\n"
                         "tile enter\nframes 30\n"
                         "dump UIRoot/PageRoot/UITileGameMain/Top/Title\n",
                         log);
    const std::string dumps = played.out;
    EXPECT_TRUE(Active(dumps, entrance)) << dumps;
    EXPECT_TRUE(Active(dumps, stamina)) << dumps;
    EXPECT_EQ(played.err.find("UITileStamina"), std::string::npos) << played.err;
    EXPECT_TRUE(std::filesystem::exists(shot));
    // Kept beside the build for a look.
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/tile-stamina.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
    EXPECT_EQ(played.coins, 500) << "exactly 1000 coins for the hearts";
    EXPECT_EQ(played.hearts, 5);
    size_t rewardRows = 0;
    for (const std::string& row : played.rows) {
        if (row.find("\"table\":\"Tile_GetReward\"") == std::string::npos) continue;
        ++rewardRows;
        EXPECT_NE(row.find("\"source\":\"TileCoinLife\""), std::string::npos) << row;
        EXPECT_NE(row.find("\"RewardCount\":5"), std::string::npos) << row;
        EXPECT_NE(row.find("\"spendCoin\":1000"), std::string::npos) << row;
    }
    EXPECT_EQ(rewardRows, 1u);
    EXPECT_EQ(log.Count("no heart left for level 1; opening UITileStamina"), 1u);
    EXPECT_EQ(log.Count("opens UITileGameMain"), 1u);
    // Another process over the same data and week draws the same board for the level.
    const std::string marker = "TileGameManager: level 1 (board ";
    std::string board;
    for (const auto& e : log.Entries()) {
        if (e.condition.rfind(marker, 0) == 0) board = e.condition.substr(marker.size(), 4);
    }
    ASSERT_EQ(board.size(), 4u);
    // The play page builds the board the hub drew.
    EXPECT_NE(dumps.find("\"Level 1 - Board " + board + " - "), std::string::npos) << dumps;
    auto again = RunProcess(LEXORA_EXECUTABLE, GameArgs(data),
                            "clock 2027-01-18T11:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
                            "tile enter\nframes 10\ntile state\n");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    std::string drawn;
    std::istringstream lines(again.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.contains("board")) drawn = j.value("board", "");
    }
    EXPECT_EQ(drawn, board) << again.out;
}

TEST(TileScriptTest, AKillWhileAHeartIsOwedCostsExactlyOneHeart) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    MakePlayer(data, 0, 3, true);
    // Killed at different moments of the next starts, each reached by the script's progress: before
    // it read a line, after the first frame, inside start-up, after the heart manager ran.
    for (int frames : {0, 1, 30, 400}) {
        ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(data));
        ASSERT_GT(child.pid, 0);
        if (frames > 0) {
            const std::string script = "frames " + std::to_string(frames) + "\nprefs\n";
            ASSERT_EQ(write(child.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
            std::string line;
            while (ReadLine(child.readFd, line, 60) && line.rfind("{", 0) != 0) {
            }
        }
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        close(child.writeFd);
        close(child.readFd);
        const HeartState s = ReadState(data);
        // Either not yet settled (3 and owed) or settled once (2, nothing owed, no saved level).
        EXPECT_TRUE((s.hearts == 3 && s.owed == 1) || (s.hearts == 2 && s.owed == 0 && s.savedLevel == -1))
            << "after a kill at frame " << frames << ": " << s.hearts << " hearts, owed " << s.owed;
    }
    auto last = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), "frames 400\n");
    EXPECT_EQ(last.exitCode, 0) << last.err;
    auto again = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), "frames 400\n");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    const HeartState s = ReadState(data);
    EXPECT_EQ(s.hearts, 2);
    EXPECT_EQ(s.owed, 0);
    EXPECT_EQ(s.savedLevel, -1);
}

}  // namespace
}  // namespace lexora::testing

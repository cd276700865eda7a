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
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "online/ServerConfigManager.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"
#include "tile/HeartManager.h"
#include "tile/TileGameManager.h"
#include "platform/Reachability.h"
#include "ui/framework/messages/Toast.h"
#include "tile/TileScriptSupport.h"

namespace lexora::testing {
namespace {

TEST(TileScriptTest, WithoutAHeartTheEntryOffersTheRefillPageAndThenThePlayPage) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 25, 10));  // Monday 10:00
    MakePlayer(data, 1500, 0, false);
    const std::string shot = (dir.Path() / "stamina.png").string();
    const std::string entrance = "UIRoot/PageRoot/UIHomePage/Panel/Right/Tile";
    const std::string stamina = "UIRoot/PageRoot/UITileStamina";
    LogCapture log;
    Played played = Play(data,
                         "clock 2027-01-25T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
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
    size_t built = 0;
    for (const auto& e : log.Entries()) built += e.condition.rfind("UITileGameMain: level 1 plays board " + board + " of ", 0) == 0;
    EXPECT_EQ(built, 1u);
    auto again = RunProcess(LEXORA_EXECUTABLE, GameArgs(data),
                            "clock 2027-01-25T11:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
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

// The value of a key in the last "tile state" line of the output.
nlohmann::json LastState(const std::string& out, int nth = -1) {
    std::vector<nlohmann::json> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.contains("showingLevelId")) states.push_back(j);
    }
    if (states.empty()) return nlohmann::json::object();
    return nth < 0 ? states.back() : states.at(static_cast<size_t>(nth));
}

std::string TextOf(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("path", "") == path && j["text"].is_string()) return j["text"].get<std::string>();
    }
    return "";
}

TEST(TileScriptTest, TheEntranceOpensTheMapWhoseStartButtonPlaysAndAWinFliesThePlaneOn) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 25, 10));
    MakePlayer(data, 1500, 5, false);
    // The device's network, and the toast showing, as the test sees them.
    engine::ScriptDriver::AddCommand("net", [](const std::vector<std::string>& args) -> std::string {
        platform::Reachability::notReachable = !args.empty() && args[0] == "off";
        return "";
    });
    engine::ScriptDriver::AddCommand("toast", [](const std::vector<std::string>&) -> std::string {
        const auto& showing = Toast::Instance()->Showing();
        std::cout << "{\"toast\":" << nlohmann::json(showing ? showing->message : "").dump() << "}" << std::endl;
        return "";
    });
    const std::string shot = (dir.Path() / "tile-start.png").string();
    const std::string towerShot = (dir.Path() / "tile-tower.png").string();
    const std::string home = "UIRoot/PageRoot/UIHomePage";
    const std::string entrance = home + "/Panel/Right/Tile/UITileGameEntrance";
    const std::string start = "UIRoot/PageRoot/UITileGameStart";
    std::string script =
        "clock 2027-01-25T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
        "dump " + entrance + "/Time\n"
        "press " + entrance + "\nframes 90\n"
        "dump " + start + "\n"
        "screenshot " + shot + "\n"
        "tile state\n"
        "press " + start + "/Panel/Bottom/StartButton\nframes 30\n"
        "tile win\nframes 30\ntile state\nframes 45\ntile state\n";
    // Levels 2 to 4 won from the map: the fourth win climbs the tower's first floor.
    for (int level = 2; level <= 4; ++level) script += "frames 200\ntile enter\nframes 30\ntile win\n";
    // The first climb shows the tower page, whose introduction runs 4 s; closing it returns to the map.
    const std::string tower = "UIRoot/PageRoot/UITowerTop";
    script += "frames 200\ntile state\nframes 300\ndump " + tower + "\nscreenshot " + towerShot + "\n"
              "press " + tower + "/Panel/Top/Close\nframes 120\n"
              "press " + start + "/Panel/Top/Close\nframes 90\n"
              "net off\npress " + entrance + "\nframes 10\ntoast\ndump " + home + "\nnet on\n";
    LogCapture log;
    // "tile state" prints to the standard output.
    std::ostringstream printed;
    std::streambuf* kept = std::cout.rdbuf(printed.rdbuf());
    Played played = Play(data, script, log);
    std::cout.rdbuf(kept);
    platform::Reachability::notReachable = false;
    const std::string out = played.out + printed.str();
    EXPECT_NE(TextOf(out, entrance + "/Time"), "") << "the entrance counts down to the week's end";
    EXPECT_NE(TextOf(out, entrance + "/Time"), "Finished");
    EXPECT_TRUE(Active(out, start)) << out;
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/tile-start.png", std::filesystem::copy_options::overwrite_existing, ec);
    EXPECT_EQ(LastState(out, 0)["showingLevelId"], 1);
    EXPECT_EQ(log.Count("TileGameManager: level 1 (board"), 1u) << "the start button enters level 1";
    // Back on the map after the win: the plane waits a second, then stands on level 2.
    EXPECT_EQ(LastState(out, 1)["curLevelIndex"], 2);
    EXPECT_EQ(LastState(out, 1)["showingLevelId"], 1);
    EXPECT_EQ(LastState(out, 2)["showingLevelId"], 2);
    EXPECT_EQ(LastState(out, 3)["curLevelIndex"], 5);
    EXPECT_EQ(LastState(out, 3)["showingLevelId"], 5);
    EXPECT_EQ(LastState(out, 3)["towerFloor"], 1) << "winning level 4 climbs the first floor";
    EXPECT_TRUE(Active(out, "UIRoot/PageRoot/UITowerTop")) << "the first climb opens the tower page";
    std::filesystem::copy_file(towerShot, std::string(LEXORA_BINARY_DIR) + "/tile-tower.png", std::filesystem::copy_options::overwrite_existing, ec);
    // Offline, the entrance only explains.
    EXPECT_NE(out.find("{\"toast\":\"No network connection.\"}"), std::string::npos) << out;
    EXPECT_TRUE(Active(out, home)) << "the home page stays on top";
    EXPECT_EQ(played.err.find("script line"), std::string::npos) << played.err;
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
        Kill(child);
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

// The championship with nothing configured: the real lexora-server on loopback (its shipped, empty
// championship list) runs the week's championship; a player past the unlock level logs in to it at the
// start, a won level places the player in a room of 50, and the ranking page lists the room; the
// leaderboards and the weekly contest on the same server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "PagesScript.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/WonLevel.h"
#include "support/Process.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing::local_championship_script_test {
namespace {

constexpr int kLevel = 40019;  // past the championship's unlock (40015), before the medals and the events
const std::string kHomePlay = "UIRoot/PageRoot/UIHomePage/Panel/Center/Play";

// The week's championship id as the server numbers them (week n from Monday 2024-01-01 UTC is n).
int WeekId() {
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return static_cast<int>((now - 1'704'067'200'000) / (7LL * 86'400'000)) + 1;
}

// The local server as scripts/run starts it: its own data folder, the game's settings written for it.
struct LocalServer {
    ChildInput child;
    std::string settings;
    explicit LocalServer(const TempDir& dir) : settings((dir.Path() / "game-settings.json").string()) {
        child = StartProcessWithInput(LEXORA_SERVER_EXECUTABLE, {"--data-dir", (dir.Path() / "server").string(), "--game-settings",
                                                                 std::string(LEXORA_BUILD_ASSETS) + "/Settings.json", "--write-settings", settings});
        std::string line;
        EXPECT_TRUE(child.pid > 0 && ReadLine(child.readFd, line, 20) && std::regex_search(line, std::regex("listening on"))) << line;
        setenv("LEXORA_SETTINGS", settings.c_str(), 1);
    }
    ~LocalServer() {
        unsetenv("LEXORA_SETTINGS");
        Kill(child);
    }
};

TEST(LocalChampionshipScriptTest, APlayerPastTheUnlockLevelJoinsTheWeeksChampionshipAndSeesTheRoom) {
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), kLevel);
    QuietMiniPassPopUps(data);
    QuietWheelPopUps(data);
    LocalServer server(dir);
    const int week = WeekId();
    DriverSession run(data);
    const auto state = [&run] { return PagesScript::LastLine(run("competition state\n"), "competition ")["championship"]; };
    run("frames 2\nsettle\nframes 200\nsettle\nframes 30\nsettle\n");
    nlohmann::json champ = state();
    ASSERT_TRUE(champ.is_object());
    EXPECT_EQ(champ["schedule"], 3) << "last week's, this week's and the next";
    EXPECT_EQ(champ["loggedIn"], true);
    EXPECT_TRUE(champ["chamId"] == week || champ["chamId"] == WeekId()) << champ.dump();

    // A won new main level with five answers banks them and joins a room.
    run("press " + kHomePlay + "\nwait 4\nsettle\n");
    RaiseWonLevel(5);
    run("frames 2\nsettle\nframes 30\nsettle\n");
    champ = state();
    EXPECT_GT(champ["roomId"].get<int>(), 0) << champ.dump();
    EXPECT_EQ(champ["serverScore"], 5);

    // The ranking page lists the room, the player among the 50.
    PageManager::Instance()->OpenUI("UIChampionshipRank");
    const nlohmann::json pages = PagesScript::LastLine(run("frames 2\nsettle\nwait 1\nsettle\ncompetition pages\n"), "competition pages ");
    ASSERT_TRUE(pages["rank"].is_object()) << pages.dump();
    const nlohmann::json& rows = pages["rank"]["rows"];
    EXPECT_EQ(rows.size(), 50u);
    int self = 0;
    for (const auto& row : rows) self += row["self"].get<bool>() ? 1 : 0;
    EXPECT_EQ(self, 1);
    EXPECT_EQ(pages["rank"]["waiting"], false);
}

// The leaderboards and the weekly contest on the same server, whose changes carry the login's session: the
// rank profile reaches the server and the level board lists the player; the weekly board joins the week's
// room with the player in it.
TEST(LocalChampionshipScriptTest, TheRankProfileAndTheWeeksRoomReachTheLocalServerUnderTheLoginsSession) {
    constexpr int kBoardsLevel = 40030;  // past the leaderboards' 40016 and the weekly contest's 40024
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), kBoardsLevel);
    QuietMiniPassPopUps(data);
    QuietWheelPopUps(data);
    LocalServer server(dir);
    DriverSession run(data);
    const auto state = [&run] { return PagesScript::LastLine(run("ranklist state\n"), "ranklist "); };
    run("frames 2\nsettle\nframes 200\nsettle\nframes 30\nsettle\n");
    // The board's download, waited for until it has ended (its replies come from another process).
    const auto download = [&](const std::string& board) {
        const std::string done = "ranklist downloaded " + board;
        std::string out = run("ranklist download " + board + "\nsettle\nframes 10\nsettle\n");
        for (int i = 0; i < 100 && out.find(done) == std::string::npos; ++i) out = run("settle\nframes 5\n");
        return out.find(done) != std::string::npos;
    };

    ASSERT_TRUE(download("Weekly"));
    nlohmann::json ranks = state();
    const int week = WeekId();
    EXPECT_TRUE(ranks["weekly"]["id"] == week || ranks["weekly"]["id"] == WeekId()) << ranks.dump();
    EXPECT_GE(ranks["weekly"]["roomId"].get<int>(), 1) << ranks.dump();
    ASSERT_TRUE(ranks["boards"]["Weekly"]["rows"].is_array()) << ranks.dump();
    EXPECT_EQ(ranks["boards"]["Weekly"]["rows"].size(), 1u) << "the player alone in a new room";

    ASSERT_TRUE(download("Level_Global"));
    ranks = state();
    const nlohmann::json& rows = ranks["boards"]["Level_Global"]["rows"];
    ASSERT_TRUE(rows.is_array() && rows.size() == 1u) << ranks.dump();
    EXPECT_EQ(rows[0]["value"], kBoardsLevel) << "the uploaded profile was kept";
}

}  // namespace
}  // namespace lexora::testing::local_championship_script_test

// The championship with nothing configured: the real lexora-server on loopback (its shipped, empty
// championship list) runs the week's championship; a player past the unlock level logs in to it at the
// start, a won level places the player in a room of 50, and the ranking page lists the room; the
// leaderboards and the weekly contest on the same server. The home page's leaderboard button opens them
// with nothing configured and the week is played and paid; a year ahead of today (the server's clock
// and the game's) a fresh install logs in and is placed among robots that look like players.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "app/time/TimeUtils.h"
#include "PagesScript.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/LocalServerProcess.h"
#include "support/WonLevel.h"
#include "support/Process.h"
#include "support/Popups.h"
#include "online/ServerConfigManager.h"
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

using LocalServer = LocalServerProcess;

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

// A year ahead, the server's clock and the game's a year past today (the server run with --clock): a
// fresh install logs in to that week's championship, a won level places the player in a room of 50 whose
// robots look like players (names and heads of the shipped list), and the change-name tutorial opens over
// the ranking page, where the player's row is.
TEST(LocalChampionshipScriptTest, AYearAheadAFreshInstallLogsInIsPlacedAndMeetsPlayerLikeRobots) {
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), kLevel);
    QuietMiniPassPopUps(data);
    QuietWheelPopUps(data);
    {
        // The change-name tutorial still to show.
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("DELETE FROM PlayerPrefsData WHERE PrefsKey = 'GuideTourChangeName'", {}));
    }
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const int64_t ahead = now + 365LL * 86'400'000;
    const std::time_t seconds = static_cast<std::time_t>(ahead / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char clock[32];
    std::strftime(clock, sizeof clock, "%Y-%m-%dT%H:%M:%SZ", &utc);
    LocalServer server(dir, clock);
    const int week = static_cast<int>((ahead - 1'704'067'200'000) / (7LL * 86'400'000)) + 1;
    DriverSession run(data);
    const auto state = [&run] { return PagesScript::LastLine(run("competition state\n"), "competition ")["championship"]; };
    run(std::string("clock ") + clock + "\nframes 2\nsettle\nframes 200\nsettle\nframes 30\nsettle\n");
    nlohmann::json champ = state();
    ASSERT_TRUE(champ.is_object());
    EXPECT_EQ(champ["loggedIn"], true) << champ.dump();
    EXPECT_GE(champ["chamId"].get<int>(), week) << "the week of the server's clock, a year ahead: " << champ.dump();
    EXPECT_LE(champ["chamId"].get<int>(), week + 1) << champ.dump();
    EXPECT_EQ(champ["state"], 2) << "running";

    run("press " + kHomePlay + "\nwait 4\nsettle\n");
    RaiseWonLevel(5);
    run("frames 2\nsettle\nframes 30\nsettle\n");
    champ = state();
    EXPECT_GT(champ["roomId"].get<int>(), 0) << champ.dump();
    EXPECT_EQ(champ["serverScore"], 5);

    // The ranking page from the home page's entry: the room's 49 robots under the shipped names.
    run("open UIHomePage\nwait 2\ncompetition entry\nframes 2\nsettle\nwait 1\nsettle\nframes 10\n");
    const nlohmann::json pages = PagesScript::LastLine(run("competition pages\n"), "competition pages ");
    ASSERT_TRUE(pages["rank"].is_object()) << pages.dump();
    const nlohmann::json& rows = pages["rank"]["rows"];
    ASSERT_EQ(rows.size(), 50u) << pages.dump();
    std::set<std::string> names;
    for (const auto& row : rows) {
        if (row["self"].get<bool>()) continue;
        const std::string name = row["name"];
        EXPECT_EQ(name.rfind("Robot", 0), std::string::npos) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 49u) << "no name twice in a room";
    // The tutorial points at the player's row: it opens over the ranking page, not after it.
    const nlohmann::json& open = pages["open"];
    ASSERT_TRUE(open.is_array()) << pages.dump();
    const auto at = [&open](const std::string& page) {
        for (size_t i = 0; i < open.size(); ++i) {
            if (open[i] == page) return static_cast<int>(i);
        }
        return -1;
    };
    EXPECT_GE(at("UIChampionshipRank"), 0) << open.dump();
    EXPECT_GT(at("UIGuideTourChangeName"), at("UIChampionshipRank")) << open.dump();
}

// With nothing configured the home page's leaderboard button opens the leaderboards (the shipped
// configuration admits every version): the weekly board joins the week's room, a won level scores in it,
// and once the server's clock has passed the week's end the player's first place is claimed and paid.
TEST(LocalChampionshipScriptTest, TheRankButtonOpensTheWeeklyContestWhichIsPlayedAndPaid) {
    const std::string kPages = "UIRoot/PageRoot";
    const std::string kRankButton = kPages + "/UIHomePage/Panel/Bottom/Root/RankListButton";
    const std::string kRankPage = kPages + "/UIRankList/Panel";
    const std::string friday = "2027-01-15T08:00:00Z", nextMonday = "2027-01-18T01:00:00Z";
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40030);
    QuietMiniPassPopUps(data, "2027-01-15T08:00:00");
    QuietWheelPopUps(data, "2027-01-15");
    std::optional<LocalServer> server;
    server.emplace(dir, friday);
    const int port = server->port;
    DriverSession run(data);
    const auto ranks = [&run] { return PagesScript::LastLine(run("ranklist state\n"), "ranklist "); };
    const auto coins = [&run] {
        const std::string out = run("killtrial measure item:10010 item:10010\n");
        const size_t at = out.find("paid=");
        return at == std::string::npos ? -1 : std::stoi(out.substr(at + 5));
    };
    run("clock " + friday + "\nframes 2\nsettle\nframes 200\nsettle\nframes 30\nsettle\n");
    ASSERT_TRUE(ClearPopups(run));
    EXPECT_TRUE(ServerConfigManager::CanOpenRankList()) << "rankMinVersion \"" << ServerConfigManager::rankMinVersion() << "\"";

    // The button opens the page on the weekly board, which joins the week.
    run("press " + kRankButton + "\nwait 1.5\nsettle\nframes 5\n");
    nlohmann::json state = ranks();
    for (int i = 0; i < 40 && state.contains("page") && state["page"].value("loading", false); ++i) {
        run("settle\nframes 5\n");
        state = ranks();
    }
    ASSERT_TRUE(state.contains("page")) << "the leaderboards did not open: " << state.dump();
    EXPECT_EQ(state["page"]["board"], "Weekly");
    EXPECT_GT(state["weekly"]["id"].get<int>(), 0) << state.dump();
    EXPECT_GE(state["weekly"]["roomId"].get<int>(), 1) << state.dump();
    run("press " + kRankPage + "/Close\nwait 1\n");

    // A won main level scores a point in the room.
    run("press " + kPages + "/UIHomePage/Panel/Center/Play\nwait 4\nsettle\n");
    ASSERT_TRUE(ClearPopups(run));
    WinWordLevel(run);
    run("wait 2\nsettle\nframes 10\nsettle\n");
    state = ranks();
    EXPECT_EQ(state["weekly"]["self"]["value"], 1) << state.dump();

    // The next Monday: the server (started again on its data) and the game past the week's end.
    server.reset();
    server.emplace(dir, nextMonday, port);
    ASSERT_EQ(server->port, port) << "the server started again on its port";
    // The game's clock moves before its next frame, so no reply of the server's new date meets the old one.
    run("clock " + nextMonday + "\nopen UIHomePage\nwait 1\nsettle\n");
    // The game's server time as the next reply of the server would set it (1 a.m. on Monday the 18th).
    TimeUtils::UpdateTimeStamp(1'800'234'000'000);
    ASSERT_TRUE(ClearPopups(run));
    // The week's end may open the new week's pop-ups (the wheel's) over home: closed before the button.
    run("ranklist timer\nwait 1\n");
    ASSERT_TRUE(ClearPopups(run));
    run("press " + kRankButton + "\nwait 1.5\nsettle\nframes 5\n");
    state = ranks();
    for (int i = 0; i < 40 && state["page"].is_object() && state["page"].value("loading", false); ++i) {
        run("settle\nframes 5\n");
        state = ranks();
    }
    ASSERT_TRUE(state["page"].is_object() && state["page"].contains("reward")) << state.dump() << PagesScript::LastLine(run("competition pages\n"), "competition pages ")["open"];
    EXPECT_EQ(state["page"]["reward"]["action"], "claim") << "alone in the room, the player is first";
    const int before = coins();
    run("press " + kRankPage + "/Reward\nwait 1\nsettle\nframes 5\nsettle\n");
    state = ranks();
    EXPECT_EQ(state["weekly"]["rewardStatus"], 1) << state.dump();
    const std::string dump = run("dump " + kPages + "/GameReward\n");
    ASSERT_TRUE(Active(dump, kPages + "/GameReward")) << "the reward is shown";
    run("press " + kPages + "/GameReward/Panel/ClaimButton\nwait 2.5\n");
    EXPECT_GT(coins(), before) << "the first place's coins were paid";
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

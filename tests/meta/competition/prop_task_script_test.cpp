// The championship's prop features played through the automation driver against the game server on
// loopback, with a running championship whose itemTask is 1: the prop-consume task starts with it, the
// home page shows its button, "UIPropConsumeTask" shows the goal and starts the level; uses of the goal's
// prop in the main level count and fill the play page's slider, uses in a daily level do not; the
// reached goal pays once through "GameRewardNew" and the next goal's prop flies in; the first prop use
// opens the exchange window. Then a game killed with a reached goal,
// started again after the championship's end, pays that goal once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/core/SingletonPool.h"
#include "app/items/ItemIds.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Popups.h"
#include "support/Process.h"

namespace lexora::testing::prop_task_script_test {
namespace {

constexpr int kLevel = 40030;  // past the task's unlock level 40025 and the exchange's 40020
constexpr int64_t T0 = LoopbackGameServer::kServerTime;
constexpr int64_t kHour = 3'600'000;
const std::string kHome = "UIRoot/PageRoot/UIHomePage";
const std::string kTaskButton = kHome + "/Panel/Side/PropTask";
const std::string kTaskPage = "UIRoot/PageRoot/UIPropConsumeTask";
const std::string kSlider = "UIRoot/PageRoot/UIGameMenu/Panel/ConsumePropSlider";
const std::string kRewardNew = "UIRoot/PageRoot/GameRewardNew";

nlohmann::json Row(int id, int64_t start, int64_t end) {
    return {{"chamId", id},           {"chamFly", 0},           {"startTime", start},         {"endTime", end},
            {"delayTime", kHour},     {"award", "10010_10"},    {"winPointReward", "10"},     {"scoreTaskType", "104"},
            {"scoreTaskParams", ""}, {"scoreTaskDesc", "70601"}, {"itemTask", 1}};
}

// The last "competition {...}" line of the output.
nlohmann::json StateOf(const std::string& out) {
    nlohmann::json state;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("competition {", 0) == 0) state = nlohmann::json::parse(line.substr(12), nullptr, false);
    }
    return state;
}

// The "dump PATH" line of a node.
nlohmann::json NodeOf(const std::string& out, const std::string& path) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("path", "") == path) return j;
    }
    return {};
}

int ArchiveCount(const std::string& data, int id) {
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    auto row = archive.SelectTbyId<PropLocalData>(Value(id));
    return row ? row->Count : -1;
}

std::string MakePlayer(const TempDir& dir) {
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 120\n");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
    EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(kLevel)}));
    EXPECT_TRUE(archive.Exec("UPDATE PropLocalData SET Count = 1000 WHERE Id = 10010"));
    EXPECT_TRUE(archive.Exec("INSERT OR REPLACE INTO PropLocalData (Id, Count) VALUES (10002, 9), (10003, 9)"));
    QuietSignInReminder(data);
    // The mini pass and the lucky wheel of the week the runs play in were introduced.
    QuietMiniPassPopUps(data, "2027-01-15T08:00:00");
    QuietWheelPopUps(data, "2027-01-15");
    return data;
}

TEST(PropTaskScriptTest, TheTaskStartsWithTheChampionshipCountsMainLevelUsesAndPaysItsGoalOnce) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    LoopbackGameServer server(dir.Str());
    server.Cloud().Service().Game().SetChampionships(nlohmann::json::array({Row(7, T0 - 60'000, T0 + 24 * kHour)}));
    engine::EngineOptions options;
    options.dataDir = data;
    options.assetsDir = LEXORA_BUILD_ASSETS;
    {
        engine::Engine eng(options);
        eng.LoadSceneNow(ComposeGame(eng));
        std::ostringstream out, err;
        engine::ScriptDriver driver(eng, out, err);
        auto run = [&](const std::string& script) {
            out.str("");
            std::istringstream in(script);
            std::streambuf* standard = std::cout.rdbuf(out.rdbuf());
            const int status = driver.Run(in);
            std::cout.rdbuf(standard);
            EXPECT_EQ(status, 0) << script << err.str();
            return out.str();
        };
        const std::string started =
            run("clock 2027-01-15T08:00:00Z\nframes 2\nsettle\nframes 200\nsettle\nframes 60\ncompetition state\ndump " + kTaskButton + "\n");
        nlohmann::json state = StateOf(started);
        ASSERT_TRUE(state.is_object()) << started.substr(0, 2000) << err.str().substr(0, 2000);
        EXPECT_EQ(state["championship"]["chamId"], 7);
        EXPECT_EQ(state["propTask"]["running"], true);
        EXPECT_EQ(state["propTask"]["stage"], 1);
        EXPECT_EQ(state["propTask"]["prop"], 10002);
        EXPECT_EQ(NodeOf(started, kTaskButton)["active"], true) << "the home page shows the task button";

        // The button opens the task page with the goal.
        const std::string page = run("press " + kTaskButton + "\nframes 40\ndump " + kTaskPage + "/Panel/UseDesc\ndump " + kTaskPage +
                                     "/Panel/PlayButton/Text\nscreenshot " + (dir.Path() / "prop-task.png").string() + "\n");
        EXPECT_EQ(NodeOf(page, kTaskPage + "/Panel/UseDesc")["text"], "x2");
        EXPECT_EQ(NodeOf(page, kTaskPage + "/Panel/PlayButton/Text")["text"], "Play");
        std::error_code ec;
        std::filesystem::copy_file(dir.Path() / "prop-task.png", std::string(LEXORA_BINARY_DIR) + "/prop-task.png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        run("press " + kTaskPage + "/Panel/Close\nframes 40\n");

        // A use in a daily level does not count.
        PlayerData* player = DataManager::Player.get();
        ASSERT_TRUE(player);
        player->PlayLevel = 100001;
        run("competition useprop 10002 1\n");
        EXPECT_EQ(StateOf(run("competition state\n"))["propTask"]["progress"], 0);
        player->PlayLevel = kLevel;

        // The task page's play button starts the current level; its slider waits at rest for the goal.
        run("press " + kTaskButton + "\nframes 40\npress " + kTaskPage + "/Panel/PlayButton\nwait 4\n");
        ASSERT_TRUE(ClearPopups(run, {"UIGameMenu", "UIHomePage"}));
        EXPECT_EQ(NodeOf(run("dump " + kSlider + "\n"), kSlider)["active"], true);
        // A use of the goal's prop in the main level counts and fills the slider; the first prop use in
        // the running championship opens the exchange window.
        EventDispatcher::TriggerEvent<EventKey::E_UseProp>(10002, 0);
        const std::string used = run("competition useprop 10002 1\nwait 2\ncompetition state\ndump " + kSlider + "/Slider/Text\n");
        state = StateOf(used);
        EXPECT_EQ(state["propTask"]["progress"], 1);
        EXPECT_EQ(NodeOf(used, kSlider + "/Slider/Text")["text"], "1/2");
        EXPECT_EQ(state["exchange"]["canExchange"], true);
        EXPECT_GE(state["exchange"]["leftSeconds"].get<int>(), 1790) << "1800 s from the first use, 2 s ago";
        EXPECT_EQ(state["exchange"]["chamId"], 7);

        // The second use reaches the goal: the slider's gift box flies into "GameRewardNew", which pays
        // the goal once; then the next goal's prop flies into the slider.
        const int coins = player->GetPropCount(kCoinItemId);
        const std::string reached = run("competition useprop 10002 1\nwait 4\ndump " + kRewardNew + "\n");
        EXPECT_EQ(NodeOf(reached, kRewardNew)["active"], true) << "the play page shows the reward";
        EXPECT_EQ(player->GetPropCount(kCoinItemId), coins + 50);
        const std::string next =
            run("press " + kRewardNew + "/Panel/ClaimButton\nwait 6\ncompetition state\ndump " + kSlider + "/Icon\ndump " + kSlider + "/Slider/Text\n");
        state = StateOf(next);
        EXPECT_EQ(state["propTask"]["stage"], 2);
        EXPECT_EQ(state["propTask"]["progress"], 0);
        EXPECT_EQ(state["propTask"]["prop"], 10003);
        EXPECT_NE(NodeOf(next, kSlider + "/Icon").value("sprite", "").find("HD_Common_10003"), std::string::npos) << next;
        EXPECT_EQ(NodeOf(next, kSlider + "/Slider/Text")["text"], "0/2");
        EXPECT_EQ(player->GetPropCount(kCoinItemId), coins + 50) << "paid once";
        eng.Shutdown();
    }
    Registrations::ResetAll();
}

TEST(PropTaskScriptTest, AGoalReachedBeforeAKillIsPaidOnceAfterTheChampionshipsEnd) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    LoopbackGameServer server(dir.Str());
    server.Cloud().Service().Game().SetChampionships(nlohmann::json::array({Row(7, T0 - 60'000, T0 + kHour)}));
    const std::vector<std::string> args = {"--headless", "--data-dir", data, "--script", "-"};
    ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, args);
    ASSERT_GT(child.pid, 0);
    const std::string script = "frames 2\nsettle\nframes 200\nsettle\nframes 60\ncompetition useprop 10002 2\ncompetition state\n";
    ASSERT_EQ(write(child.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    const std::string reached = ReadUntil(child, [](const std::string& line) { return line.rfind("competition {", 0) == 0; });
    const int status = Kill(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
    nlohmann::json state = StateOf(reached);
    ASSERT_TRUE(state.is_object()) << reached;
    ASSERT_EQ(state["propTask"]["complete"], true) << reached;
    const int coins = ArchiveCount(data, 10010);

    // The next starts come after the championship's end.
    server.SetServerTime(T0 + 2 * kHour);
    for (int start = 0; start < 2; ++start) {
        auto next = RunProcess(LEXORA_EXECUTABLE, args, "frames 2\nsettle\nframes 120\ncompetition state\n");
        ASSERT_EQ(next.exitCode, 0) << next.err;
        state = StateOf(next.out);
        EXPECT_EQ(state["propTask"]["running"], false);
        EXPECT_EQ(state["propTask"]["finishTime"], "");
        EXPECT_EQ(ArchiveCount(data, 10010), coins + 50) << "start " << start;
    }
}

}  // namespace
}  // namespace lexora::testing::prop_task_script_test

// The achievements played through the automation driver by a player at level 40021 in the week of
// 2026-01-12 (a shipped timed period): the due tasks open with one "BadgeProcessInGame" row each at a
// loopback report endpoint and none again after a restart; the medal button shows on the home page and
// the play page; the week's word mission counts the level's answers, completes its first stage and is
// claimed; starts on later days count login days (1 January of the next year too); and outside every
// period the button hides.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsFixture.h"
#include "app/core/SingletonPool.h"
#include "app/core/Registrations.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/driver/ScriptDriver.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "meta/achievements/AchievementsRegistration.h"
#include "meta/achievements/AchievementPlayer.h"
#include "support/PlayDump.h"
#include "support/Process.h"

namespace lexora::testing::achievement_script_test {
namespace {

const std::string kHomeMedal = "UIRoot/PageRoot/UIHomePage/MainUI/Top/Medal/Medal_Root";
const std::string kHomeEntry = "UIRoot/PageRoot/UIHomePage/Panel/Right/AchivimentRoot/AchivimentEntry/Root";
const std::string kPlayMedal = "UIRoot/MainUI/Top/Medal/Medal_Root";
const std::string kHomePlay = "UIRoot/PageRoot/UIHomePage/Panel/Center/Play";
const std::string kBoard = "Root/Game/Board/CellRoot";
constexpr int kWeekTask = 1003;  // the shipped word mission of 2026-01-12 to 2026-01-19: 5;10;20 words

// The alpha of a node of the run's dump (-1 when it is not there).
double AlphaOf(const std::string& out, const std::string& path) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("path", "") == path && j["alpha"].is_number()) return j["alpha"].get<double>();
    }
    return -1;
}

// The node's "active" (in the hierarchy) in the dump.
bool ActiveIn(const std::string& out, const std::string& path) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("path", "") == path) return j.value("active", false);
    }
    return false;
}

std::vector<ReportRow> ProcessRows(const LoopbackHttpServer& server) {
    std::vector<ReportRow> rows;
    for (const auto& request : server.Requests()) {
        std::optional<ReportRow> row = ReportRow::Parse(RowOf(request));
        if (row && row->Table() == "BadgeProcessInGame" && row->Text("missionPercent") == "0") rows.push_back(*row);
    }
    return rows;
}

TEST(AchievementScriptTest, ATimedPeriodOpensItsTasksCountsPlayAndPaysItsClaim) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    LoopbackHttpServer server;
    server.SetHandler([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply{200, ""}; });
    const std::string settings = dir.Str() + "/settings.json";
    std::ofstream(settings) << nlohmann::json{{BQAnalyReport::HostSetting, server.Url("/")}}.dump();
    const std::map<std::string, std::string> env = {{FixedSettings::EnvironmentVariable, settings}};

    // The first start inside the period: the due tasks open, one row each.
    const std::string shot = (dir.Path() / "achievements-home.png").string();
    const std::string first = RunGame(data,
                                  "clock 2026-01-12T10:00:00Z\nframes 400\nachievements state\ndump " + kHomeMedal + "\ndump " + kHomeEntry + "\nscreenshot " + shot +
                                      "\nsettle 20\n",
                                  env);
    nlohmann::json state = StateOf(first);
    ASSERT_TRUE(state.value("achievements", false)) << first.substr(0, 2000);
    EXPECT_TRUE(state.value("shown", false));
    EXPECT_EQ(state.value("limitTimeState", -1), 1);
    EXPECT_EQ(state.value("loginDays", 0), 2) << "the 11th and the 12th";
    ASSERT_TRUE(TaskOf(state, kWeekTask));
    EXPECT_EQ((*TaskOf(state, kWeekTask))["progress"][0].value("total", 0), 5);
    EXPECT_TRUE(ActiveIn(first, kHomeEntry)) << "the home page's medal entry shows";
    EXPECT_EQ(AlphaOf(first, kHomeMedal), 0.0) << "and no second one in the top bar";
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/achievements-home.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
    std::vector<ReportRow> rows = ProcessRows(server);
    std::multiset<std::string> opened;
    for (const ReportRow& row : rows) opened.insert(row.Text("achievementID"));
    // Task 1 opened on the 11th, below the unlock level; the endless tasks and the week's mission now.
    EXPECT_EQ(opened, (std::multiset<std::string>{"210", "211", std::to_string(kWeekTask)}));
    for (const ReportRow& row : rows) {
        if (row.Text("achievementID") != std::to_string(kWeekTask)) continue;
        EXPECT_EQ(row.Text("missionTitle"), "Word Hunter");
        EXPECT_EQ(row.Text("task"), "condition_valideWord_5;10;20");
        EXPECT_EQ(row.Text("totalStages"), "3");
        EXPECT_EQ(row.Text("Stage"), "1");
        EXPECT_EQ(row.Text("levelNum"), "40021");
    }

    // A restart on the same day opens nothing again and counts no day.
    const std::string again = RunGame(data, "clock 2026-01-12T10:30:00Z\nframes 400\nachievements state\nsettle 20\n", env);
    EXPECT_EQ(ProcessRows(server).size(), rows.size()) << "no new row after a restart";
    EXPECT_EQ(StateOf(again).value("loginDays", 0), 2);

    // The level played in the game: its answers count for the week's mission.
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
            EXPECT_EQ(driver.Run(in), 0) << script << err.str();
            return out.str();
        };
        const std::string start = run("clock 2026-01-12T11:00:00Z\nframes 400\npress " + kHomePlay + "\nwait 4\ndump " + kBoard + "\ndump " +
                                      kPlayMedal + "\nprefs\n");
        EXPECT_EQ(AlphaOf(start, kPlayMedal), 1.0) << "the medal button shows on the play page";
        DumpedBoard board = ParseDump(start);
        ASSERT_FALSE(board.letters.empty()) << start.substr(0, 2000) << err.str().substr(0, 2000);
        auto save = nlohmann::json::parse(board.prefs.value("NormalArchiveProgress", std::string("{}")), nullptr, false);
        std::vector<std::string> left = save.value("remainAnswers", std::vector<std::string>{});
        ASSERT_GE(left.size(), 5u) << "level 40021 has five answers to find";
        int found = 0;
        while (found < 5) {
            const std::optional<std::string> swipe = board.TakeReadable(left);
            ASSERT_TRUE(swipe) << "no answer readable";
            const std::string after = run(*swipe + "wait 3\ndump " + kBoard + "\nprefs\n");
            board = ParseDump(after);
            ++found;
            // In this process the driver's "achievements state" goes to the terminal: read it here.
            const nlohmann::json now = nlohmann::json::parse(AchievementsStateText());
            const nlohmann::json* week = TaskOf(now, kWeekTask);
            ASSERT_TRUE(week);
            if (found < 5) { EXPECT_EQ((*week)["progress"][0].value("cur", 0), found) << "each answer counts"; }
        }
        run("wait 2\n");
        state = nlohmann::json::parse(AchievementsStateText());
        const nlohmann::json* week = TaskOf(state, kWeekTask);
        ASSERT_TRUE(week);
        EXPECT_EQ(week->value("complete", 0), 1) << "the first stage of 5 words is complete";
        EXPECT_EQ(week->value("stage", 0), 1);
        EXPECT_EQ(state.value("limitTimeState", 0), 2) << "a reward waits";
        const int coins = DataManager::Player->GetBalance();
        run("achievements claim " + std::to_string(kWeekTask) + "\n");
        EXPECT_EQ(DataManager::Player->GetBalance(), coins + 50);
        state = nlohmann::json::parse(AchievementsStateText());
        EXPECT_EQ(TaskOf(state, kWeekTask)->value("rewarded", 0), 1);
        ASSERT_EQ(state["medals"].size(), 1u);
        EXPECT_EQ(state["medals"][0].value("id", 0), 2);
        EXPECT_EQ(state.value("medalPoints", 0), 10);
        // Nothing more to claim.
        std::istringstream in("achievements claim " + std::to_string(kWeekTask) + "\n");
        EXPECT_NE(driver.Run(in), 0);
        eng.Shutdown();
    }
    Registrations::ResetAll();

    // Later days: one login day each, 1 January of the next year too.
    EXPECT_EQ(StateOf(RunGame(data, "clock 2026-01-13T09:00:00Z\nframes 200\nachievements state\n")).value("loginDays", 0), 3);
    EXPECT_EQ(StateOf(RunGame(data, "clock 2026-01-13T21:00:00Z\nframes 200\nachievements state\n")).value("loginDays", 0), 3);
    EXPECT_EQ(StateOf(RunGame(data, "clock 2027-01-01T09:00:00Z\nframes 200\nachievements state\n")).value("loginDays", 0), 4);
    EXPECT_EQ(StateOf(RunGame(data, "clock 2028-01-13T09:00:00Z\nframes 200\nachievements state\n")).value("loginDays", 0), 5);

    // Outside every shipped period the button hides.
    const std::string outside = RunGame(data, "clock 2030-06-01T10:00:00Z\nframes 400\nachievements state\ndump " + kHomeMedal + "\ndump " + kHomeEntry + "\n");
    EXPECT_FALSE(StateOf(outside).value("shown", true));
    EXPECT_EQ(AlphaOf(outside, kHomeMedal), 0.0);
    EXPECT_FALSE(ActiveIn(outside, kHomeEntry));
}

}  // namespace
}  // namespace lexora::testing::achievement_script_test

// The championship played through the automation driver against the game server on loopback: the
// schedule arrives at start-up, the login makes the coming championship active, the clock passes its
// start (state change, creation, the prop task's start), the answers found on the play page of a new
// main level (raised as the word game raises them) earn points that the win banks in
// "ChampionshipRecord", the won level joins a room ("enterGroup" once) and no
// upload goes out while the server holds the banked total; at the end the award is fetched and its
// claim grants the crown points to the season, whose record goes to the cloud module.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/Callback.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "app/core/SingletonPool.h"
#include "app/time/TimeUtils.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "meta/competition/ChampionshipManager.h"
#include "meta/competition/ChampionshipRecord.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/PlayDump.h"
#include "support/Process.h"

namespace lexora::testing::championship_road_script_test {
namespace {

constexpr int kLevel = 40030;  // past the championship's unlock level 40015
constexpr int64_t T0 = LoopbackGameServer::kServerTime;
constexpr int64_t kDay = 86'400'000;
const std::string kBoard = "Root/Game/Board/CellRoot";
const std::string kHomePlay = "UIRoot/PageRoot/UIHomePage/Panel/Center/Play";

// Every place of the room is paid: 10 coins and 10 crown points.
nlohmann::json Row(int id, int64_t start, int64_t end) {
    std::string award = "10010_10", points = "10";
    for (int rank = 2; rank <= 50; ++rank) award += "|10010_10", points += "_10";
    return {{"chamId", id},          {"chamFly", 0},           {"startTime", start},         {"endTime", end},
            {"delayTime", kDay},     {"award", award},         {"winPointReward", points},
            {"scoreTaskType", "104"}, {"scoreTaskParams", ""}, {"scoreTaskDesc", "70601"}, {"itemTask", 1}};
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

std::string MakePlayer(const TempDir& dir) {
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 120\n");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
    EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(kLevel)}));
    QuietSignInReminder(data);
    return data;
}

TEST(ChampionshipRoadScriptTest, WonLevelsBankJoinAndTheClaimCrownsTheSeason) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    LoopbackGameServer server(dir.Str());
    // The championship starts 5 s after the server's time.
    server.Cloud().Service().Game().SetChampionships(nlohmann::json::array({Row(7, T0 + 5000, T0 + kDay)}));
    engine::EngineOptions options;
    options.dataDir = data;
    options.assetsDir = LEXORA_BUILD_ASSETS;
    {
        engine::Engine eng(options);
        std::vector<std::string> events;
        auto listen = [&events](EventKey key, const char* name) {
            EventDispatcher::AddEventListener(key, Callback<>::Make([&events, name] { events.push_back(name); }), true);
        };
        eng.LoadSceneNow(ComposeGame(eng));
        listen(EventKey::E_TourStateChanged, "state");
        listen(EventKey::E_TourCreate, "create");
        int propTask = 0;
        EventDispatcher::AddEventListener(EventKey::E_StartPropConsumeTask,
                                          Callback<ChampionshipConfig>::Make([&propTask](const ChampionshipConfig& c) { propTask = c.itemTask; }), true);
        std::ostringstream out, err;
        engine::ScriptDriver driver(eng, out, err);
        // The game's own driver commands print to the standard output: read with the driver's.
        auto run = [&](const std::string& script) {
            out.str("");
            std::istringstream in(script);
            std::streambuf* standard = std::cout.rdbuf(out.rdbuf());
            const int status = driver.Run(in);
            std::cout.rdbuf(standard);
            EXPECT_EQ(status, 0) << script << err.str();
            return out.str();
        };
        const std::string started = run("clock 2027-01-15T08:00:00Z\nframes 2\nsettle\nframes 200\nsettle\ncompetition state\n");
        nlohmann::json state = StateOf(started);
        ASSERT_TRUE(state.is_object()) << started.substr(0, 2000) << err.str().substr(0, 2000);
        EXPECT_EQ(state["championship"]["schedule"], 1);
        EXPECT_EQ(state["championship"]["loggedIn"], true);
        EXPECT_EQ(state["championship"]["chamId"], 7);
        EXPECT_GE(server.RequestsTo("/api/getChamConfigList").size(), 1u);
        // The server's clock moves on with the game's: the next reply brings the clock past the start.
        server.SetServerTime(T0 + 60'000);
        const std::string running = run("frames 400\nsettle\nframes 30\ncompetition state\n");
        state = StateOf(running);
        EXPECT_EQ(state["championship"]["state"], static_cast<int>(ChampionshipState::OnProgressing));
        EXPECT_NE(std::find(events.begin(), events.end(), "create"), events.end());
        EXPECT_GE(std::count(events.begin(), events.end(), "state"), 2);
        EXPECT_EQ(propTask, 1);

        // A new main level on the play page: each answer found earns a point, the win banks them.
        run("press " + kHomePlay + "\nwait 4\nsettle\n");
        const int answers = 5;
        for (int i = 0; i < answers; ++i) {
            FindWordParam word;
            word.wordType = WordType::Answer;
            EventDispatcher::TriggerEvent<EventKey::FindWord>(word);
        }
        EXPECT_EQ(StateOf(run("frames 2\ncompetition state\n"))["championship"]["unbanked"][0]["score"], answers);
        run("screenshot " + (dir.Path() / "championship-play.png").string() + "\n");
        FinishLevelParam win;
        EventDispatcher::TriggerEvent<EventKey::FinishLevel>(win);
        run("frames 2\nsettle\nscreenshot " + (dir.Path() / "championship-complete.png").string() + "\n");
        for (const char* picture : {"championship-play.png", "championship-complete.png"}) {
            std::error_code ec;
            std::filesystem::copy_file(dir.Path() / picture, std::string(LEXORA_BINARY_DIR) + "/" + picture,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        const std::string won = run("settle\nframes 30\nsettle\ncompetition state\n");
        state = StateOf(won);
        EXPECT_EQ(state["championship"]["banked"], answers);
        EXPECT_GT(state["championship"]["roomId"].get<int>(), 0);
        EXPECT_EQ(state["championship"]["serverScore"], answers);
        EXPECT_EQ(server.RequestsTo("/api/enterGroup").size(), 1u);
        EXPECT_EQ(server.RequestsTo("/api/uploadScore").size(), 0u) << "the join carried the banked total";
        EXPECT_EQ(nlohmann::json::parse(server.RequestsTo("/api/enterGroup").back().body)["score"], answers);

        // The end: the award, and its claim.
        server.SetServerTime(T0 + kDay + 1000);
        server.Cloud().Service().Game().SetChampionships(nlohmann::json::array({Row(7, T0 + 5000, T0 + kDay)}));
        const std::string ended = run("frames 2\nsettle\nframes 20\nsettle\nframes 20\nsettle\ncompetition state\n");
        // The clock follows the next reply; one more round trip brings it past the end.
        state = StateOf(ended);
        if (state["championship"]["state"] != static_cast<int>(ChampionshipState::OnEnding)) {
            TimeUtils::UpdateTimeStamp(T0 + kDay + 1000);
            state = StateOf(run("frames 20\nsettle\nframes 20\nsettle\ncompetition state\n"));
        }
        EXPECT_EQ(state["championship"]["state"], static_cast<int>(ChampionshipState::OnEnding));
        EXPECT_EQ(server.RequestsTo("/api/awardAndRank").size(), 1u);
        const int before = state["season"]["crownPoint"].get<int>();
        const std::string claimed = run("competition claim\nsettle\nframes 5\nsettle\ncompetition state\n");
        state = StateOf(claimed);
        EXPECT_NE(claimed.find("competition claim true"), std::string::npos) << claimed;
        EXPECT_EQ(state["season"]["crownPoint"].get<int>(), before + 10);
        EXPECT_EQ(state["championship"]["isReward"], 1);
        EXPECT_EQ(state["season"]["highestScore"], answers);
        bool uploaded = false;
        if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) {
            for (const UploadData& d : sync->uploadQueue()) uploaded = uploaded || d.key.rfind("TournamentSeasonData/Seasons/ID_", 0) == 0;
        }
        uploaded = uploaded || server.Cloud().Service().Cloud().Get("").dump().find("\"ID_3\"") != std::string::npos;
        EXPECT_TRUE(uploaded) << "the season's record goes to the cloud module";
        // A second claim finds nothing.
        EXPECT_NE(run("competition claim\nsettle\n").find("competition claim false"), std::string::npos);
        eng.Shutdown();
    }
    Registrations::ResetAll();
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    auto record = archive.SelectTbyId<ChampionshipRecord>(Value(7));
    ASSERT_TRUE(record);
    EXPECT_GT(record->FinishedLevelTotalScore, 0);
}

}  // namespace
}  // namespace lexora::testing::championship_road_script_test

// The leaderboards and the weekly contest played through the automation driver against the loopback game
// server: the start-up uploads the rank profile; the home page's leaderboard button opens "UIRankList" on
// the weekly board, which joins a room and shows its top three; the level board asked twice within the
// cool-down makes one request; a won level adds a point to the own row and uploads only the changed keys
// (with the name and the avatar); after the week's end the home red dot shows, the end is signalled once
// and place 2 claims its reward; the friends board asks for the social sign-in and loads after it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/Callback.h"
#include "app/core/EventDispatcher.h"
#include "app/time/TimeUtils.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "online/ServerConfigManager.h"
#include "online/FbManager.h"
#include "platform/NativeBridge.h"
#include "platform/SocialSdk.h"
#include "support/DriverSession.h"
#include "support/EngineOnlyFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

constexpr int kLevel = 40030;  // past the leaderboards' 40016 and the weekly contest's 40024
constexpr int64_t T0 = LoopbackGameServer::kServerTime;
constexpr int64_t kDay = 86'400'000;
const std::string kPages = "UIRoot/PageRoot";
const std::string kHome = kPages + "/UIHomePage/Panel";
const std::string kRankButton = kHome + "/Bottom/Root/RankListButton";
const std::string kPage = kPages + "/UIRankList/Panel";

template <class Run>
nlohmann::json RankState(Run& run) {
    const std::string out = run("ranklist state\n");
    nlohmann::json state;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("ranklist {", 0) == 0) state = nlohmann::json::parse(line.substr(9), nullptr, false);
    }
    return state;
}

// The pages under the page root, for failure messages.
std::string TopPages(const std::string& dump) {
    std::string out;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        const std::string path = j.value("path", "");
        if (std::count(path.begin(), path.end(), '/') == 2) out += path + (j.value("active", false) ? " (active)\n" : "\n");
    }
    return out;
}

TEST(RankListRoadScriptTest, TheHomeButtonOpensTheWeeklyRoomWhoseWeekCountsWonLevelsAndEndsWithTheClaim) {
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), kLevel);
    LoopbackGameServer server(dir.Str());
    server.SetConfig({{"rankMinVersion", "0.0.1"}, {"maxLevel", 45000}});
    const int64_t weekEnd = T0 + 2 * kDay;
    server.Boards().SetWeek(101, 7, weekEnd);
    server.Boards().AddWeeklyPlayer("p1", "Ann", 9);
    server.Boards().AddWeeklyPlayer("p2", "", 3);
    server.Boards().AddWeeklyPlayer("p3", "p3", 2);
    for (int i = 0; i < 4; ++i) server.Boards().SetProfile("q" + std::to_string(i), {{"0", "Q"}, {"4", std::to_string(40100 + i)}});
    {
        DriverSession run(data);
        const std::string self = platform::NativeBridge::GetUserId();
        server.Boards().AddWeeklyPlayer(self, "", 5);
        run("clock 2027-01-15T08:00:00Z\nframes 2\nsettle\nframes 100\nsettle\nframes 200\nsettle\n");
        ASSERT_TRUE(ClearPopups(run));
        // The start-up upload: the name, the avatar, the level and the master level; nothing joins yet.
        ASSERT_GE(server.RequestsTo("/api/uploadDataByType").size(), 1u);
        EXPECT_EQ(server.Boards().Profile(self).value("4", ""), std::to_string(kLevel));
        EXPECT_EQ(server.RequestsTo("/api/joinWeeklyGame").size(), 0u);

        std::string dump = run("dump " + kRankButton + "\n");
        ASSERT_TRUE(Active(dump, kRankButton)) << dump.substr(0, 1000);
        run("press " + kRankButton + "\nwait 1.5\nsettle\nframes 5\n");
        nlohmann::json state = RankState(run);
        // The room's reply may take longer on a loaded machine: look again until it has come.
        for (int i = 0; i < 40 && state.contains("page") && state["page"].value("loading", false); ++i) {
            run("settle\nframes 5\n");
            state = RankState(run);
        }
        ASSERT_TRUE(state.contains("page")) << state.dump() << TopPages(run("dump " + kPages + "\n")) << " min " << ServerConfigManager::rankMinVersion() << " app "
                                     << engine::Application::Version() << " configs " << server.RequestsTo("server-getcommonServerConfig").size() << " ok " << ServerConfigManager::GetConfigSuccess;
        EXPECT_EQ(state["page"]["board"], "Weekly");
        EXPECT_EQ(state["page"]["tabs"], "weekly");
        EXPECT_EQ(server.RequestsTo("/api/joinWeeklyGame").size(), 1u);
        EXPECT_EQ(state["weekly"]["id"], 101);
        EXPECT_EQ(state["weekly"]["finished"], false);
        ASSERT_EQ(state["page"]["top"].size(), 3u) << state.dump();
        EXPECT_EQ(state["page"]["top"][0]["score"], 9);
        EXPECT_EQ(state["page"]["top"][1]["score"], 5) << "the player is second";
        EXPECT_GT(state["page"]["top"][0]["rewards"].get<int>(), 0);
        EXPECT_EQ(state["page"]["list"].size(), 1u);
        EXPECT_FALSE(state["page"].contains("self")) << "while the week runs the own row is part of the room";
        EXPECT_FALSE(state["page"]["loading"].get<bool>());
        // Nobody's id is shown: the unnamed and the id-named players are "Player".
        dump = run("dump " + kPages + "/UIRankList\n");
        EXPECT_EQ(dump.find("\"p3\""), std::string::npos);
        EXPECT_EQ(dump.find(self), std::string::npos);
        run("screenshot " + (dir.Path() / "ranklist-weekly.png").string() + "\n");
        std::error_code ec;
        std::filesystem::copy_file(dir.Path() / "ranklist-weekly.png", std::string(LEXORA_BINARY_DIR) + "/ranklist-weekly.png",
                                   std::filesystem::copy_options::overwrite_existing, ec);

        // The level board twice within the cool-down: one request.
        run("press " + kPage + "/TabsWeekly/Level\nwait 1.5\nsettle\nframes 5\n");
        state = RankState(run);
        EXPECT_EQ(state["page"]["board"], "Level_Global");
        EXPECT_EQ(state["page"]["list"].size(), 5u);
        EXPECT_EQ(state["page"]["self"]["rank"], 5) << state.dump();
        run("screenshot " + std::string(LEXORA_BINARY_DIR) + "/ranklist-level.png\n");
        run("press " + kPage + "/TabsWeekly/Weekly\nwait 1.5\nsettle\npress " + kPage + "/TabsWeekly/Level\nwait 1.5\nsettle\n");
        EXPECT_EQ(server.RequestsTo("/api/getLevelAndMasterLevel").size(), 1u);
        run("press " + kPage + "/TabsWeekly/Weekly\nwait 1.5\nsettle\npress " + kPage + "/Close\nwait 1\n");

        // A won main level: one point for the own row, the progress, and only the changed keys uploaded.
        const size_t uploads = server.RequestsTo("/api/uploadDataByType").size();
        const size_t updates = server.RequestsTo("/api/updateWeeklyGameV2").size();
        run("press " + kHome + "/Center/Play\nwait 4\nsettle\n");
        ASSERT_TRUE(ClearPopups(run));
        WinWordLevel(run);
        run("wait 2\nsettle\nframes 10\nsettle\n");
        state = RankState(run);
        EXPECT_EQ(state["weekly"]["self"]["value"], 6) << state.dump();
        ASSERT_GE(server.RequestsTo("/api/uploadDataByType").size(), uploads + 1);
        const nlohmann::json upload = nlohmann::json::parse(server.RequestsTo("/api/uploadDataByType")[uploads].body);
        std::vector<std::string> keys;
        for (const auto& [key, value] : upload["typeValue"].items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"0", "1", "4"}));
        EXPECT_EQ(server.RequestsTo("/api/updateWeeklyGameV2").size(), updates + 1);

        // The week's end: the 5 s check signals it once, the home red dot shows.
        run("open UIHomePage\nwait 2\nsettle\n");
        ASSERT_TRUE(ClearPopups(run));
        int refreshes = 0;
        EventDispatcher::AddEventListener(EventKey::E_RefreshRankList, Callback<>::Make([&refreshes] { ++refreshes; }));
        server.SetServerTime(weekEnd + 1000);
        TimeUtils::UpdateTimeStamp(weekEnd + 1000);
        run("wait 11\nsettle\n");
        EXPECT_EQ(refreshes, 1);
        EXPECT_TRUE(RankState(run)["weekly"]["newWeek"].get<bool>());
        dump = run("dump " + kRankButton + "\n");
        EXPECT_TRUE(Active(dump, kRankButton + "/RedPoint"));

        // Place 2 claims its reward once.
        run("press " + kRankButton + "\nwait 1.5\nsettle\nframes 5\n");
        state = RankState(run);
        ASSERT_TRUE(state["page"].contains("reward")) << state.dump();
        EXPECT_EQ(state["page"]["reward"]["action"], "claim");
        run("press " + kPage + "/Reward\nwait 1\nsettle\nframes 5\n");
        EXPECT_EQ(server.RequestsTo("/api/getWeeklyGameReward").size(), 1u);
        state = RankState(run);
        EXPECT_EQ(state["weekly"]["rewardStatus"], 1);
        EXPECT_TRUE(state["weekly"]["needJoin"].get<bool>());
        dump = run("dump " + kPages + "\n");
        ASSERT_TRUE(Active(dump, kPages + "/GameReward")) << TopPages(dump);
        run("press " + kPages + "/GameReward/Panel/ClaimButton\nwait 2.5\n");
        ASSERT_TRUE(ClearPopups(run, {"UIHomePage", "UIRankList"}));

        // The friends board without the social sign-in: the sign-in view; after it, the board loads.
        run("ranklist show Friends_Level\nframes 3\n");
        state = RankState(run);
        EXPECT_TRUE(state["page"]["login"].get<bool>()) << state.dump();
        platform::SocialSdk::Script social;
        social.login = platform::SocialSdk::Script::Login::Succeed;
        social.token = {"tok-1", "fb-self", engine::DateTime(2027, 3, 1).Ticks(), engine::DateTime(2026, 12, 1).Ticks()};
        social.graph[std::string("GET ") + FbManager::FriendsQuery] = {"", R"({"data":[{"id":"fb-q1"}]})", {}};
        platform::SocialSdk::Configured() = social;
        server.Boards().SetProfile("q1", {{"2", "fb-q1"}});
        // The friends a sign-in stored before, and the own social id the server knows from then: the own
        // row is on the friends board whether the sign-in's upload or the board's request comes first.
        UPlayerPrefs::SetString("FbFriendsId", R"(["fb-q1"])");
        server.Boards().SetProfile(self, {{"2", "fb-self"}});
        run("press " + kPage + "/NotLogin/Login\nwait 2\nsettle\nframes 5\nsettle\n");
        state = RankState(run);
        ASSERT_EQ(server.RequestsTo("/api/getFriendData").size(), 1u);
        EXPECT_EQ(nlohmann::json::parse(server.RequestsTo("/api/getFriendData").back().body)["fbId"],
                  nlohmann::json::array({"fb-q1", "fb-self"}));
        ASSERT_TRUE(state["boards"].contains("Friends_Level")) << state.dump();
        ASSERT_EQ(state["boards"]["Friends_Level"]["rows"].size(), 2u) << state.dump();
        EXPECT_EQ(state["boards"]["Friends_Level"]["rows"][0]["uuid"], "q1");
        EXPECT_EQ(state["boards"]["Friends_Level"]["rows"][1]["uuid"], self);
        EXPECT_EQ(state["page"]["list"].size(), 2u) << state.dump();
    }
}

}  // namespace
}  // namespace lexora::testing

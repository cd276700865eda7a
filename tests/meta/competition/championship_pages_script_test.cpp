// The championship's pages played through the automation driver against the game server on loopback:
// the player joins a room of 50 by winning a level; the home entry shows the countdown and the rank, and
// a tap on it opens the ranking, sorted by score with badges on the top places and the own row pinned
// at the bottom once it scrolls out of view. A ranking reply that is not JSON shows the network error and
// frees the input. At the end the ranking opens the reward page; a claim whose reply is lost leaves it
// open, the next try reads 1005 and claims; the claim's crown points raise the crown two levels, which
// the crown track steps up one by one, and the crown flight is flagged for the home page. A badge
// championship's reward also waits in the medal list's queue, and pays once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "analytics/BQAnalyReport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/core/FeatureGates.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "app/core/SingletonPool.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "app/resources/ResourcesManager.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "meta/competition/ChampionshipManager.h"
#include "meta/competition/ChampionshipPages.h"
#include "PagesScript.h"
#include "support/EngineFixture.h"
#include "support/WonLevel.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"
#include "ui/framework/pages/OpenPage.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing {
namespace {

constexpr int kLevel = 40030;
constexpr int64_t T0 = LoopbackGameServer::kServerTime;
constexpr int64_t kDay = 86'400'000;
const std::string kHomePlay = "UIRoot/PageRoot/UIHomePage/Panel/Center/Play";
const std::string kEntryButton = "UIRoot/PageRoot/UIHomePage/Panel/Left/Championship/Button";

// Every place pays 10 coins and 60 crown points (level 0 to level 2 of the crown table).
// chamFly 1 is a badge championship, 0 a weekend one.
nlohmann::json Row(int id, int64_t start, int64_t end, int chamFly = 0, const std::string& place = "10010_10") {
    std::string award = place, points = "60";
    for (int rank = 2; rank <= 50; ++rank) award += "|" + place, points += "_60";
    return {{"chamId", id},          {"chamFly", chamFly},     {"startTime", start},         {"endTime", end},
            {"delayTime", kDay},     {"award", award},         {"winPointReward", points},
            {"scoreTaskType", "104"}, {"scoreTaskParams", ""}, {"scoreTaskDesc", "70601"}, {"itemTask", 0}};
}

// A first start's data folder with the player at kLevel and the pop-ups of the week played kept quiet.
std::string PreparedData(const TempDir& dir) {
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 120\n");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(kLevel)}));
    }
    QuietSignInReminder(data);
    // The mini pass and the wheel of the week the script plays stay quiet too.
    QuietMiniPassPopUps(data, "2027-01-15T08:00:00");
    QuietWheelPopUps(data, "2027-01-15");
    return data;
}

// A won new main level with five answers (joining the room when a championship runs).
void WinALevel(const std::function<std::string(const std::string&)>& run) {
    run("press " + kHomePlay + "\nwait 4\nsettle\n");
    RaiseWonLevel(5);
    run("frames 2\nsettle\nframes 30\nsettle\n");
}

TEST(ChampionshipPagesScriptTest, EntryRankingPinnedRowRewardAndCrownGain) {
    TempDir dir;
    const std::string data = PreparedData(dir);
    LoopbackGameServer server(dir.Str());
    server.Cloud().Service().Game().SetChampionships(nlohmann::json::array({Row(7, T0 - 60'000, T0 + kDay)}));
    engine::EngineOptions options;
    options.dataDir = data;
    options.assetsDir = LEXORA_BUILD_ASSETS;
    {
        engine::Engine eng(options);
        eng.LoadSceneNow(ComposeGame(eng));
        PagesScript script(eng);
        auto run = [&script](const std::string& text) { return script.Run(text); };
        auto pages = [&script](const std::string& before = "") { return script.Pages(before); };
        run("clock 2027-01-15T08:00:00Z\nframes 2\nsettle\nframes 200\nsettle\n");
        ASSERT_TRUE(ChampionshipManager::Instance()->IsOnProgressing());

        // A won new main level joins a room of 50.
        WinALevel(run);
        ASSERT_GT(ChampionshipManager::Instance()->ChampRoomId(), 0);
        const int rank = ChampionshipManager::Instance()->RankNo();
        ASSERT_GT(rank, 6) << "5 points rank low among the robots";

        // Home: the entry's countdown and rank; its tap opens the ranking.
        PageManager::Instance()->OpenUI("UIHomePage");
        nlohmann::json state = pages("wait 2\nsettle\n");
        ASSERT_TRUE(state["entry"].is_object()) << state.dump();
        EXPECT_EQ(state["entry"]["shown"], true);
        EXPECT_NE(state["entry"]["countDown"], "");
        EXPECT_EQ(state["entry"]["rank"], std::to_string(rank)) << state.dump();
        state = pages("press " + kEntryButton + "\nframes 2\nsettle\nwait 1\n");
        ASSERT_TRUE(state["rank"].is_object()) << state.dump();
        const nlohmann::json& rows = state["rank"]["rows"];
        ASSERT_EQ(rows.size(), 50u);
        int selfRows = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]["rank"], static_cast<int>(i) + 1);
            if (i > 0) {
                EXPECT_GE(std::stoi(rows[i - 1]["score"].get<std::string>()), std::stoi(rows[i]["score"].get<std::string>()));
            }
            EXPECT_EQ(rows[i]["badge"], i < 3 ? static_cast<int>(i) : -1) << "place " << i + 1;
            EXPECT_NE(rows[i]["name"], "");
            EXPECT_GT(rows[i]["rewards"].get<int>(), 0);
            if (rows[i]["self"].get<bool>()) {
                EXPECT_EQ(rows[i]["name"], "YOU") << "the player has no name of their own yet";
            }
            selfRows += rows[i]["self"].get<bool>() ? 1 : 0;
        }
        EXPECT_EQ(selfRows, 1);
        EXPECT_EQ(state["rank"]["selfRank"], rank);
        EXPECT_EQ(state["rank"]["waiting"], false);
        EXPECT_EQ(state["rank"]["pinned"], "none") << "the page opened scrolled to the own row";
        EXPECT_LT(state["rank"]["scroll"].get<float>(), 0.5f);
        // The other rows' name effects are asked of the server (in batches of 20, one a frame).
        run("frames 10\nsettle\nframes 2\nsettle\n");
        EXPECT_GE(server.RequestsTo("getEffect").size(), 3u) << "49 other players";

        // Scrolled to the top, the own row is pinned at the bottom.
        auto* list = engine::ScriptDriver::FindPath("UIRoot/PageRoot/UIChampionshipRank/Panel/List");
        ASSERT_NE(list, nullptr);
        list->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(1);
        state = pages("frames 2\n");
        EXPECT_EQ(state["rank"]["pinned"], "bottom");
        const std::filesystem::path shot = dir.Path() / "championship-rank.png";
        run("screenshot " + shot.string() + "\n");
        std::error_code ec;
        std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/championship-rank.png", std::filesystem::copy_options::overwrite_existing, ec);

        // A ranking that is not JSON: the network error, and the wait is over.
        ClosePageNamed("UIChampionshipRank");
        server.Script("getRankList", LoopbackGameServer::Fault::NotJson);
        state = pages("frames 30\nsettle\npress " + kEntryButton + "\nframes 2\nsettle\nframes 2\n");
        ASSERT_TRUE(state["rank"].is_object()) << state.dump();
        EXPECT_EQ(state["rank"]["waiting"], false);
        EXPECT_EQ(state["rank"]["networkError"], true);
        EXPECT_EQ(state["rank"]["rows"].size(), 0u);
        EXPECT_EQ(state["rank"]["pinned"], "none");
        ClosePageNamed("UIChampionshipRank");
        run("frames 30\n");

        // The end: the award, and the ranking opens the reward page.
        server.SetServerTime(T0 + kDay + 1000);
        TimeUtils::UpdateTimeStamp(T0 + kDay + 1000);
        run("frames 20\nsettle\nframes 20\nsettle\nframes 20\nsettle\n");
        ASSERT_TRUE(ChampionshipManager::Instance()->HaveUnClaimedReward());
        state = pages("press " + kEntryButton + "\nframes 2\nsettle\nwait 1\n");
        ASSERT_TRUE(state["reward"].is_object()) << state.dump();
        EXPECT_EQ(state["reward"]["rank"], "#" + std::to_string(rank));
        EXPECT_EQ(state["reward"]["items"], 2) << "the coins and the crown points";

        // The claim's reply is lost: the button is off while it runs, the page stays and the reward waits.
        server.Script("award", LoopbackGameServer::Fault::Close);
        state = pages("competition rewardclaim\n");
        EXPECT_EQ(state["reward"]["claiming"], true);
        EXPECT_EQ(state["reward"]["claimInteractable"], false);
        state = pages("settle\nframes 2\n");
        ASSERT_TRUE(state["reward"].is_object());
        EXPECT_EQ(state["reward"]["claiming"], false);
        EXPECT_EQ(state["reward"]["claimInteractable"], true);
        EXPECT_TRUE(ChampionshipManager::Instance()->HaveUnClaimedReward());
        // The server had kept the first claim: the next one reads 1005, grants and clears the reward.
        server.Script("award", LoopbackGameServer::Fault::Code, 1005);
        state = pages("competition rewardclaim\nsettle\nframes 30\n");
        EXPECT_EQ(OpenPageNamed("UITourReward"), nullptr) << state.dump();
        EXPECT_FALSE(ChampionshipManager::Instance()->HaveUnClaimedReward());
        EXPECT_NE(OpenPageNamed("GameReward"), nullptr) << "the claim's rewards show on the reward page";
        // The claim page's show rows: opened (1), each claim pressed (2), and the claim that went through (4).
        std::vector<int> actions;
        for (const auto& row : BQAnalyReport::Rows()) {
            if (row.table == "Pageshow" && row.fields.count("pageName") && row.fields.at("pageName").find("TournamentReward") != std::string::npos) {
                actions.push_back(std::stoi(row.fields.at("Pageaction")));
            }
        }
        EXPECT_NE(std::find(actions.begin(), actions.end(), 1), actions.end()) << ::testing::PrintToString(actions);
        EXPECT_EQ(std::count(actions.begin(), actions.end(), 2), 2) << "two claims pressed";
        EXPECT_EQ(std::count(actions.begin(), actions.end(), 4), 1) << "one went through";
        ClosePageNamed("GameReward");
        // The crown track steps up two levels, one per filled slider, and flags the crown flight.
        state = pages("frames 2\nwait 4\n");
        ASSERT_TRUE(state["rankCrown"].is_object()) << state.dump();
        EXPECT_EQ(state["rankCrown"]["stepsUp"], 2);
        EXPECT_EQ(state["rankCrown"]["level"], 2);
        EXPECT_EQ(state["rankCrown"]["track"], 2);
        EXPECT_EQ(state["rankCrown"]["upgrading"], false);
        EXPECT_EQ(state["crownFlight"], true);
        eng.Shutdown();
    }
    Registrations::ResetAll();
}

// A badge championship's reward waits in the medal list's queue: "UIMedalReward" comes once the list is
// left, and two presses of its claim pay once.
TEST(ChampionshipPagesScriptTest, ABadgeChampionshipsRewardWaitsForTheMedalListAndClaimsOnce) {
    TempDir dir;
    const std::string data = PreparedData(dir);
    LoopbackGameServer server(dir.Str());
    server.Cloud().Service().Game().SetChampionships(nlohmann::json::array({Row(8, T0 - 60'000, T0 + kDay, 1)}));
    engine::EngineOptions options;
    options.dataDir = data;
    options.assetsDir = LEXORA_BUILD_ASSETS;
    {
        engine::Engine eng(options);
        eng.LoadSceneNow(ComposeGame(eng));
        PagesScript script(eng);
        auto run = [&script](const std::string& text) { return script.Run(text); };
        auto pages = [&script](const std::string& before = "") { return script.Pages(before); };
        run("clock 2027-01-15T08:00:00Z\nframes 2\nsettle\nframes 200\nsettle\n");
        ASSERT_TRUE(ChampionshipManager::Instance()->IsOnProgressing());
        EXPECT_FALSE(ChampionshipManager::Instance()->IsShowChampion()) << "the week's medal mission is not done";
        // The week's medal mission counts as done (the achievements' own tests cover that answer).
        FeatureGates::Register(FeatureGate::AchievementLimitTimeTaskComplete, [] { return true; });
        EXPECT_TRUE(ChampionshipManager::Instance()->IsShowChampion());
        WinALevel(run);
        ASSERT_GT(ChampionshipManager::Instance()->ChampRoomId(), 0);

        server.SetServerTime(T0 + kDay + 1000);
        TimeUtils::UpdateTimeStamp(T0 + kDay + 1000);
        run("frames 20\nsettle\nframes 20\nsettle\nframes 20\nsettle\n");
        ASSERT_TRUE(ChampionshipManager::Instance()->HaveUnClaimedReward());
        // Home opens the ranking and its reward page by itself; they are put away, and the medal list is
        // opened: the reward waits in its queue and comes once the list is left.
        PageManager::Instance()->OpenUI("UIHomePage");
        run("wait 2\nsettle\n");
        ClosePageNamed("UITourReward");
        ClosePageNamed("UIChampionshipRank");
        run("wait 1\nsettle\n");
        PageManager::Instance()->OpenUI("UIMedalNewList");
        run("frames 2\nsettle\nwait 2\nsettle\n");
        ClosePageNamed("UIMedalNewList");
        nlohmann::json state = pages("frames 2\nsettle\nwait 2\nsettle\n");
        ASSERT_TRUE(state["medalReward"].is_object()) << state.dump();
        EXPECT_EQ(state["medalReward"]["rank"], "#" + std::to_string(ChampionshipManager::Instance()->RankNo()));
        EXPECT_EQ(state["medalReward"]["coins"], "10");
        EXPECT_EQ(state["medalReward"]["coinRow"], true);

        const int coins = DataManager::Player->GetBalance();
        const size_t claims = server.RequestsTo("award").size();
        const std::string claim = "press UIRoot/PageRoot/UIMedalReward/Panel/ClaimBtn\n";
        state = pages(claim + claim + "settle\nframes 30\nsettle\n");
        EXPECT_EQ(server.RequestsTo("award").size(), claims + 1) << "the second press came while the first ran";
        EXPECT_EQ(OpenPageNamed("UIMedalReward"), nullptr) << state.dump();
        EXPECT_FALSE(ChampionshipManager::Instance()->HaveUnClaimedReward());
        ClosePageNamed("GameReward");
        run("frames 30\nsettle\n");
        EXPECT_EQ(DataManager::Player->GetBalance(), coins + 10) << "paid once";

        // The medal list opened and left again has nothing more to claim.
        PageManager::Instance()->OpenUI("UIMedalNewList");
        run("frames 2\nsettle\nwait 2\nsettle\n");
        ClosePageNamed("UIMedalNewList");
        run("frames 2\nsettle\nwait 2\nsettle\n");
        EXPECT_EQ(OpenPageNamed("UIMedalReward"), nullptr);
        eng.Shutdown();
    }
    Registrations::ResetAll();
}


// Every place pays a card pack and crown points. With no card event running the pack comes to nothing:
// the ranking page's claim banner lists the crown points alone, and the claim opens no reward page, which
// would have nothing to show.
TEST(ChampionshipPagesScriptTest, AClaimOfACardPackAloneOpensNoRewardPageWhileNoCardEventRuns) {
    TempDir dir;
    const std::string data = PreparedData(dir);
    LoopbackGameServer server(dir.Str());
    server.Cloud().Service().Game().SetChampionships(nlohmann::json::array({Row(9, T0 - 60'000, T0 + kDay, 0, "19032_1")}));
    engine::EngineOptions options;
    options.dataDir = data;
    options.assetsDir = LEXORA_BUILD_ASSETS;
    {
        engine::Engine eng(options);
        eng.LoadSceneNow(ComposeGame(eng));
        PagesScript script(eng);
        auto run = [&script](const std::string& text) { return script.Run(text); };
        run("clock 2027-01-15T08:00:00Z\nframes 2\nsettle\nframes 200\nsettle\n");
        ASSERT_TRUE(ChampionshipManager::Instance()->IsOnProgressing());
        WinALevel(run);
        ASSERT_GT(ChampionshipManager::Instance()->ChampRoomId(), 0);
        server.SetServerTime(T0 + kDay + 1000);
        TimeUtils::UpdateTimeStamp(T0 + kDay + 1000);
        run("frames 20\nsettle\nframes 20\nsettle\nframes 20\nsettle\n");
        ASSERT_TRUE(ChampionshipManager::Instance()->HaveUnClaimedReward());
        // The badge championship's row: place 5 of a ranking with three badges shows none; its crown
        // points as a number, its items behind the gift.
        {
            engine::GameObject* go = ResourcesManager::Instance()->Instantiate("UI/Medal/UIMedalRankItem", PageManager::Instance()->pageRoot.Get());
            ASSERT_NE(go, nullptr);
            auto* item = go->GetComponent<UIMedalRankItem>();
            ASSERT_NE(item, nullptr);
            ChampRankEntry row;
            row.uuid = std::string("another");
            row.name = std::string("Ann");
            row.rankNo = 5;
            row.score = 40;
            item->Refresh(row);
            EXPECT_FALSE(item->isSelf);
            EXPECT_EQ(item->ShownBadge(), -1);
            EXPECT_EQ(item->ShownName(), "Ann");
            EXPECT_FALSE(go->FindChild("Crown")->ActiveSelf()) << "crown level 0";
            EXPECT_EQ(go->FindChild("VictoryPoint/Text")->GetComponent<engine::Text>()->text(), "60");
            EXPECT_EQ(item->Rewards(), (std::map<int, int>{{19032, 1}}));
            EXPECT_EQ(item->ShownTips(), 0);
            item->OnGiftClicked();
            EXPECT_EQ(item->ShownTips(), 1);
            row.rankNo = 2;
            item->Refresh(row);
            EXPECT_EQ(item->ShownBadge(), 1);
            EXPECT_EQ(item->ShownTips(), 0) << "a refresh puts the tips away";
            engine::Destroy(go);
        }
        ClosePageNamed("UITourReward");
        if (!OpenPageNamed("UIChampionshipRank")) PageManager::Instance()->OpenUI("UIChampionshipRank");
        run("frames 2\nsettle\nwait 1\n");
        ClosePageNamed("UITourReward");
        nlohmann::json state = script.Pages("frames 2\ncompetition rewardbanner\nframes 2\n");
        ASSERT_TRUE(state["rank"].is_object()) << state.dump();
        const nlohmann::json& banner = state["rank"]["rewardBanner"];
        EXPECT_EQ(banner["shown"], true) << state.dump();
        EXPECT_EQ(banner["rank"], "#" + std::to_string(ChampionshipManager::Instance()->RankNo()));
        EXPECT_EQ(banner["items"], nlohmann::json::array({"x60"})) << "the crown points, no pack";
        state = script.Pages("competition bannerclaim\nsettle\nframes 30\n");
        EXPECT_FALSE(ChampionshipManager::Instance()->HaveUnClaimedReward());
        EXPECT_EQ(state["rank"]["rewardBanner"]["shown"], false) << "the claim put the banner away";
        EXPECT_EQ(OpenPageNamed("GameReward"), nullptr) << "the pack came to nothing: no reward page to show";
        ClosePageNamed("GameReward");
        eng.Shutdown();
    }
    Registrations::ResetAll();
}

}  // namespace
}  // namespace lexora::testing

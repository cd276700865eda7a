// The championship and the crown seasons over the packaged databases against the game server on
// loopback: the player past the unlock levels, the server's schedule holding one running championship,
// the season manager started, and a login that gives the championship its session token.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/AnalyticsApi.h"
#include "app/time/TimeUtils.h"
#include "engine/GameObject.h"
#include "engine/assets/Template.h"
#include "data/archive/UPlayerPrefs.h"
#include "support/PackagedDataFixture.h"
#include "meta/competition/ChampionshipManager.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/competition/CompetitionRegistration.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "online/AccountApi.h"
#include "framework/net/NetworkMsgHelper.h"
#include "online/ServerConfigManager.h"
#include "framework/net/ServerMessages.h"
#include "app/helpers/ConfigData.h"
#include "platform/InstallationSecret.h"
#include "support/LoopbackGameServer.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora::testing {

// The session token of the last login, as the online services keep it.
class TokenAccount : public AccountApi::Absent {
public:
    std::string token;
    std::vector<std::pair<std::string, std::string>> userBase;
    std::string SessionToken() override { return token; }
    // The server's championship configuration as the online services read it (the test fetches it).
    const std::vector<ChampionshipConfig>* ServerChampionships() override {
        const auto& reply = ServerConfigManager::ServerChampionshipConfig;
        return reply ? &reply->championshipList : nullptr;
    }
    int MainLevelMax() override { return ServerConfigManager::mainLevelMax(); }
    void UploadUserBase(const std::string& key, const std::string& value) override { userBase.emplace_back(key, value); }
};

class CompetitionRows : public AnalyticsApi::Absent {
public:
    std::vector<std::string> tournamentEnd, seasonCrown;
    void PutTournamentEnd(int chamId, int roomId, int rank, int score, const std::string& type) override {
        tournamentEnd.push_back(std::to_string(chamId) + " " + std::to_string(roomId) + " " + std::to_string(rank) + " " +
                                std::to_string(score) + " " + type);
    }
    void PutSeasonCrown(int seasonId, int, int winPoint, int, int crown, int, int) override {
        seasonCrown.push_back(std::to_string(seasonId) + " " + std::to_string(winPoint) + " " + std::to_string(crown));
    }
};

class CompetitionTest : public PackagedDataTest {
protected:
    static constexpr int64_t T0 = LoopbackGameServer::kServerTime;  // 2027-01-15 08:00:00 UTC, in season 3
    static constexpr int64_t kDay = 86'400'000;
    static constexpr int kChamId = 7;

    CompetitionTest() : server(dir_.Str()) {
        account = std::make_shared<TokenAccount>();
        AccountApi::Install(account);
        rows = std::make_shared<CompetitionRows>();
        AnalyticsApi::Install(rows);
        RegisterCompetition();
        Player().CurrentLevel = 40040;  // past the championship's and the seasons' unlock levels
        Player().PlayLevel = 40020;
        SetTime(T0);
        server.Cloud().Service().Game().SetChampionships(nlohmann::json::array({Row(kChamId, T0 - kDay, T0 + kDay)}));
    }

    static nlohmann::json Row(int id, int64_t start, int64_t end, int chamFly = 0) {
        return {{"chamId", id},
                {"chamFly", chamFly},
                {"startTime", start},
                {"endTime", end},
                {"delayTime", kDay},
                {"award", "10010_100,10002_2|10010_50*10010_200|10010_100"},
                {"winPointReward", "50_40_30"},
                {"scoreTaskType", "104"},
                {"scoreTaskParams", ""},
                {"scoreTaskDesc", "70601"},
                {"itemTask", 1}};
    }
    static ChampionshipConfig Config(int id, int64_t start, int64_t end) {
        return FromJson<ChampionshipConfig>(Row(id, start, end).dump()).value();
    }

    // The server's and the game's clocks at the same instant.
    void SetTime(int64_t ms) {
        server.SetServerTime(ms);
        TimeUtils::UpdateTimeStamp(ms);
    }
    // Runs frames until the predicate holds, letting real replies arrive between them.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            SettleNetwork(Eng());
            Frames(1);
        }
        return done();
    }
    void Settle() {
        SettleNetwork(Eng());
        Frames(1);
        SettleNetwork(Eng());
    }

    // The start-up of both managers: the seasons, then the schedule from the server and the championship.
    void StartUp() {
        InitTournamentSeasons();
        ServerConfigManager::GetServerChampionshipConfig();
        ASSERT_TRUE(RunUntil([] { return ServerConfigManager::GetChampionshipConfigDone; }));
        InitChampionship();
    }
    // A login as the online services send it; its reply's championship part goes to the manager.
    void Login() {
        CSLogin request;
        request.installSecret = platform::InstallationSecret::Get();
        bool done = false;
        NetworkMsgHelper::SendMsg(
            ConfigData::NewFunctionURL("login"), request,
            [this, &done](const std::string& body) {
                SCLoginMsg reply = FromJson<SCLoginMsg>(body).value_or(SCLoginMsg());
                account->token = reply.sessionToken.value_or("");
                Manager().OnLogin(reply.champUserInfo, reply.unClaimedReward);
                done = true;
            },
            [&done](const std::string&) { done = true; }, 5);
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    // One won level of the play level with the points earned in it.
    void WinLevel(int points) {
        for (int i = 0; i < points; ++i) Champ()->OnScore(1);
        Manager().OnLevelSuccess(FinishLevelParam());
    }
    void Tick() { Manager().Tick(TimeUtils::SevertimeStamp() * 1000); }

    static ChampionshipManager& Manager() { return *ChampionshipManager::Instance(); }
    static Champship* Champ() { return Manager().GetActiveChampship(); }
    static TournamentSeasonManager& Seasons() { return *TournamentSeasonManager::Instance(); }
    size_t Count(const std::string& endpoint) const { return server.RequestsTo("/api/" + endpoint).size(); }

    // One part of a packaged page template made on its own: the nodes on the path (names from the
    // template's root, without it) are kept with the part's subtree, every other node and the root's
    // components are left out, so the part's references by path still resolve. The part's object (the
    // whole template with an empty path).
    static engine::GameObject* InstantiatePart(const std::string& file, const std::vector<std::string>& path) {
        RegisterWidgetComponents();
        std::ifstream in(std::string(LEXORA_BUILD_ASSETS) + "/Bundles/" + file);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::ordered_json root = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (!root.is_object()) return nullptr;
        if (!path.empty()) root["components"] = nlohmann::ordered_json::array();
        nlohmann::ordered_json* node = &root;
        for (const std::string& name : path) {
            nlohmann::ordered_json kept = nlohmann::ordered_json::array();
            for (auto& child : (*node)["children"]) {
                if (child.value("name", "") == name) kept.push_back(child);
            }
            if (kept.empty()) return nullptr;
            (*node)["children"] = kept;
            node = &(*node)["children"][0];
            if (&name != &path.back()) (*node)["components"] = nlohmann::ordered_json::array();
        }
        std::string error;
        std::shared_ptr<engine::Template> part = engine::Template::FromJson(root, file, &error);
        engine::GameObject* made = part ? part->Instantiate() : nullptr;
        for (const std::string& name : path) made = made ? made->FindChild(name) : nullptr;
        return made;
    }

    LoopbackGameServer server;
    std::shared_ptr<TokenAccount> account;
    std::shared_ptr<CompetitionRows> rows;
};

}  // namespace lexora::testing

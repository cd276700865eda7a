// The leaderboards and the weekly contest over the packaged databases against the game server on
// loopback: the player past both unlock levels, the routines run to their end between real replies.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CompetitionFixture.h"
#include "engine/Routine.h"
#include "meta/competition/RankListManager.h"
#include "meta/competition/WeeklyRankManager.h"
#include "platform/NativeBridge.h"

namespace lexora::testing {

class BoardRows : public CompetitionRows {
public:
    std::vector<std::string> tournamentEnter;
    void PutTournamentEnter(int id, int roomId, int ok, int isReward, const std::string& type) override {
        tournamentEnter.push_back(std::to_string(id) + " " + std::to_string(roomId) + " " + std::to_string(ok) + " " +
                                  std::to_string(isReward) + " " + type);
    }
};

class LeaderboardTest : public CompetitionTest {
protected:
    LeaderboardTest() {
        boardRows = std::make_shared<BoardRows>();
        AnalyticsApi::Install(boardRows);
        self = platform::NativeBridge::GetUserId();
    }

    // Runs the routine on the leaderboards' object until it ends.
    bool Await(engine::Routine routine) {
        engine::RoutineHandle handle = Boards().StartRoutine(std::move(routine));
        return RunUntil([&] { return !handle.IsRunning(); });
    }
    // Lets requests started by the managers arrive and their replies be handled.
    void Drain() {
        for (int i = 0; i < 5; ++i) Settle();
    }
    nlohmann::json LastBody(const std::string& endpoint) const {
        auto requests = server.RequestsTo("/api/" + endpoint);
        return requests.empty() ? nlohmann::json() : nlohmann::json::parse(requests.back().body, nullptr, false);
    }

    static RankListManager& Boards() { return *RankListManager::Instance(); }
    static WeeklyRankManager& Weekly() { return *WeeklyRankManager::Instance(); }

    std::shared_ptr<BoardRows> boardRows;
    std::string self;
};

}  // namespace lexora::testing

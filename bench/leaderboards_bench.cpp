// The leaderboards' work on the main thread: a personal board reply of 1,000 rows (about 200 KB) parsed,
// converted, sorted and renumbered with the own row found (goal: under 5 ms); and 1,000 won levels' weekly
// points on a stored room of 50 rows, the player starting in its middle (goal: under 50 ms for the 1,000;
// the progress is up to date, so nothing is sent). Each repetition stores the room anew, so its first won
// level reads it; the points fail when they did not reach the player's row, its place on the board and
// the stored room.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "ArchiveFixture.h"
#include "Smoke.h"
#include "app/time/TimeUtils.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "meta/competition/RankListData.h"
#include "meta/competition/RankListManager.h"
#include "meta/competition/WeeklyRankManager.h"
#include "framework/net/ServerMessages.h"
#include "platform/NativeBridge.h"

namespace lexora::bench {
namespace {

constexpr int64_t kNow = 1'800'000'000'000;  // 2027-01-15 08:00:00 UTC

std::string PersonalReply(int rows) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) {
        list.push_back({{"uuid", "0f1e2d3c4b5a" + std::to_string(100000 + i * 7919 % 100000)},
                        {"name", "Player number " + std::to_string(i)},
                        {"picUrl", "https://graph.example.com/picture/" + std::to_string(i)},
                        {"defaultIcon", 101601 + i % 13},
                        {"guildName", ""},
                        {"region", i % 3 == 0 ? "DE" : "FR"},
                        {"frameId", 500001 + i % 6},
                        {"rank", i},
                        {"maxValue", 40000 + (i * 37) % 900},
                        {"masterLevel", i % 5}});
    }
    return nlohmann::json({{"resultCode", 0}, {"serverTime", kNow}, {"rank", 1200}, {"maxValue", 40100}, {"masterLevel", 0}, {"list", list}})
        .dump();
}

void BM_PersonalReplyParseAndSort(benchmark::State& state) {
    const std::string reply = PersonalReply(1000);
    OwnRowSource self;
    self.userId = "own-device";
    self.name = "Me";
    size_t rows = 0;
    for (auto _ : state) {
        const std::optional<SCGetPersonalRankList> parsed = FromJson<SCGetPersonalRankList>(reply);
        RankListData board(RankType::Level_Global);
        board.SetData(*parsed, self, kNow / 1000);
        rows = board.dataList->size();
        benchmark::DoNotOptimize(board.dataSelf);
    }
    state.counters["reply KB"] = static_cast<double>(reply.size()) / 1024.0;
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PersonalReplyParseAndSort)->Unit(benchmark::kMillisecond);

void BM_ThousandWeeklyPointsOnAFiftyRowRoom(benchmark::State& state) {
    ArchiveFixture fixture("weekly-points", Wiring::Features);
    TimeUtils::UpdateTimeStamp(kNow);
    DataManager::Player->CurrentLevel = 40040;
    WeeklyRankManager& weekly = *WeeklyRankManager::Instance();
    weekly.SetCurChampionshipId(101);
    weekly.SetCurRoomId(7);
    weekly.SetEndTime(kNow / 1000 + 86'400);
    weekly.SetIsFinished(false);
    weekly.SetRewardStatus(0);
    // The last progress the server acknowledged is the current one: no update goes out.
    CSUpdateWeeklyV2Championship last;
    last.id = 101;
    last.roomId = 7;
    last.main = 40040;
    last.endless = DataManager::Player->EndlessLevelIndex;
    UPlayerPrefs::SetString(WeeklyRankManager::kUpdateData, ToJson(last));
    SCGetWeeklyRankList room;
    room.id = 101;
    room.roomId = 7;
    for (int i = 0; i < 50; ++i) {
        WeeklyRankEntry row;
        row.uuid = i == 25 ? platform::NativeBridge::GetUserId() : "player-" + std::to_string(i);
        row.name = "Player " + std::to_string(i);
        row.iconId = 101601;
        row.score = 100 - 2 * i;
        room.rankList.push_back(row);
    }
    const std::string stored = ToJson(room);
    const std::string self = platform::NativeBridge::GetUserId();
    double seconds = 0;
    for (auto _ : state) {
        UPlayerPrefs::SetString(RankListManager::kWeeklyRankDatas, stored);
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000; ++i) weekly.AddWeeklyScore(1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // The 1,000 points are the player's, who now leads the room on the board and in the stored copy.
        const std::optional<SCGetWeeklyRankList> kept =
            FromJson<SCGetWeeklyRankList>(UPlayerPrefs::GetString(RankListManager::kWeeklyRankDatas, ""));
        const RankListData& board = RankListManager::Instance()->GetRankListData(RankType::Weekly);
        const bool counted = weekly.SelfRankData && weekly.SelfRankData->maxValue == 50 + 1000 && weekly.SelfRankData->rank == 1 &&
                             board.dataList && board.dataList->size() == 50 && board.dataList->front().uuid == self &&
                             kept && kept->rankList.size() == 50 && kept->rankList.front().uuid == self &&
                             kept->rankList.front().score == 50 + 1000;
        if (!counted) {
            state.SkipWithError("the won levels' points did not reach the player's row, place and stored room");
            return;
        }
    }
    state.counters["ms per 1000 points"] = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["goal ms per 1000"] = 50;
    state.counters["own score"] = weekly.SelfRankData ? weekly.SelfRankData->maxValue : -1;
}
BENCHMARK(BM_ThousandWeeklyPointsOnAFiftyRowRoom)->Unit(benchmark::kMillisecond)->Iterations(lexora::bench::FixedIterations(5));

}  // namespace
}  // namespace lexora::bench

// The championship's 0.1 s tick: an hour of ticks (36,000) on a fake server clock with a running
// championship the player has joined and the server up to date, so nothing changes: the time per 1,000
// ticks, and the archive rows and preference keys written during the hour (both must stay 0).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>

#include "Smoke.h"
#include "app/time/TimeUtils.h"
#include "ArchiveFixture.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "meta/competition/ChampionshipManager.h"
#include "meta/competition/TournamentSeasonManager.h"

namespace lexora::bench {
namespace {

constexpr int64_t kStart = 1'800'000'000'000;  // 2027-01-15 08:00:00 UTC
constexpr int kTicks = 36'000;

void BM_ChampionshipHourOfTicks(benchmark::State& state) {
    ArchiveFixture fixture("competition-ticks", Wiring::Features);
    TimeUtils::UpdateTimeStamp(kStart);
    DataManager::Player->CurrentLevel = 40040;
    ChampionshipConfig row;
    row.chamId = 7;
    row.startTime = kStart - 86'400'000;
    row.endTime = kStart + 7 * 86'400'000;
    row.scoreTaskType = "104";
    row.scoreTaskParams = "";
    row.award = "10010_100|10010_50";
    row.winPointReward = "50_40";
    ChampionshipManager& manager = *ChampionshipManager::Instance();
    manager.SetSchedule({row});
    ChampUserInfo user;
    user.chamId = 7;
    user.roomId = 7001;
    user.score = 0;
    manager.OnLogin(user, UnClaimedReward());
    fixture.engine->Prefs().Save();
    sqlite3* archive = DataManager::Instance()->LocalSQLite3Operate->Handle();
    const int changesBefore = sqlite3_total_changes(archive);
    int64_t now = kStart;
    bool prefsWritten = false;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kTicks; ++i) {
            now += 100;
            manager.Tick(now);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        prefsWritten = prefsWritten || fixture.engine->Prefs().Dirty();
    }
    state.counters["ms per 1000 ticks"] = seconds * 1000.0 / (static_cast<double>(state.iterations()) * kTicks / 1000.0);
    state.counters["archive rows written"] = sqlite3_total_changes(archive) - changesBefore;
    state.counters["prefs written"] = prefsWritten ? 1 : 0;
    if (sqlite3_total_changes(archive) != changesBefore || prefsWritten) state.SkipWithError("the hour of ticks with nothing to change wrote the archive or the preferences");
}
BENCHMARK(BM_ChampionshipHourOfTicks)->Unit(benchmark::kMillisecond)->Iterations(lexora::bench::FixedIterations(10));

}  // namespace
}  // namespace lexora::bench

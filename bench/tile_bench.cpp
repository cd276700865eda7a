// The tile activity's hub: opening a week over a level table of 500 rows and 1,000 device rows (the
// eligibility is computed once a run); the checkpoint gifts of 500 levels with 200 opened; one
// "Tile_LevelEntry" row with its 22 prop counts and hearts.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <string>

#include "analytics/BQAnalyReport.h"
#include "app/core/Registrations.h"
#include "app/time/TimeUtils.h"
#include "ArchiveFixture.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "tile/TileGameActivity.h"
#include "tile/TileGameManager.h"
#include "tile/TileRegistration.h"

namespace lexora::bench {
namespace {

// Times the tile hub on tables and preferences that the benchmarks write themselves. Exec runs SQL
// through its own read-write connection to the configuration database, so an ArchiveFixture has to
// be alive first. SetUpHub then sets the clock, fills the tables and starts the hub, and Week
// supplies the activity that openEntrance takes. The benchmarks differ in what they repeat after
// that: opening, listing gifts or writing a report row.
void Exec(const std::string& sql) {
    SQLite3Operate writer(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
    sqlite3_exec(writer.Handle(), sql.c_str(), nullptr, nullptr, nullptr);
}

// 500 levels (every fifth a checkpoint) and 1,000 device rows in the working copy.
void FillTables() {
    // One transaction holds the deletes and all 1,500 inserts, so SQLite commits once rather than
    // after each statement.
    std::string sql = "BEGIN; DELETE FROM Tile_LevelConfig; DELETE FROM testDeviceId;";
    for (int id = 1; id <= 500; ++id) {
        sql += "INSERT INTO Tile_LevelConfig VALUES (" + std::to_string(id) + ", '10010,20', " + (id % 5 == 0 ? "1" : "0") +
               ", '19002,1;10010,50', '', 0, 0, 0, '1001,1002,1003', '', 1, 100, 100, 200, 300, 400, 0, 0, 1);";
    }
    for (int i = 1; i <= 1000; ++i) sql += "INSERT INTO testDeviceId VALUES (" + std::to_string(i) + ", 'device" + std::to_string(i) + "');";
    Exec(sql + "COMMIT;");
}

std::shared_ptr<TileGameActivity> Week() {
    auto week = TileGameActivity::FromConstants(TimeUtils::ServerTime());
    // The span runs from two hours before the server time to three days after it, so the present
    // lies inside. The clock must be set before this is called.
    week->Time = TimeComponent(TimeUtils::ServerTime().AddHours(-2), TimeUtils::ServerTime().AddDays(3), 60);
    week->ActiveType = ActiveType::Opening;
    return week;
}

void SetUpHub() {
    // The clock comes first because Week reads it later; the tables and the joined ids are in
    // place before Init runs.
    TimeUtils::UpdateTimeStamp(engine::DateTime(2027, 1, 18, 12, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
    FillTables();
    UPlayerPrefs::SetString(TileGameManager::kJoinedIds, "[160]");
    TileGameManager::Instance()->Init();
}

void BM_OpenWeek500Levels1000Devices(benchmark::State& state) {
    ArchiveFixture fixture("tile-open");
    SetUpHub();
    for (auto _ : state) {
        // Each iteration builds a new activity, so the cost of Week() is part of the time.
        TileGameManager::Instance()->openEntrance(Week());
        benchmark::DoNotOptimize(TileGameManager::Instance()->CanShowEntrance());
    }
    state.counters["levels"] = TileGameManager::Instance()->EndLevelIndex();
}
BENCHMARK(BM_OpenWeek500Levels1000Devices)->Unit(benchmark::kMillisecond);

void BM_CheckPointGifts500Levels200Opened(benchmark::State& state) {
    ArchiveFixture fixture("tile-gifts");
    SetUpHub();
    TileGameManager* hub = TileGameManager::Instance();
    hub->openEntrance(Week());
    std::string opened = "[";
    // Gives [2,4,...,400]. The checkpoints in the table are the multiples of 5, so 40 of these
    // numbers (10, 20, ... 400) are also checkpoint ids.
    for (int i = 1; i <= 200; ++i) opened += (i > 1 ? "," : "") + std::to_string(i * 2);
    UPlayerPrefs::SetString(TileGameManager::kOpenedGifts, opened + "]");
    UPlayerPrefs::SetInt(TileGameManager::kCurLevel, 500);
    for (auto _ : state) benchmark::DoNotOptimize(hub->CheckPointGifts());
    state.counters["gifts"] = static_cast<double>(hub->CheckPointGifts().size());
}
BENCHMARK(BM_CheckPointGifts500Levels200Opened)->Unit(benchmark::kMicrosecond);

void BM_TileLevelEntryRow(benchmark::State& state) {
    ArchiveFixture fixture("tile-row");
    SetUpHub();
    RegisterTile();
    TileGameManager::Instance()->openEntrance(Week());
    for (auto _ : state) {
        BQAnalyReport::PutTileLevelEntry(0);
        // At one row a call from empty, the rows are cleared after the 151st, off the clock, which
        // keeps the list from growing with the iteration count.
        if (BQAnalyReport::Rows().size() > 150) {
            state.PauseTiming();
            BQAnalyReport::Clear();
            state.ResumeTiming();
        }
    }
    // Undoes RegisterTile, whose registrations would otherwise still stand for a benchmark run
    // later in this process.
    Registrations::ResetAll();
}
BENCHMARK(BM_TileLevelEntryRow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexora::bench

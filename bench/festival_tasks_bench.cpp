// The festival's token sources on a file archive: a 5,000-coin grant heard by two coin tasks of the
// festival's placements (the placement saves and cloud field updates it makes), and the bingo cloud
// module's local snapshot over 20 festivals of 300 boards each (its size and time).
#include <benchmark/benchmark.h>

#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/time/TimeUtils.h"
#include "ArchiveFixture.h"
#include "FestivalBenchFixture.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalSync.h"
#include "events/festival/FestivalTaskManager.h"
#include "home/TaskManager.h"
#include "main/FeatureRegistration.h"

namespace lexora::bench {
namespace {

std::shared_ptr<FestivalTaskPlacementConfig> Place(int id) {
    auto p = std::make_shared<FestivalTaskPlacementConfig>();
    p->placementId = id;
    p->stageCount = 3;
    p->maxTimes = 3;
    p->dailyMax = -1;
    return p;
}

std::shared_ptr<FestivalTaskConfig> CoinRow(int taskId, int placeId, int missionType) {
    auto r = std::make_shared<FestivalTaskConfig>();
    r->taskId = taskId;
    r->placeId = placeId;
    r->missionType = missionType;
    r->actCount = 1'000'000'000;
    r->rewardCount = 10;
    return r;
}

void BM_CoinGrantWithTwoCoinTasks(benchmark::State& state) {
    RegisterFeatures();
    ArchiveFixture fixture("festival-coins");
    int cloudUpdates = 0;
    FestivalTaskSync::SetSink([&cloudUpdates](const std::string&, const nlohmann::json&) { ++cloudUpdates; });
    BingoGameDataManager::SetCloudSink([](const BingoCloudUpdate&) {});
    TaskManager::Instance()->Init();
    FestivalTaskManager& tasks = *FestivalTaskManager::Instance();
    tasks.Init();
    // Two placements count coins (the first takes the progress), the others count chapters.
    tasks.SetTables({Place(1), Place(2), Place(3), Place(4), Place(5)},
                    {CoinRow(1, 1, 118), CoinRow(2, 2, 118), CoinRow(3, 3, 116), CoinRow(4, 4, 116), CoinRow(5, 5, 117)});
    OpenFestival();
    cloudUpdates = 0;
    int64_t grants = 0;
    for (auto _ : state) {
        CommonMethod::AddItem(10010, 5000, PropFrom::Shop, false, false, false, "", "", false, 0);
        ++grants;
    }
    state.counters["task cloud updates per grant"] = static_cast<double>(cloudUpdates) / static_cast<double>(grants);
    state.counters["coin task score"] = tasks.GetTaskByPlacementId(1) ? tasks.GetTaskByPlacementId(1)->GetTaskData(false).score : 0;
    FestivalTaskSync::SetSink(nullptr);
    BingoGameDataManager::SetCloudSink(nullptr);
}
BENCHMARK(BM_CoinGrantWithTwoCoinTasks)->Name("BM_5000CoinGrantTwoCoinTasks")->Unit(benchmark::kMicrosecond);

void BM_BingoSnapshot(benchmark::State& state) {
    RegisterFeatures();
    ArchiveFixture fixture("festival-snapshot");
    BingoGameDataManager::SetCloudSink([](const BingoCloudUpdate&) {});
    OpenFestival();
    BingoGameDataManager& bingo = *BingoGameDataManager::Instance();
    auto board = bingo.CurrentBoard();
    auto game = bingo.GameData();
    SQLite3Operate& db = *DataManager::Instance()->LocalSQLite3Operate;
    db.Exec("BEGIN");
    for (int f = 2; f <= 20; ++f) {
        BingoGameData g = *game;
        g.festivalId = f;
        g.tempDataId = f * 10000 + 300;
        db.UpdateOrInsert(g);
    }
    for (int f = 1; f <= 20; ++f) {
        for (int b = 1; b <= 300; ++b) {
            BingoGameTempData t = *board;
            t.Id = f * 10000 + b;
            db.UpdateOrInsert(t);
        }
    }
    db.Exec("COMMIT");
    size_t bytes = 0;
    for (auto _ : state) {
        const nlohmann::json snapshot = BingoLocalSyncData();
        bytes = snapshot.dump().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["snapshot bytes"] = static_cast<double>(bytes);
    BingoGameDataManager::SetCloudSink(nullptr);
}
BENCHMARK(BM_BingoSnapshot)->Name("BM_BingoSnapshot20x300")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexora::bench

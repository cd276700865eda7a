// The festival's token sources on a file archive: a 5,000-coin grant heard by two coin tasks of the
// festival's placements (the placement saves and cloud field updates it makes); and over 20 festivals of
// 300 boards each, the bingo cloud module's local snapshot built whole on the main thread (its size and
// time), the same snapshot built off the frame (the longest frame while it is built; goal: at most 2 ms),
// and one board saved among the 6,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>

#include "Smoke.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "app/time/TimeUtils.h"
#include "ArchiveFixture.h"
#include "FestivalBenchFixture.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalSync.h"
#include "events/festival/FestivalTaskManager.h"
#include "framework/tasks/TaskManager.h"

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
    ArchiveFixture fixture("festival-coins", Wiring::Features);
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
        CommonMethod::AddItem({.id = kCoinItemId, .count = 5000, .from = PropFrom::Shop, .needReportLog = false,
                               .refreshGoldCount = false, .refreshPropCount = false, .playSound = false});
        ++grants;
    }
    state.counters["task cloud updates per grant"] = static_cast<double>(cloudUpdates) / static_cast<double>(grants);
    state.counters["coin task score"] = tasks.GetTaskByPlacementId(1) ? tasks.GetTaskByPlacementId(1)->GetTaskData(false).score : 0;
    FestivalTaskSync::SetSink(nullptr);
    BingoGameDataManager::SetCloudSink(nullptr);
}
BENCHMARK(BM_CoinGrantWithTwoCoinTasks)->Name("BM_5000CoinGrantTwoCoinTasks")->Unit(benchmark::kMicrosecond);

// 20 festivals of 300 boards each in the archive, festival 1 open.
void FillTwentyFestivals() {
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
}

constexpr int kBoards = 20 * 300;

void BM_BingoSnapshot(benchmark::State& state) {
    ArchiveFixture fixture("festival-snapshot", Wiring::Features);
    BingoGameDataManager::SetCloudSink([](const BingoCloudUpdate&) {});
    FillTwentyFestivals();
    size_t bytes = 0, boards = 0;
    for (auto _ : state) {
        const nlohmann::json snapshot = BingoLocalSyncData();
        boards = snapshot["BingoGameTempDatas"].size();
        bytes = snapshot.dump().size();
        benchmark::DoNotOptimize(bytes);
    }
    if (boards != kBoards) state.SkipWithError("the snapshot does not hold the 6,000 boards");
    state.counters["snapshot bytes"] = static_cast<double>(bytes);
    BingoGameDataManager::SetCloudSink(nullptr);
}
BENCHMARK(BM_BingoSnapshot)->Name("BM_BingoSnapshot20x300")->Unit(benchmark::kMillisecond);

class SnapshotHost : public engine::Component {};

// The snapshot built off the frame while the game runs frames, one board changed by a spin-like save
// midway: the longest main-thread share of a frame (the call itself counts as one), and the record
// checked against the one built whole. A frame's share is the main thread's CPU time in it: on a loaded
// machine the wall time of a frame also holds the times the thread waited to be run again (up to 4 ms
// for a frame that does nothing), which is no work of the frame's.
void BM_BingoSnapshotOffTheFrame(benchmark::State& state) {
    ArchiveFixture fixture("festival-snapshot-frames", Wiring::Features);
    BingoGameDataManager::SetCloudSink([](const BingoCloudUpdate&) {});
    FillTwentyFestivals();
    BingoGameDataManager& bingo = *BingoGameDataManager::Instance();
    auto* host = engine::GameObject::Create("SnapshotHost")->AddComponent<SnapshotHost>();
    using Clock = std::chrono::steady_clock;
    const auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    double longest = 0;
    int frames = 0;
    bool matches = true;
    for (auto _ : state) {
        std::optional<nlohmann::json> built;
        double t0 = cpuMs();
        bingo.BuildLocalSyncData(host, [&built](nlohmann::json record) { built = std::move(record); });
        longest = std::max(longest, cpuMs() - t0);
        frames = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (!built && Clock::now() < deadline) {
            if (frames == 2) bingo.SetLayout({{1, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 10001);
            t0 = cpuMs();
            fixture.engine->Step(1.0f / 60.0f);
            longest = std::max(longest, cpuMs() - t0);
            ++frames;
        }
        if (!built) return state.SkipWithError("the snapshot built off the frame never came");
        state.PauseTiming();
        matches = matches && *built == BingoLocalSyncData() && (*built)["BingoGameTempDatas"].size() == kBoards;
        state.ResumeTiming();
    }
    if (!matches) state.SkipWithError("the snapshot built off the frame differs from the one built whole");
    state.counters["longest frame ms"] = longest;
    state.counters["goal ms"] = 2;
    state.counters["frames"] = frames;
    BingoGameDataManager::SetCloudSink(nullptr);
}
BENCHMARK(BM_BingoSnapshotOffTheFrame)->Name("BM_BingoSnapshotOffTheFrame20x300")->Unit(benchmark::kMillisecond)->Iterations(lexora::bench::FixedIterations(5));

// One board's layout saved (read by its key and written back) among the 6,000.
void BM_SaveOneBoardOf6000(benchmark::State& state) {
    ArchiveFixture fixture("festival-save-board", Wiring::Features);
    BingoGameDataManager::SetCloudSink([](const BingoCloudUpdate&) {});
    FillTwentyFestivals();
    BingoGameDataManager& bingo = *BingoGameDataManager::Instance();
    int k = 0;
    for (auto _ : state) bingo.SetLayout({{k++ & 1, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 150150);
    BingoGameDataManager::SetCloudSink(nullptr);
}
BENCHMARK(BM_SaveOneBoardOf6000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexora::bench

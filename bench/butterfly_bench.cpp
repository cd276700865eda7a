// The butterfly rules on a file archive: 10,000 cycles of a won level's cocoons, a hatch and the merges
// it allows, on a scene of 500 butterflies of 5 kinds, with the time of each operation (mean and p99)
// and the archive writes per operation; and the hatchable count of 1,000,000 cocoons over 50 cost rows
// whose last costs 1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ArchiveFixture.h"
#include "Smoke.h"
#include "app/time/TimeUtils.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "framework/activities/ActivityManager.h"

namespace lexora::bench {
namespace {

// Edits the configuration database through a connection of its own. It needs the fixture to exist,
// and both benchmarks call it before OpenSeason so that the managers initialise after the edit.
void Exec(const std::string& sql) {
    SQLite3Operate writer(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
    sqlite3_exec(writer.Handle(), sql.c_str(), nullptr, nullptr, nullptr);
}

// Sets the clock and the player's level before the managers initialise, so they start from these
// values. The active scene is dereferenced directly: the clock, the level and the configuration
// must together give one.
ButterflyScene& OpenSeason() {
    TimeUtils::UpdateTimeStamp(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
    DataManager::Player->CurrentLevel = 40030;
    ButterflySceneManager::Instance()->Init();
    ActivityManager::Instance()->Init();
    return *ButterflySceneManager::Instance()->GetActiveScene();
}

// Sorts its own copy and picks index p * n, rounded down: for 5 values and p = 0.5 that is v[2].
// The clamp matters at p = 1, where the index would be one past the end.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void BM_RewardHatchMerge(benchmark::State& state) {
    ArchiveFixture fixture("butterfly-rules", Wiring::Features);
    Exec("INSERT INTO ButterflyConfig (id, butterflyName, butterfly3D1) VALUES (204, 0, 'bf_k204_l1'), (205, 0, 'bf_k205_l1');"
         "UPDATE ButterflyHatchOrderConfig SET butterflyType = '201,202,203,204,205', butterflyNum = '1,1,1,1,3' WHERE id = 2;");
    ButterflySceneManager::SetCloudSink([](const ButterflyCloudWrite&) {});
    ButterflyScene& scene = OpenSeason();
    std::vector<ButterflyData> list;
    // The kinds cycle through 201 to 205, 100 butterflies of each; i = 7 gives 203.
    for (int i = 0; i < 500; ++i) list.emplace_back(scene.Id, 3, 201 + i % 5, "");
    scene.ButterflyList = list;
    // The record holds the list as JSON beside the scene's own list; both are set so that they
    // agree from the start.
    scene.LocalData.Butterflies = ButterfliesToJson(list);
    scene.LocalData.HatchCount = 1000;
    scene.LocalData.Level = 5;
    ButterflySceneManager& scenes = *ButterflySceneManager::Instance();
    long writes = 0;
    SQLite3Operate* db = DataManager::Instance()->LocalSQLite3Operate.get();
    // Counts each record and still writes it, so the archive's cost stays in the times. Being set
    // after OpenSeason, it leaves the opening's writes out of the count.
    ButterflySceneManager::SetRecordWriter([&](const ButterflySceneLocalData& r) {
        ++writes;
        return db->UpdateOrInsert(r);
    });
    std::vector<double> micros;
    // Room for four operations in each of 10,000 cycles. Growth beyond that would not distort a
    // sample, which is computed before push_back stores it.
    micros.reserve(40000);
    long operations = 0;
    // Uses wall time, so waiting for the file counts as part of an operation.
    auto timed = [&](auto&& op) {
        const auto t0 = std::chrono::steady_clock::now();
        op();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        ++operations;
    };
    for (auto _ : state) {
        // Grants the cocoons that the next hatch costs, hence the count plus one, so the hatch
        // below has them to spend.
        timed([&] { scene.DoRewardEgg(scenes.GetHatchConsumeEgg(scene.LocalData.HatchCount + 1)); });
        timed([&] { benchmark::DoNotOptimize(scenes.HatchOne()); });
        int type = 0, level = 0;
        while (scenes.CanMerge(type, level)) timed([&] { benchmark::DoNotOptimize(scenes.MergeOneTimes()); });
    }
    double sum = 0;
    for (double m : micros) sum += m;
    // The mean and the p99 mix rewards, hatches and merges, as all three share one list.
    state.counters["mean us/op"] = micros.empty() ? 0 : sum / static_cast<double>(micros.size());
    state.counters["p99 us/op"] = Percentile(micros, 0.99);
    state.counters["writes/op"] = operations ? static_cast<double>(writes) / static_cast<double>(operations) : 0;
    state.counters["butterflies"] = static_cast<double>(scene.ButterflyList.size());
    // The writer captures local variables by reference and has to be removed before they go out of
    // scope.
    ButterflySceneManager::SetRecordWriter(nullptr);
    ButterflySceneManager::SetCloudSink(nullptr);
}
// A fixed count, because the scene carries over from cycle to cycle: runs of different lengths
// would measure different scenes.
BENCHMARK(BM_RewardHatchMerge)->Iterations(lexora::bench::FixedIterations(10000))->Unit(benchmark::kMicrosecond);

void BM_HatchableCount(benchmark::State& state) {
    ArchiveFixture fixture("butterfly-count", Wiring::Features);
    std::string rows = "DELETE FROM ButterflyHatchConfig; INSERT INTO ButterflyHatchConfig VALUES ";
    // The third value falls from 50 in row 1 to 2 in row 49 and 1 in row 50. The last row closes
    // the statement with a semicolon instead of a comma.
    for (int r = 1; r <= 50; ++r) rows += "(" + std::to_string(r) + "," + std::to_string(r) + "," + std::to_string(r == 50 ? 1 : 51 - r) + ")" + (r < 50 ? "," : ";");
    Exec(rows);
    ButterflySceneManager::SetCloudSink([](const ButterflyCloudWrite&) {});
    ButterflyScene& scene = OpenSeason();
    scene.LocalData.Egg = 1'000'000;
    scene.LocalData.HatchCount = 1;
    int count = 0;
    // The assignment keeps the last result for the counter below.
    for (auto _ : state) benchmark::DoNotOptimize(count = ButterflySceneManager::Instance()->GetHatchableCount());
    state.counters["hatchable"] = count;
    ButterflySceneManager::SetCloudSink(nullptr);
}
BENCHMARK(BM_HatchableCount)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexora::bench

// The mining event: 64 digs of a size-8 board on a file archive (each dig saves the lollipops and the
// whole board in one transaction and hands both fields to the cloud upload queue; p50 and p95 per tap,
// and the uploads left pending: in all, and the most of one field), and 10,000 layouts of each authored
// stage (the mean time of one and the share that fell back to the fixed layout).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <vector>

#include "Smoke.h"
#include "app/time/TimeUtils.h"
#include "ArchiveFixture.h"
#include "data/archive/PlayerData.h"
#include "events/mining/MiningConfigs.h"
#include "events/mining/MiningGameManager.h"
#include "events/mining/MiningMapCreator.h"
#include "framework/sync/FirebaseSyncManager.h"

namespace lexora::bench {
namespace {

void BM_DigSizeEightBoard(benchmark::State& state) {
    ArchiveFixture fixture("mining-dig", Wiring::Features);
    TimeUtils::UpdateTimeStamp(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
    DataManager::Player->CurrentLevel = 40040;
    MiningGameManager& m = *MiningGameManager::Instance();
    m.Init();
    std::vector<double> taps;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh size-8 board: stage 5 with nothing dug.
        m.ClearLayoutArchive();
        m.SetStage(5);
        m.SetLollipopCount(64);
        auto layout = m.GetCurrentLayout();
        state.ResumeTiming();
        for (auto& row : layout->cellLayout) {
            for (MiningCellData& cell : row) {
                const auto t0 = std::chrono::steady_clock::now();
                cell.broken = true;
                m.BreakOneCell(&cell);
                taps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
        }
    }
    std::sort(taps.begin(), taps.end());
    state.counters["p50 ms per tap"] = taps[taps.size() / 2];
    state.counters["p95 ms per tap"] = taps[taps.size() * 95 / 100];
    // Nobody is signed in, so nothing leaves: what is pending is what the queue holds after every run.
    std::map<std::string, int> perField;
    const auto& queue = FirebaseSyncManager::Instance()->uploadQueue();
    for (const UploadData& u : queue) ++perField[u.key];
    int most = 0;
    for (const auto& [key, n] : perField) most = std::max(most, n);
    state.counters["pending uploads"] = static_cast<double>(queue.size());
    state.counters["most pending of one field"] = most;
}
BENCHMARK(BM_DigSizeEightBoard)->Unit(benchmark::kMillisecond)->Iterations(lexora::bench::FixedIterations(20));

void BM_Layouts(benchmark::State& state) {
    ArchiveFixture fixture("mining-layouts", Wiring::Features);
    const int stage = static_cast<int>(state.range(0));
    auto row = DataManager::Instance()->SelectConfigById<MiningStageConfig>(stage);
    const auto candies = MiningMapCreator::ConfiguredCandies();
    std::mt19937 rng(static_cast<uint32_t>(stage));
    auto random = [&rng](int lo, int hi) { return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi)(rng); };
    int64_t made = 0, fellBack = 0;
    for (auto _ : state) {
        for (int n = 0; n < 10000; ++n) {
            bool back = false;
            benchmark::DoNotOptimize(MiningMapCreator::CreateLayout(*row, candies, random, &back));
            fellBack += back ? 1 : 0;
            ++made;
        }
    }
    // Seconds per million layouts: microseconds per layout.
    state.counters["us per layout"] =
        benchmark::Counter(static_cast<double>(made) / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["fallback %"] = 100.0 * static_cast<double>(fellBack) / static_cast<double>(made);
}
BENCHMARK(BM_Layouts)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexora::bench

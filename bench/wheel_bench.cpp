// The lucky wheel's draws and spins: 1,000,000 seeded draws without replacement from the pool
// "a,1,10&b,1,30&c,1,60" (refilled when empty), whose frequencies must come within 0.5 % of 10/30/60 and
// whose cycles must empty the pool exactly every 100 draws; and one free spin of the manager with its
// key-value writes on the file-backed archive (one batch a spin), its prize granted between spins.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "ArchiveFixture.h"
#include "Smoke.h"
#include "app/items/RewardRecovery.h"
#include "app/time/TimeUtils.h"
#include "data/archive/PlayerData.h"
#include "meta/passes/wheel/WheelConfig.h"
#include "meta/passes/wheel/WheelManager.h"

namespace lexora::bench {
namespace {

void BM_WheelDrawsWithRefill(benchmark::State& state) {
    const std::string text = "1,1,10&2,1,30&3,1,60";
    std::mt19937 generator(20261228);
    int64_t counts[4] = {0, 0, 0, 0};
    int64_t draws = 0;
    bool cyclesExact = true;
    for (auto _ : state) {
        counts[1] = counts[2] = counts[3] = 0;
        std::vector<WheelPoolItem> pool = ParseWheelPoolItems(text);
        for (int i = 0; i < 1000000; ++i) {
            if (WheelPoolWeight(pool) == 0) {
                // Every refill comes after exactly 100 draws.
                cyclesExact = cyclesExact && i % 100 == 0;
                pool = ParseWheelPoolItems(text);
            }
            std::optional<WheelPoolItem> item = TakePool(pool, generator);
            benchmark::DoNotOptimize(item);
            ++counts[item ? item->propID : 0];
        }
        draws += 1000000;
    }
    const double total = static_cast<double>(counts[1] + counts[2] + counts[3]);
    state.counters["freq_a"] = counts[1] / total;
    state.counters["freq_b"] = counts[2] / total;
    state.counters["freq_c"] = counts[3] / total;
    const bool within = std::abs(counts[1] / total - 0.1) < 0.005 && std::abs(counts[2] / total - 0.3) < 0.005 &&
                        std::abs(counts[3] / total - 0.6) < 0.005;
    state.counters["within_half_percent"] = within ? 1 : 0;
    state.counters["cycles_of_100"] = cyclesExact && counts[0] == 0 ? 1 : 0;
    state.SetItemsProcessed(draws);
    if (!within) state.SkipWithError("the draws' frequencies are not within 0.5 % of 10/30/60");
    if (!cyclesExact || counts[0] != 0) state.SkipWithError("a cycle of the pool did not end after exactly 100 draws");
}
BENCHMARK(BM_WheelDrawsWithRefill)->Unit(benchmark::kMillisecond)->Iterations(lexora::bench::FixedIterations(3));

void BM_WheelSpinWithArchiveWrites(benchmark::State& state) {
    ArchiveFixture archive("wheel", Wiring::Features);
    TimeUtils::UpdateTimeStamp(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
    DataManager::Player->CurrentLevel = 40100;
    WheelManager& m = *WheelManager::Instance();
    m.SeedForTest(5);
    m.Init();
    int64_t prizes = 0;
    for (auto _ : state) {
        m.AddLevelFreeCount(1);
        const std::optional<WheelPoolItem> item = m.Spin(true, false, false);
        // The reward page grants the prize before the next spin (untimed): a spin never pays the one before.
        state.PauseTiming();
        if (item && RewardRecovery::Pay(WheelManager::kOwedPrize)) ++prizes;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    if (prizes != state.iterations()) state.SkipWithError("a free spin gave no prize to grant");
}
BENCHMARK(BM_WheelSpinWithArchiveWrites)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexora::bench

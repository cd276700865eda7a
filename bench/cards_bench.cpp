// The card event: one grant of 10 packs (19035, eight cards each) on a file archive, drawn, bound to
// one gain id and settled in one transaction; and one pack drawn from a pool whose weights sum to
// 100,000 (the prefix-sum pool against the list with each card repeated weight times).
#include <benchmark/benchmark.h>

#include <vector>

#include "Smoke.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemGrantTable.h"
#include "app/time/TimeUtils.h"
#include "ArchiveFixture.h"
#include "data/archive/PlayerData.h"
#include "engine/Random.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/CollectionEventManager.h"

namespace lexora::bench {
namespace {

void OpenJanuaryInstance() {
    TimeUtils::UpdateTimeStamp(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
    DataManager::Player->CurrentLevel = 40040;
    CollectionEventManager::Instance()->Init();
    CollectionEventOpenConfig row;
    row.Id = 1;
    row.OpenTime = "2026/01/10 00:00:00";
    row.EndTime = "2026/01/24 00:00:00";
    row.Theme = "1,2,3";
    row.Reward = "10010,300;60101,1;19033,1";
    auto activity = std::make_shared<CollectionEventActivity>(row);
    activity->Time = TimeComponent(row.OpenTime, row.EndTime, 0);
    activity->ActiveType = ActiveType::Opening;
    CollectionEventManager::Instance()->onOpenActivity(activity);
}

void BM_GrantTenPacks(benchmark::State& state) {
    ArchiveFixture fixture("cards-grant", Wiring::Features);
    OpenJanuaryInstance();
    for (auto _ : state) {
        const int gainId = ItemGrantTable::NewGainId(false);
        CommonMethod::AddItem({.id = 19035, .count = 10, .from = PropFrom::CollectionEvent, .needReportLog = false,
                               .refreshGoldCount = false, .refreshPropCount = false, .playSound = false,
                               .gainId = gainId});
    }
}
// A new gain id each time; past 21 pending ids each grant also evicts the oldest.
BENCHMARK(BM_GrantTenPacks)->Unit(benchmark::kMillisecond)->Iterations(lexora::bench::FixedIterations(40));

// Weights summing to 100,000 over 27 cards.
std::vector<std::pair<int32_t, int32_t>> HeavyWeights() {
    std::vector<std::pair<int32_t, int32_t>> w;
    int32_t left = 100000;
    for (int i = 0; i < 27; ++i) {
        const int32_t weight = i == 26 ? left : 3700;
        w.emplace_back(101 + i, weight);
        left -= weight;
    }
    return w;
}

void BM_DrawPackPrefixSums(benchmark::State& state) {
    const auto weights = HeavyWeights();
    for (auto _ : state) {
        CardPool pool;
        for (auto [id, w] : weights) pool.Append(id, w);
        for (int i = 0; i < 8; ++i) benchmark::DoNotOptimize(pool.At(engine::Random::Range(0, static_cast<int>(pool.Length()))));
    }
}
BENCHMARK(BM_DrawPackPrefixSums)->Unit(benchmark::kMicrosecond);

void BM_DrawPackRepeatedList(benchmark::State& state) {
    const auto weights = HeavyWeights();
    for (auto _ : state) {
        std::vector<int32_t> pool;
        for (auto [id, w] : weights) pool.insert(pool.end(), static_cast<size_t>(w), id);
        for (int i = 0; i < 8; ++i) benchmark::DoNotOptimize(pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))]);
    }
}
BENCHMARK(BM_DrawPackRepeatedList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexora::bench

// The bingo spin on a file archive: one ten-spin press (one transaction, the cloud mirrors queued once
// per field after its commit) against ten single-spin presses (one transaction each), with the cloud
// updates queued per press; and the leftover settlement of an ended festival holding 100,000 tokens (10,000
// spins played out over boards drawn in memory), alone and with its confirming transaction.
#include <benchmark/benchmark.h>

#include "app/time/TimeUtils.h"
#include "ArchiveFixture.h"
#include "FestivalBenchFixture.h"
#include "data/archive/PlayerData.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalSettleManager.h"

namespace lexora::bench {
namespace {

constexpr int kToken = kFestivalToken;

template <int Magnification, int Presses>
void BM_Spins(benchmark::State& state) {
    ArchiveFixture fixture("festival-spin", Wiring::Features);
    int updates = 0;
    BingoGameDataManager::SetCloudSink([&updates](const BingoCloudUpdate&) { ++updates; });
    OpenFestival();
    BingoGameDataManager& bingo = *BingoGameDataManager::Instance();
    updates = 0;
    for (auto _ : state) {
        for (int i = 0; i < Presses; ++i) benchmark::DoNotOptimize(bingo.SpinPress(Magnification));
    }
    state.counters["cloud updates per 10 spins"] =
        benchmark::Counter(static_cast<double>(updates) / static_cast<double>(state.iterations()));
    BingoGameDataManager::SetCloudSink(nullptr);
}
BENCHMARK(BM_Spins<10, 1>)->Name("BM_OneTenSpinPress")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spins<1, 10>)->Name("BM_TenSingleSpinPresses")->Unit(benchmark::kMillisecond);

BingoGameInfo Festival1() {
    FestivalOpenConfig row;
    row.Id = 1;
    row.eventType = "Bingo";
    row.eventTokenId = kToken;
    row.productOrderID = "101,102,103";
    row.progressGroupId = 1;
    row.param1 = row.param2 = "1";
    return BingoGameInfo(FestivalGameInfo::FromRow(row));
}

void BM_SettlementPlayOut(benchmark::State& state) {
    ArchiveFixture fixture("festival-settle", Wiring::Features);
    BingoGameDataManager::SetCloudSink([](const BingoCloudUpdate&) {});
    OpenFestival(100'000);
    FestivalSettleManager& settle = *FestivalSettleManager::Instance();
    const BingoGameInfo info = Festival1();
    int spins = 0, boards = 0;
    for (auto _ : state) {
        auto s = settle.PlayOut(info);
        spins = s ? s->leftSpinCount : 0;
        boards = s ? s->leftBingoCount : 0;
        benchmark::DoNotOptimize(s);
    }
    state.counters["spins"] = spins;
    state.counters["boards"] = boards;
    BingoGameDataManager::SetCloudSink(nullptr);
}
BENCHMARK(BM_SettlementPlayOut)->Name("BM_Settlement100kTokensPlayOut")->Unit(benchmark::kMillisecond);

void BM_SettlementConfirmed(benchmark::State& state) {
    ArchiveFixture fixture("festival-settle-confirm", Wiring::Features);
    BingoGameDataManager::SetCloudSink([](const BingoCloudUpdate&) {});
    OpenFestival(0);
    FestivalSettleManager& settle = *FestivalSettleManager::Instance();
    BingoGameDataManager& bingo = *BingoGameDataManager::Instance();
    const BingoGameInfo info = Festival1();
    for (auto _ : state) {
        state.PauseTiming();
        bingo.GainToken(kToken, 100'000);
        state.ResumeTiming();
        // The play-out and the one transaction that pays it.
        if (auto s = settle.PlayOut(info)) settle.Confirm(std::make_shared<BingoSettlement>(std::move(*s)));
    }
    BingoGameDataManager::SetCloudSink(nullptr);
}
BENCHMARK(BM_SettlementConfirmed)->Name("BM_Settlement100kTokensConfirmed")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexora::bench

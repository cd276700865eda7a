// The endless gift's button refresh on the play page (the entrance: window test, chain, current step and
// progress) over a 200-row chain table added to the working copy of the configuration database: with
// the rows kept in memory since the last reload, and, for comparison, with one read of the table per
// refresh (the table read again at every query, as the chain's rows were once read).
#include <benchmark/benchmark.h>

#include "ArchiveFixture.h"
#include "app/time/TimeUtils.h"
#include "data/archive/UPlayerPrefs.h"
#include "meta/offers/EndlessGiftManager.h"
#include "meta/offers/OffersService.h"

namespace lexora::bench {
namespace {

// 200 rows: 50 steps for each of four segments (the fallback segment 1002 among them), and the entrance
// on the 40th step of 1002's chain.
void Prepare(EndlessGiftManager& gift) {
    TimeUtils::UpdateTimeStamp(engine::DateTime(2027, 1, 4, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
    SQLite3Operate* config = DataManager::Instance()->ConfigSQLite3Operate.get();
    config->Exec("DELETE FROM EndlessGiftRewardConfig");
    for (int tag : {1001, 1002, 1003, 1004}) {
        for (int step = 1; step <= 50; ++step) {
            const int kind = step % 3;
            config->Exec("INSERT INTO EndlessGiftRewardConfig VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {Value(tag * 100 + step), Value(tag), Value(kind == 1 ? 1 : 0), Value(std::string(kind == 2 ? "com.lexora.endless_step" : "")),
                          Value(kind == 0 ? 3 : 0), Value(std::string("10010,10003")), Value(std::string("50,1"))});
        }
    }
    gift.Init();
    gift.EndlessGiftIsActive();
    gift.SetEndlessGiftGuideDone(true);
    gift.SetEndlessGiftCurrentRewardId(100240);
}

void BM_GiftButtonRefresh(benchmark::State& state) {
    ArchiveFixture fixture("offers-refresh", Wiring::Features);
    EndlessGiftManager& gift = *EndlessGiftManager::Instance();
    Prepare(gift);
    OffersService offers;
    for (auto _ : state) benchmark::DoNotOptimize(offers.EndlessGift());
    state.counters["rows"] = static_cast<double>(gift.GetCurrentUserTagRewardDatas().size() * 4);
}
BENCHMARK(BM_GiftButtonRefresh)->Unit(benchmark::kMicrosecond);

void BM_GiftButtonRefreshReadingTheTable(benchmark::State& state) {
    ArchiveFixture fixture("offers-reread", Wiring::Features);
    EndlessGiftManager& gift = *EndlessGiftManager::Instance();
    Prepare(gift);
    OffersService offers;
    for (auto _ : state) {
        gift.ReLoadEndlessCfg();
        benchmark::DoNotOptimize(offers.EndlessGift());
    }
}
BENCHMARK(BM_GiftButtonRefreshReadingTheTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexora::bench

// The lucky climb: a deal of a climb with the shipped tables (the most redraws a card needed, and how
// many cards reached the bound), and a refresh of the pools from 200 rows per table.
#include <benchmark/benchmark.h>

#include <string>

#include "ArchiveFixture.h"
#include "Smoke.h"
#include "app/time/TimeUtils.h"
#include "data/archive/PlayerData.h"
#include "engine/Random.h"
#include "events/luckyclimb/MtLuckEventManager.h"

namespace lexora::bench {
namespace {

// Puts the player, the clock and the manager in the state the three benchmarks start from. Each of
// them constructs its ArchiveFixture first, since this writes through DataManager::Player.
void Prepare() {
    // 10:00 on 12 January falls between the two ends of the window given to the activity below, so
    // the clock and the window have to be moved together.
    TimeUtils::UpdateTimeStamp(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
    DataManager::Player->CurrentLevel = 40040;
    MtLuckEventManager& m = *MtLuckEventManager::Instance();
    m.Init();
    MtLuckOpenConfig row;
    row.Id = 1;
    row.PortraitId = 30;
    auto activity = std::make_shared<MtLuckEventActivity>(row);
    activity->Time = TimeComponent("2026/01/12 00:00:00", "2026/01/19 00:00:00", 0);
    m.OnOpenActivity(activity);
}

void BM_DealClimb(benchmark::State& state) {
    ArchiveFixture fixture("luckyclimb-deal", Wiring::Features);
    Prepare();
    MtLuckEventManager& m = *MtLuckEventManager::Instance();
    // Seeded after Prepare and just before the loop, so the deals start from the same random state
    // on each run.
    engine::Random::InitState(2026);
    for (auto _ : state) benchmark::DoNotOptimize(m.CreateMtLuckEventGameState());
    state.counters["maxRedrawsPerCard"] = m.Stats().maxRedrawsPerCard;
    state.counters["cappedCards"] = static_cast<double>(m.Stats().cappedCards);
}
// The iteration count is passed in, not left to the library's timing: the counters describe the
// whole sequence of deals, and a run of another length could report another maximum.
BENCHMARK(BM_DealClimb)->Unit(benchmark::kMicrosecond)->Iterations(lexora::bench::FixedIterations(10000));

// 200 rows in each of the seven tables, of the shapes the shipped rows have.
luckyclimb::MtLuckTables BigTables() {
    luckyclimb::MtLuckTables t;
    auto constant = [](int id, std::string v) {
        MtLuckConstantConfig c;
        c.ConstantId = id;
        c.Constantvalue = std::move(v);
        return c;
    };
    // Ids 1 to 4 have values of their own; the loop below fills ids 5 to 200 with one shared text
    // to bring the table to 200 rows.
    t.constants = {constant(1, "100"), constant(2, "100;200;400"), constant(3, "10"), constant(4, "[10,8,5,2];[8,6,4,2];[6,4,3,1];[4,3,2,1]")};
    for (int i = 5; i <= 200; ++i) t.constants.push_back(constant(i, "[1,2,3,4]"));
    for (int i = 1; i <= 200; ++i) {
        MtLuckFailRarityConfig f;
        f.Id = i;
        f.Probability = 1 + i % 7;
        // Row 5 gives "2,1,1,2,2": 5 % 3 is 2 and 5 % 2 + 1 is 2.
        f.StageFailTimes = std::to_string(i % 3) + ",1,1,2," + std::to_string(i % 2 + 1);
        t.failRarity.push_back(f);
        MtLuckStageFailRarityConfig s;
        s.ID = i;
        s.FailStageId = i <= 20 ? "1" : "2";
        s.FailNum = i % 2 ? 1 : 2;
        // The form of the text follows FailNum: odd rows get the flat list, even rows the nested
        // one with braces. The shares add up to 1 in both, 4 x 0.25 in the first and 0.6 + 0.4 in
        // the second.
        s.StageFailRarity = s.FailNum == 1 ? "1&0.25;2&0.25;3&0.25;4&0.25" : "{1-(2/0.5;3/0.5)}|0.6&{2-4}|0.4";
        s.RateNum = 10;
        t.stageFailRarity.push_back(s);
        MtLuckMapRewardConfig m;
        m.Id = i;
        // The two stages are 7 apart modulo 25, so they differ in each row; row 20 gives "21;3".
        m.StageId = std::to_string(1 + i % 25) + ";" + std::to_string(1 + (i + 7) % 25);
        // Three rewards for the three rates below. "G" plus the row number matches the reward pool
        // group made for the same i, while the portrait group is P1 in all rows.
        m.RewardIdNum = "G" + std::to_string(i) + ";P1;10010," + std::to_string(i);
        m.RewardRate = "0.5;0.29;0.21";
        t.mapRewards.push_back(m);
        MtLuckRewardPoolConfig p;
        p.ID = i;
        p.RewardGroupId = "G" + std::to_string(i);
        // Five entries, one for each 0.2 in the next line; an entry added here needs its own rate
        // there.
        p.RewardIdNums = "{10002,1}&{10003,1}&{10011,1}&{10013,1}&{10010," + std::to_string(i) + "}";
        p.RewardRality = "0.2;0.2;0.2;0.2;0.2";
        t.rewardPools.push_back(p);
        MtLuckPortraitPoolConfig g;
        g.ID = i;
        g.PortraitGroupId = "P" + std::to_string(i);
        g.RarityLookup = 1 + i % 2;
        g.PotraitPiecesNum = 1 + i % 3;
        t.portraitPools.push_back(g);
        MtLuckPortraitRateConfig r;
        r.ID = i;
        r.RarityGroup = "rarity1,rarity2,rarity3,rarity4";
        r.PortraitRate = "[10,8,5,1];[6,5,3,1];[3,2,2,1];[2,1,1,1]";
        t.portraitRates.push_back(r);
    }
    return t;
}

void BM_RefreshPools200(benchmark::State& state) {
    ArchiveFixture fixture("luckyclimb-refresh", Wiring::Features);
    Prepare();
    MtLuckEventManager& m = *MtLuckEventManager::Instance();
    // Built once outside the loop, so the time to make the texts is not counted and each refresh
    // gets the same rows.
    const luckyclimb::MtLuckTables tables = BigTables();
    for (auto _ : state) m.BuildPools(tables);
}
BENCHMARK(BM_RefreshPools200)->Unit(benchmark::kMillisecond);

// The surplus draw of a full meter over 10,000 random albums (chips owned and won at random); the most
// draws one surplus draw took.
void BM_SurplusDraw(benchmark::State& state) {
    ArchiveFixture fixture("luckyclimb-surplus", Wiring::Features);
    Prepare();
    MtLuckEventManager& m = *MtLuckEventManager::Instance();
    engine::Random::InitState(77);
    long long chips = 0;
    for (auto _ : state) {
        // Filling the album and the rewards is setup, kept out of the measured time.
        state.PauseTiming();
        luckyclimb::RewardMap rewards;
        for (PortraitItemData& p : m.Album().PortraitList) {
            if (p.IsSpecial()) continue;
            // Writes to the manager's own album, so each iteration replaces the counts left by the
            // one before; special portraits are skipped and keep theirs.
            p.existChip = engine::Random::Range(0, p.chipSynthetiseNum + 1);
            if (engine::Random::Range(0, 3) == 0) rewards.Set(p.ChipID, engine::Random::Range(1, 4));
        }
        state.ResumeTiming();
        // The sum runs over all iterations and is reported as "chips", a total and not a mean per
        // draw.
        for (const auto& [chip, n] : m.DrawSurplusChips(2, rewards)) chips += n;
    }
    state.counters["maxDraws"] = m.Stats().maxSurplusDraws;
    state.counters["chips"] = static_cast<double>(chips);
}
BENCHMARK(BM_SurplusDraw)->Unit(benchmark::kMicrosecond)->Iterations(lexora::bench::FixedIterations(10000));

}  // namespace
}  // namespace lexora::bench


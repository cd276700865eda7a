// Advert rule costs: one interstitial check of the per-trigger rules (two key-value reads of the
// archive), and the eCPM threshold pass of one completed advert at its worst (target 1, eCPM 999: 999
// sends to the analytics side).
#include <benchmark/benchmark.h>

#include "ArchiveFixture.h"
#include "ads/ADManager.h"
#include "analytics/AnalyticsApi.h"
#include "data/archive/UPlayerPrefs.h"

namespace {

// Takes the default wiring, so the data manager is set up on a fresh folder but the game's
// features are not registered.
struct AdsFixture : lexora::bench::ArchiveFixture {
    AdsFixture() : ArchiveFixture("ads") {}
};

// Stands in for the analytics side: it offers one event group and counts calls on three channels
// in one total, passing nothing on.
struct CountingAnalytics : lexora::AnalyticsApi::Absent {
    // True for any argument, so the answer does not vary with the time of the run.
    bool IsInhour(int) override { return true; }
    std::vector<std::pair<std::string, std::vector<lexora::EcpmEvent>>> EcpmEventGroups() override {
        return {{"DoubleEcpmLoopSum1", {{"ecpm_1", 1, 48, 1 | 2 | 4, true}}}};
    }
    void FirebaseEvent(const std::string&, const std::string&) override { ++sends; }
    void AttributionEvent(const std::string&, const std::map<std::string, std::string>&) override { ++sends; }
    void FacebookEvent(const std::string&, double) override { ++sends; }
    long sends = 0;
};

void BM_InterstitialCheck(benchmark::State& state) {
    // Declared first, so it is destroyed last: the archive is still open when the logic goes.
    AdsFixture f;
    lexora::InterADLogic logic;
    logic.Init();
    lexora::ADConfig row;
    row.InterstitialBeginLevel = "0&0;1&0;2&0;3&0;4&0;5&0;6&0";
    row.InterstitialFirstWaitTime = "0&60;1&60;2&60;3&60;4&60;5&60;6&60";
    row.InterstitialWaitTime = "0&120;1&300;2&300;3&10,30&120,60;4&300;5&300;6&300";
    row.InterstitialCompleteLevel = "0&3;1&5;2&5;3&5;4&5;5&5;6&5";
    row.InterstitialMaxCount = "0&20;1&20;2&20;3&10;4&5;5&5;6&5";
    logic.RefreshConfig(row);
    // Records a show for the same 3 that the loop asks about, so the check runs with a show
    // already recorded.
    logic.RecordShowData(3);
    for (auto _ : state) benchmark::DoNotOptimize(logic.CanShowInter(3));
}
BENCHMARK(BM_InterstitialCheck);

void BM_EcpmThresholdWorstCase(benchmark::State& state) {
    AdsFixture f;
    auto analytics = std::make_shared<CountingAnalytics>();
    lexora::AnalyticsApi::Install(analytics);
    lexora::ADManager* manager = lexora::ADManager::Instance();
    manager->ShownAdECPM = 999;
    for (auto _ : state) {
        // Rewritten before each pass, so every iteration starts from the same stored value
        // whatever the last one left; the write is part of the measured time.
        lexora::UPlayerPrefs::SetDouble("DoubleEcpmLoopSum1", 0.5);
        manager->SendEcpmEvents();
    }
    // Divided by the iteration count: 9990 sends over 10 iterations show as 999.
    state.counters["sends"] = benchmark::Counter(static_cast<double>(analytics->sends), benchmark::Counter::kAvgIterations);
    lexora::AnalyticsApi::Install(nullptr);
}
BENCHMARK(BM_EcpmThresholdWorstCase)->Unit(benchmark::kMillisecond);

}  // namespace

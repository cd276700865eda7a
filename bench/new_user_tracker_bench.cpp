// Main-thread cost of one tracker record write (a prop use: the record read, counted and written back
// to the preferences) with 0 and 500 other keys in the preferences.
#include <benchmark/benchmark.h>

#include <string>

#include "ArchiveFixture.h"
#include "analytics/StatisticsUtils.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"

namespace {

void BM_TrackerPropUse(benchmark::State& state) {
    lexora::bench::ArchiveFixture fixture("tracker");
    engine::Debug::SetConsoleEnabled(false);
    for (int i = 0; i < state.range(0); ++i) lexora::UPlayerPrefs::SetString("BenchKey" + std::to_string(i), std::string(40, 'x'));
    lexora::StatisticsUtils* tracker = lexora::StatisticsUtils::Instance();
    for (auto _ : state) tracker->OnUseProp(10002, 0);
    state.counters["uses"] = tracker->GetUserEventData(lexora::UserEventType::UseProp)->useFreePropTimes;
    engine::Debug::SetConsoleEnabled(true);
}
BENCHMARK(BM_TrackerPropUse)->Arg(0)->Arg(500);

}  // namespace

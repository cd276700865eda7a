// Main-thread cost of one tracker record write (a prop use: the record read, counted and written back
// to the preferences) with 0 and 500 other keys in the preferences, and of one preference write with
// 10 and 5,000 keys; each with the commit of what it wrote (the end of its frame saves the preferences
// when they wait for it).
#include <benchmark/benchmark.h>

#include <string>

#include "ArchiveFixture.h"
#include "analytics/StatisticsUtils.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace {

void SavePrefs() {
    engine::PlayerPrefsStore& prefs = engine::Engine::Current().Prefs();
    if (prefs.Dirty()) prefs.Save();
}

void FillKeys(int64_t keys) {
    for (int64_t i = 0; i < keys; ++i) lexora::UPlayerPrefs::SetString("BenchKey" + std::to_string(i), std::string(40, 'x'));
    SavePrefs();
}

void BM_TrackerPropUse(benchmark::State& state) {
    lexora::bench::ArchiveFixture fixture("tracker");
    engine::Debug::SetConsoleEnabled(false);
    FillKeys(state.range(0));
    lexora::StatisticsUtils* tracker = lexora::StatisticsUtils::Instance();
    for (auto _ : state) {
        tracker->OnUseProp(10002, 0);
        SavePrefs();
    }
    state.counters["uses"] = tracker->GetUserEventData(lexora::UserEventType::UseProp)->useFreePropTimes;
    engine::Debug::SetConsoleEnabled(true);
}
BENCHMARK(BM_TrackerPropUse)->Arg(0)->Arg(500);

// One preference written and saved, among that many keys of 40 characters.
void BM_PreferenceWrite(benchmark::State& state) {
    lexora::bench::ArchiveFixture fixture("prefwrite");
    engine::Debug::SetConsoleEnabled(false);
    FillKeys(state.range(0));
    int32_t n = 0;
    for (auto _ : state) {
        lexora::UPlayerPrefs::SetInt("BenchCounter", ++n);
        SavePrefs();
    }
    engine::Debug::SetConsoleEnabled(true);
}
BENCHMARK(BM_PreferenceWrite)->Arg(10)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

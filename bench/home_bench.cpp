// Start-up of the composed game on the packaged assets and virtual time, up to the first frame of the
// home page for a returning player and up to the first level's entry for a new player; and one frame of
// game logic on the open home page. Read the CPU column.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

#include "GameFixture.h"
#include "engine/Debug.h"

namespace {

using namespace lexora::bench;

// Times start-ups on the data folder up to the first frame after done() holds; a fresh install each time
// when asked.
void TimeStartups(benchmark::State& state, const std::filesystem::path& dir, const std::function<bool()>& done,
                  bool freshInstall) {
    int frames = 0;
    for (auto _ : state) {
        if (freshInstall) {
            state.PauseTiming();
            std::filesystem::remove_all(dir);
            state.ResumeTiming();
        }
        engine::Engine eng(Options(dir));
        eng.LoadSceneNow(lexora::ComposeGame(eng));
        frames = RunUntil(eng, done);
        if (frames >= 0) eng.Step(1.0f / 60.0f);  // the first frame after it
        state.PauseTiming();
        Shutdown(eng);
        if (frames < 0) {
            state.SkipWithError("start-up did not get there");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

void BM_StartupToHomePageFirstFrame(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    const std::filesystem::path dir = DataDir("lexora-bench-home-returning");
    if (!PrepareReturningPlayer(dir)) {
        state.SkipWithError("the returning player could not be prepared");
        return;
    }
    TimeStartups(state, dir, HomeOpened, false);
}
BENCHMARK(BM_StartupToHomePageFirstFrame)->Unit(benchmark::kMillisecond);

// The play page is not part of the game yet: a new player's start-up ends where the first level is
// entered, which is where its page will open.
void BM_StartupToFirstLevelEntry(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    TimeStartups(state, DataDir("lexora-bench-home-new"), GameEntered, true);
}
BENCHMARK(BM_StartupToFirstLevelEntry)->Unit(benchmark::kMillisecond);

void BM_HomePageFrame(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    const std::filesystem::path dir = DataDir("lexora-bench-home-frame");
    if (!PrepareReturningPlayer(dir)) {
        state.SkipWithError("the returning player could not be prepared");
        return;
    }
    engine::Engine eng(Options(dir));
    eng.LoadSceneNow(lexora::ComposeGame(eng));
    if (RunUntil(eng, HomeOpened) < 0) {
        state.SkipWithError("the home page did not open");
        return;
    }
    for (int i = 0; i < 120; ++i) eng.Step(1.0f / 60.0f);  // past the opening and the queue's first pass
    for (auto _ : state) eng.Step(1.0f / 60.0f);
    state.SetLabel("home page open, no feature installed");
}
BENCHMARK(BM_HomePageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

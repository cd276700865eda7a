// Cost of one main-loop frame after start-up (no page open) and of a full start-up on virtual time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/startup/GApplication.h"
#include "app/startup/LaunchScreen.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "main/GameRoot.h"

namespace {

// Measures start-up by stepping an engine by hand, with no real clock pacing the frames. Both
// benchmarks build an engine from the same options and hand it to RunStartup, which loads the
// composed game and steps it until start-up is over. One then times single further steps; the
// other times engine construction and the whole run, and clears the static state between
// iterations.
engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.dataDir = (std::filesystem::temp_directory_path() / "lexora-bench-startup").string();
    options.assetsDir = LEXORA_BUILD_ASSETS;
    return options;
}

// Frames until start-up has finished and the launch screen is gone; -1 when it did not finish.
int RunStartup(engine::Engine& eng) {
    eng.LoadSceneNow(lexora::ComposeGame(eng));
    int frames = 0;
    // The cap is 2000 steps of 1/60 s, about 33 s of virtual time. The test comes before the step,
    // so the result is the number of steps taken.
    while (frames < 2000) {
        lexora::GApplication* app = lexora::GApplication::CurrentInstance();
        if (app && app->Initialized() && !engine::GameObject::Find("GApplication/LaunchScreen")) return frames;
        eng.Step(1.0f / 60.0f);
        ++frames;
    }
    return -1;
}

void BM_MainLoopFrameAfterStartup(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Engine eng(Options());
    if (RunStartup(eng) < 0) {
        state.SkipWithError("start-up did not finish");
        return;
    }
    for (auto _ : state) eng.Step(1.0f / 60.0f);
    state.SetLabel("66 managers, launch screen gone");
}
BENCHMARK(BM_MainLoopFrameAfterStartup)->Unit(benchmark::kMicrosecond);

void BM_FullStartup(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    int frames = 0;
    for (auto _ : state) {
        engine::Engine eng(Options());
        frames = RunStartup(eng);
        state.PauseTiming();
        if (frames < 0) {
            state.SkipWithError("start-up did not finish");
            break;
        }
        // The dispatcher and the pool are reached statically and outlive eng, so they are emptied
        // before the next iteration builds its engine.
        eng.Shutdown();
        lexora::EventDispatcher::Cleanup();
        lexora::SingletonPool::Clear();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_FullStartup)->Unit(benchmark::kMillisecond);

}  // namespace

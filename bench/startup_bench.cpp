// Cost of one main-loop frame after start-up (no page open) and of a full start-up on virtual time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/startup/GApplication.h"
#include "app/startup/GameScenes.h"
#include "app/startup/LaunchScreen.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.dataDir = (std::filesystem::temp_directory_path() / "lexora-bench-startup").string();
    return options;
}

// Frames until start-up has finished and the launch screen is gone.
int RunStartup(engine::Engine& eng) {
    lexora::RegisterGameScenes(eng);
    eng.LoadSceneNow("Game");
    int frames = 0;
    while (frames < 2000) {
        lexora::GApplication* app = lexora::GApplication::CurrentInstance();
        if (app && app->Initialized() && !engine::GameObject::Find("GApplication/LaunchScreen")) break;
        eng.Step(1.0f / 60.0f);
        ++frames;
    }
    return frames;
}

void BM_MainLoopFrameAfterStartup(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Engine eng(Options());
    RunStartup(eng);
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
        eng.Shutdown();
        lexora::EventDispatcher::Cleanup();
        lexora::SingletonPool::Clear();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_FullStartup)->Unit(benchmark::kMillisecond);

}  // namespace

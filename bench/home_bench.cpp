// Start-up of the composed game on the packaged assets and virtual time, up to the first frame of the
// home page for a returning player and up to the first level's entry for a new player; and one frame of
// game logic on the open home page. Read the CPU column.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/startup/GApplication.h"
#include "app/startup/GameManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "home/UIHomePage.h"
#include "main/GameRoot.h"

namespace {

std::filesystem::path DataDir(const char* name) { return std::filesystem::temp_directory_path() / name; }

engine::EngineOptions Options(const std::filesystem::path& dataDir) {
    engine::EngineOptions options;
    options.dataDir = dataDir.string();
    options.assetsDir = LEXORA_BUILD_ASSETS;
    return options;
}

// Frames until the predicate holds (at most 2000); -1 when it never did.
int RunUntil(engine::Engine& eng, const std::function<bool()>& done) {
    for (int frames = 0; frames < 2000; ++frames) {
        if (done()) return frames;
        eng.Step(1.0f / 60.0f);
    }
    return -1;
}

bool HomeOpened() {
    lexora::UIHomePage* home = engine::FindObjectOfType<lexora::UIHomePage>();
    return home && home->isOpened;
}

bool GameEntered() {
    lexora::GApplication* app = lexora::GApplication::CurrentInstance();
    return app && app->Initialized() && lexora::GameManager::Instance()->IsAlreadyEnterGame;
}

void Shutdown(engine::Engine& eng) {
    eng.Shutdown();
    lexora::EventDispatcher::Cleanup();
    lexora::SingletonPool::Clear();
}

// A data folder whose player is past the first level: one start-up as a new player, then the record
// moved on.
bool PrepareReturningPlayer(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    {
        engine::Engine eng(Options(dir));
        eng.LoadSceneNow(lexora::ComposeGame(eng));
        const bool entered = RunUntil(eng, GameEntered) >= 0;
        Shutdown(eng);
        if (!entered) return false;
    }
    lexora::SQLite3Operate archive((dir / "Dynamic.db").string(), lexora::SQLite3OpenFlags::ReadWrite);
    return archive.IsOpen() && archive.Exec("UPDATE PlayerData SET CurrentLevel = 40005");
}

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

// Start-up of the composed game on the packaged assets and virtual time, up to the first frame of the
// home page for a returning player (headless, and with that first frame drawn by the software renderer,
// which decodes the pictures the page shows) and up to the first level's entry for a new player; and one
// frame of game logic on the open home page. Read the CPU column; rss_mb is the resident memory at the
// home page's first frame.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "GameFixture.h"
#include "engine/Debug.h"
#include "engine/render/UIRenderer.h"

namespace {

using namespace lexora::bench;

// Resident memory of the process in MB (0 when it cannot be read).
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The software renderer drawing the UI into an off-screen 720 x 1280 surface once attached.
struct OffscreenDraw {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::unique_ptr<engine::UIRenderer> renderer = sdl ? std::make_unique<engine::UIRenderer>(sdl) : nullptr;
    void Attach(engine::Engine& eng) {
        if (!renderer) return;
        eng.AddSystem(engine::FramePhase::Render, [this] {
            SDL_RenderClear(sdl);
            renderer->Draw();
        });
    }
    ~OffscreenDraw() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
};

// Times start-ups on the data folder up to the first frame after done() holds (drawn when asked); a fresh
// install each time when asked.
void TimeStartups(benchmark::State& state, const std::filesystem::path& dir, const std::function<bool()>& done,
                  bool freshInstall, bool drawFirstFrame = false) {
    int frames = 0;
    double rss = 0;
    for (auto _ : state) {
        if (freshInstall) {
            state.PauseTiming();
            std::filesystem::remove_all(dir);
            state.ResumeTiming();
        }
        engine::Engine eng(Options(dir));
        eng.LoadSceneNow(lexora::ComposeGame(eng));
        frames = RunUntil(eng, done);
        std::unique_ptr<OffscreenDraw> draw;
        if (frames >= 0 && drawFirstFrame) {
            state.PauseTiming();  // the renderer's own set-up is not part of the start
            draw = std::make_unique<OffscreenDraw>();
            draw->Attach(eng);
            state.ResumeTiming();
        }
        if (frames >= 0) eng.Step(1.0f / 60.0f);  // the first frame after it
        state.PauseTiming();
        rss = ResidentMegabytes();
        if (draw && !draw->renderer) {
            Shutdown(eng);
            state.SkipWithError("no software renderer");
            break;
        }
        Shutdown(eng);
        draw.reset();
        if (frames < 0) {
            state.SkipWithError("start-up did not get there");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["rss_mb"] = rss;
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

// The same start-up with the home page's first frame drawn, as on a screen.
void BM_StartupToHomePageFirstFrameDrawn(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    const std::filesystem::path dir = DataDir("lexora-bench-home-returning-drawn");
    if (!PrepareReturningPlayer(dir)) {
        state.SkipWithError("the returning player could not be prepared");
        return;
    }
    TimeStartups(state, dir, HomeOpened, false, true);
}
BENCHMARK(BM_StartupToHomePageFirstFrameDrawn)->Unit(benchmark::kMillisecond);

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

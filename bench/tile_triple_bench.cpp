// The triple level in play on a 300-tile board: the game logic of one frame while tiles fly into the
// hand (the rule's frame and the tween update), and a tap to its board saved in the preferences, with
// its 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "GameFixture.h"
#include "TileBoardFixture.h"
#include "app/resources/ResourcesManager.h"
#include "engine/Debug.h"
#include "engine/tween/Tween.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/UITileGame.h"

namespace {

using namespace lexora::bench;


struct TriplePage : EnteredGame {
    lexora::UITileGame* page = nullptr;
    std::shared_ptr<const lexora::DataAsset> board = Board300();
    explicit TriplePage(const char* name) : EnteredGame(name) {
        if (!ready) return;
        engine::GameObject* go = lexora::ResourcesManager::Instance()->Instantiate("UI/TileGame/UITileGameMain", nullptr, true);
        page = go ? go->GetComponent<lexora::UITileGame>() : nullptr;
        if (page) Reopen();
    }
    void Reopen() { page->Open(0, board, 9300, false); }
    // Taps the first free tile of the board; false when none is left or the hand is nearly full.
    bool TapOne() {
        if (page->displaySelectBlocks.size() >= 5) return false;
        for (lexora::BaseBlock* b : page->blocks) {
            if (b->IsActive()) {
                b->OnTap();
                return true;
            }
        }
        return false;
    }
    bool Flying() const {
        return std::any_of(page->animationBlocks.begin(), page->animationBlocks.end(), [](lexora::BaseBlock* b) { return b->IsFlying(); });
    }
};

void BM_TripleFrameLogicWithFlights300(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    TriplePage game("lexora-bench-triple-frame");
    if (!game.page) return state.SkipWithError("the page was not made");
    if (game.page->blocks.size() != 300) return state.SkipWithError(("the page opened " + std::to_string(game.page->blocks.size()) + " tiles").c_str());
    int frames = 0;
    for (auto _ : state) {
        if (!game.Flying()) {
            state.PauseTiming();
            for (int i = 0; i < 3; ++i) {
                if (!game.TapOne()) {
                    game.Reopen();
                    game.TapOne();
                }
            }
            state.ResumeTiming();
        }
        game.page->Update();
        engine::TweenManager::Get().Update();
        if (++frames % 8 == 0) {
            state.PauseTiming();
            game.eng->RunFrames(1, 1.0f / 60);  // time moves on: the flights land
            state.ResumeTiming();
        }
    }
    state.counters["board"] = static_cast<double>(game.page->blocks.size());
}
BENCHMARK(BM_TripleFrameLogicWithFlights300)->Unit(benchmark::kMicrosecond);

void BM_TripleTapToSaved300(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    TriplePage game("lexora-bench-triple-tap");
    if (!game.page || game.page->blocks.size() != 300) return state.SkipWithError("the page did not open its board");
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        if (game.page->displaySelectBlocks.size() >= 5 || game.page->blocks.empty()) {
            game.eng->RunFrames(60, 1.0f / 60);
            if (game.page->displaySelectBlocks.size() >= 5 || game.page->blocks.empty()) game.Reopen();
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        // The tap saves the board, the hand and the recall area in one flush.
        game.TapOne();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}
BENCHMARK(BM_TripleTapToSaved300)->Unit(benchmark::kMicrosecond);

}  // namespace

// The Pebblix page over the Lua game, one frame at a time on the composed game: the scene with its
// script host, the largest packaged level laid by the script, the page open over it.
#include <benchmark/benchmark.h>

#include "GameFixture.h"
#include "engine/Scene.h"
#include "framework/script/XLuaManager.h"
#include "tile/modes/pebblix/PebblixBoard.h"
#include "tile/modes/pebblix/UIPebblixLevel.h"
#include "ui/framework/pages/PageManager.h"

namespace {

using namespace lexora::bench;

constexpr float kFrame = 1.0f / 60;

struct PebblixGame : EnteredGame {
    bool playing = false;
    PebblixGame() : EnteredGame("pebblix") {
        if (!ready) return;
        if (!engine::SceneManager::HasScene("Pebblix")) {
            engine::SceneManager::RegisterScene("Pebblix", [](engine::Scene&) { lexora::pebblix::BuildPebblixScene(); });
        }
        engine::SceneManager::LoadSceneAdditiveAsync("Pebblix", {});
        eng->RunFrames(5, kFrame);
        lexora::pebblix::PebblixBoard* board = lexora::pebblix::PebblixBoard::Current();
        lexora::XLuaManager* host = lexora::XLuaManager::CurrentInstance();
        if (!board || !host) return;
        board->levelPath = "Assets/Bundles/Pebblix/Datas/pebblix_05.txt";
        host->GameBegin();
        host->SetCamState(true);
        lexora::PageManager::Instance()->OpenUI(lexora::pebblix::UIPebblixLevel::kPageName);
        eng->RunFrames(60, kFrame);
        playing = board->Tiles().size() > 40 && lexora::pebblix::UIPebblixLevel::Current() != nullptr;
    }
};

void BM_PebblixPageFrame(benchmark::State& state) {
    PebblixGame game;
    if (!game.playing) {
        state.SkipWithError("the Pebblix level did not start");
        return;
    }
    for (auto _ : state) game.eng->RunFrames(1, kFrame);
}
BENCHMARK(BM_PebblixPageFrame)->Unit(benchmark::kMillisecond);

}  // namespace

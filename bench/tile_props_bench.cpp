// The triple props on a 300-tile board: the board's rebuild (covers, draw order, masks) that closes a
// shuffle, a magnet use and a revive; the shuffle's exchange; the game logic of one frame during the
// shuffle's spin (every tile repositioned); and a whole revive of seven hand tiles.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "GameFixture.h"
#include "TileBoardFixture.h"
#include "app/resources/ResourcesManager.h"
#include "engine/Debug.h"
#include "engine/tween/Tween.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/BlockCreate.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/engine2d/TileRevive.h"
#include "tile/engine2d/TileShuffle.h"
#include "tile/engine2d/UITileGame.h"

namespace {

using namespace lexora::bench;

struct PropsPage : EnteredGame {
    lexora::UITileGame* page = nullptr;
    std::shared_ptr<const lexora::DataAsset> board = Board300();
    std::mt19937 random{2027};
    explicit PropsPage(const char* name) : EnteredGame(name) {
        if (!ready) return;
        engine::GameObject* go = lexora::ResourcesManager::Instance()->Instantiate("UI/TileGame/UITileGameMain", nullptr, true);
        page = go ? go->GetComponent<lexora::UITileGame>() : nullptr;
        if (page) Reopen();
    }
    void Reopen() {
        if (lexora::PropRoot* panel = lexora::PropRoot::AttachTo(*page)) panel->SetRandomEngine(&random);
        page->Open(0, board, 9300, false);
    }
    lexora::PropRoot* Panel() const { return page->propRoot.Get(); }
    void Tap(int n) {
        for (int i = 0; i < n; ++i) {
            for (lexora::BaseBlock* b : page->blocks) {
                if (b->IsActive() && b->cardData.card == i) {
                    b->OnTap();
                    break;
                }
            }
        }
    }
    void Settle() { eng->RunFrames(90, 1.0f / 60); }
};

void BM_PropRebuild300(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    PropsPage game("lexora-bench-props-rebuild");
    if (!game.page || game.page->blocks.size() != 300) return state.SkipWithError("the page did not open its board");
    // A board after a shuffle: the closing rebuild the shuffle, the magnet and the revive share.
    game.Panel()->ShuffleAction()->DoActionFree();
    game.Settle();
    lexora::BlockCreate* builder = game.page->Builder();
    for (auto _ : state) {
        builder->SortBlocks(game.page->blocks);
        lexora::BlockUtil::AddUseProp1BlocksPresent(game.page->useProp1Blocks);
        builder->BlockSortOrder();
        game.page->SetBlockMask();
    }
    state.counters["board"] = static_cast<double>(game.page->blocks.size());
}
BENCHMARK(BM_PropRebuild300)->Unit(benchmark::kMicrosecond);

void BM_ShuffleExchange300(benchmark::State& state) {
    std::mt19937 random(7);
    lexora::ShuffleExchange base(random);
    base.SetCardGroup({1, 1, 4}, 0, nullptr);
    for (int k = 0; k < 300; ++k) {
        lexora::Polar p;
        p.cardData.card = p.cardData.showCard = (k / 3) % 20;
        p.isActive = k % 4 == 0;
        p.origin = k;
        base.AddPlace(p, {static_cast<float>(k), 0});
    }
    for (auto _ : state) {
        lexora::ShuffleExchange e = base;
        e.DoChange(0, 3, false);
        benchmark::DoNotOptimize(e.polars.data());
    }
}
BENCHMARK(BM_ShuffleExchange300)->Unit(benchmark::kMicrosecond);

void BM_ShuffleSpinFrameLogic300(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    PropsPage game("lexora-bench-props-spin");
    if (!game.page || game.page->blocks.size() != 300) return state.SkipWithError("the page did not open its board");
    lexora::Shuffle* shuffle = game.Panel()->ShuffleAction();
    for (auto _ : state) {
        if (!shuffle->IsRunning()) {
            state.PauseTiming();
            shuffle->DoActionFree();
            state.ResumeTiming();
        }
        // One frame's logic: the rule's frame and the tween update, which moves all 300 tiles.
        game.page->Update();
        engine::TweenManager::Get().Update();
        state.PauseTiming();
        game.eng->RunFrames(1, 1.0f / 60);  // time moves on through the three phases
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShuffleSpinFrameLogic300)->Unit(benchmark::kMicrosecond);

void BM_Revive300(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    PropsPage game("lexora-bench-props-revive");
    if (!game.page || game.page->blocks.size() != 300) return state.SkipWithError("the page did not open its board");
    lexora::FailedReturnBoard revive(*game.page);
    for (auto _ : state) {
        state.PauseTiming();
        game.Reopen();
        game.Tap(6);
        game.Settle();
        state.ResumeTiming();
        // Six hand tiles back: five into the recall columns, one onto the board, the board rebuilt.
        revive.DoAction(6);
    }
}
BENCHMARK(BM_Revive300)->Unit(benchmark::kMicrosecond);

}  // namespace

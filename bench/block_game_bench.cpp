// The block game's turn and save on the packaged content: one placement from the drop to the next
// dealt round (a piece completing a row, the scoring, the finish test and the generator's deal of
// three pieces), and the score mode's save of a half-full board with three offered pieces into the player
// preferences. Goals: under 1 ms and under 2 ms (wall and CPU).
#include <benchmark/benchmark.h>

#include "ArchiveFixture.h"
#include "app/core/EventDispatcher.h"
#include "engine/Debug.h"
#include "minigames/block/GameManager.h"
#include "minigames/block/PuzzleDrop.h"

namespace {

using namespace lexora;
using namespace lexora::block;

struct BlockGame {
    bench::ArchiveFixture archive{"block-game"};
    GameManager game;
    BlockGame() {
        engine::Debug::SetConsoleEnabled(false);
        game.Init();
        game.Generator().Seed(57);
    }
};

void BM_PlacementToNextRound(benchmark::State& state) {
    BlockGame g;
    g.game.StartNewGame(GameModeType::Normal, 0);
    const PuzzlePtr single = PuzzleDataManager::GetPuzzle(10);
    for (auto _ : state) {
        state.PauseTiming();
        // Row 0 full but for (0, 0) and row 5 full; the single cell is the round's last piece.
        g.game.Board().Deserialize("1-0-0-0-0-1_1-7,40-47");
        g.game.PuzzlesRoot().SetPuzzlesRootData({single, nullptr, nullptr}, false);
        state.ResumeTiming();
        DropPuzzle(*g.game.PuzzlesRoot().GetPuzzleItemData(0), {0, 0});
        benchmark::DoNotOptimize(g.game.Round());
    }
    if (!g.game.GameStart()) state.SkipWithError("the game ended");
}
BENCHMARK(BM_PlacementToNextRound)->MeasureProcessCPUTime()->UseRealTime();

void BM_ScoreModeSave(benchmark::State& state) {
    BlockGame g;
    g.game.StartGame(1);
    g.game.Board().Deserialize("1-0-0-0-0-1_0-6,9-15,16-22,25-31&1025-1-1-0-0-2_33,35,37");
    for (auto _ : state) g.game.CurrentGameMode()->Archive();
}
BENCHMARK(BM_ScoreModeSave)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

// The block play page, one frame at a time on the composed game: a frame while a piece is dragged over
// a half-full board (its previews and the board redrawn at every move), and the frames of a three-line
// erase (the placement, its sweeps, the score count-up and the score effects of the endless mode).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "GameFixture.h"
#include "engine/Debug.h"
#include "engine/ui/EventSystem.h"
#include "minigames/block/GameManager.h"
#include "minigames/block/PuzzleDataManager.h"
#include "minigames/block/PuzzleDrop.h"
#include "minigames/block/ui/GamePage.h"

namespace {

using namespace lexora::bench;
using lexora::block::ChessboardData;
using lexora::block::GameManager;
using lexora::block::GameModeType;
using lexora::block::GamePage;
using lexora::block::PuzzleDataManager;

constexpr float kFrame = 1.0f / 60;

// Board texts: "state-gem-count-overlay-count-colour_cells".
std::string Cells(int colour, const std::string& cells) { return "1-0-0-0-0-" + std::to_string(colour) + "_" + cells; }

// Rows 4 to 7 filled but for column 7, and a few blocks above: 32 of 64 cells, no line complete.
std::string HalfFull() {
    std::string cells;
    for (int y = 4; y < 8; ++y) {
        for (int x = 0; x < 7; ++x) cells += (cells.empty() ? "" : ",") + std::to_string(x + 8 * y);
    }
    for (int i : {1, 10, 19, 26}) cells += "," + std::to_string(i);
    return Cells(2, cells);
}

// Rows 5 to 7 filled but for column 0, and a few blocks above: a vertical bar of three at (0, 5)
// erases three lines and leaves the blocks above.
std::string ThreeLinesOpen() {
    std::string cells;
    for (int y = 5; y < 8; ++y) {
        for (int x = 1; x < 8; ++x) cells += (cells.empty() ? "" : ",") + std::to_string(x + 8 * y);
    }
    for (int i : {2, 11, 20, 29, 36}) cells += "," + std::to_string(i);
    return Cells(4, cells);
}

struct BlockPage : EnteredGame {
    GamePage* page = nullptr;
    explicit BlockPage(const char* name) : EnteredGame(name) {
        if (!ready) return;
        GameManager* game = GameManager::Instance();
        game->Init();
        game->StartNewGame(GameModeType::Normal, 0);
        eng->RunFrames(30, kFrame);
        page = GamePage::Current();
    }
    GameManager& Game() const { return *GameManager::Instance(); }
    // Three of the catalogue's shape `key` offered.
    bool Offer(int64_t key) {
        lexora::block::PuzzlePtr shape = PuzzleDataManager::GetPuzzle(key);
        if (!shape) return false;
        Game().PuzzlesRoot().SetPuzzlesRootData({shape, shape, shape}, false);
        page->Refresh();
        return true;
    }
};

engine::PointerEventData At(float x, float y) {
    engine::PointerEventData e;
    e.position = {x, y};
    e.pressPosition = e.position;
    return e;
}

void BM_BlockPageDragFrame(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(std::getenv("BENCH_LOG") != nullptr);
    BlockPage game("lexora-bench-block-drag");
    if (!game.page) return state.SkipWithError("the block page did not open");
    game.Game().Board().Deserialize(HalfFull());
    if (!game.Offer(180)) return state.SkipWithError("no 3 by 3 square in the catalogue");
    // The square lifted from slot 0 and moved to and fro over the board's middle rows, where it fits in
    // some places and not in others, one move per frame.
    engine::PointerEventData press = At(150, 300);
    game.page->OnPieceBeginDrag(0, &press);
    engine::PointerEventData over = At(320, 640);
    game.page->OnPieceDrag(0, &over);
    const lexora::block::PuzzleItemData* dragged = game.Game().PuzzlesRoot().GetPuzzleItemData(0);
    if (!game.Game().GameStart() || dragged->DragInfo.PositionInChessboard.x < 0) {
        return state.SkipWithError("the square is not dragged over the board");
    }
    int i = 0;
    for (auto _ : state) {
        engine::PointerEventData move = At(200.0f + static_cast<float>(i % 12) * 30, 520.0f + static_cast<float>(i % 5) * 40);
        game.page->OnPieceDrag(0, &move);
        game.eng->Step(kFrame);
        ++i;
    }
    game.page->OnPieceEndDrag(0, &press);
}
BENCHMARK(BM_BlockPageDragFrame)->Unit(benchmark::kMicrosecond);

void BM_BlockPageThreeLineEraseFrames(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    BlockPage game("lexora-bench-block-erase");
    if (!game.page) return state.SkipWithError("the block page did not open");
    lexora::block::PuzzlePtr bar = PuzzleDataManager::GetPuzzle(31);
    if (!bar || bar->Width != 1 || bar->Height != 3) return state.SkipWithError("no vertical bar of three (key 31)");
    // The placement and the 30 frames after it (the sweeps end after 0.21 s, the score count-up and
    // popup within the half second); the time is per frame.
    constexpr int kFrames = 30;
    for (auto _ : state) {
        state.PauseTiming();
        game.page->OnStartGame(GameModeType::Normal, false, 0);
        game.Game().Board().Deserialize(ThreeLinesOpen());
        game.Offer(31);
        state.ResumeTiming();
        lexora::block::PuzzleItemData* item = game.Game().PuzzlesRoot().GetPuzzleItemData(0);
        if (!lexora::block::DropPuzzle(*item, {0, 5}) || game.Game().Board().FilledCellsCount() != 5) {
            return state.SkipWithError("the bar did not erase the three lines");
        }
        for (int f = 0; f < kFrames; ++f) game.eng->Step(kFrame);
    }
    // Frames per second; the time of one frame is its inverse.
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_BlockPageThreeLineEraseFrames)->Unit(benchmark::kMillisecond);

}  // namespace

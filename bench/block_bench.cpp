// The block board's per-move and per-placement work: one drag-preview update of a 5 by 5 piece over a
// half-full board (through the event bus, as the piece view raises it), and the three offered pieces
// re-checking where they fit after a placement. Goal: under 20 us each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "engine/Debug.h"
#include "minigames/block/BlockPool.h"
#include "minigames/block/BlockRules.h"

namespace {

using namespace lexora;
using namespace lexora::block;

struct Host : PuzzleHost {
    const ChessboardData* Chessboard() const override { return board; }
    bool RotateMode() const override { return false; }
    GameModeType CurrentGameModeType() const override { return GameModeType::Normal; }
    const ChessboardData* board = nullptr;
};

// A board, three offered pieces and a hold slot, wired as the game manager wires them.
struct Game {
    Game() {
        engine::Debug::SetConsoleEnabled(false);
        EventDispatcher::Cleanup();
        PuzzleDataManager::Init({BlockPool(5, "5.1.11111"), BlockPool(18, "3.3.111111111"), BlockPool(24, "4.2.11100011"),
                                 BlockPool(25, "5.5.1111110000100001000010000")});
        host.board = &board;
        board.Init();
        root.Init();
        holder.Init();
    }
    ~Game() { EventDispatcher::Cleanup(); }
    // Fills 32 cells, and among them the rest of row 0 and column 0 and of row 7 and column 7, so that
    // the large L at (0, 0) and at (3, 3) fits and completes a row and a column at each.
    void HalfFill() {
        std::set<int> keepFree;
        for (Vector2Int at : {Vector2Int{0, 0}, Vector2Int{3, 3}}) {
            for (int i = 0; i < 5; ++i) {
                keepFree.insert(at.x + i + 8 * at.y);
                keepFree.insert(at.x + 8 * (at.y + i));
            }
        }
        std::vector<int> filled = {5, 6, 7, 40, 48, 56, 57, 58, 60, 61, 62, 63, 15, 23, 39, 47, 55};
        for (int i = 0; i < 64 && filled.size() < 32; ++i) {
            if (!keepFree.count(i) && std::find(filled.begin(), filled.end(), i) == filled.end()) filled.push_back(i);
        }
        Fill(filled);
    }
    // Every other cell: nothing of two neighbouring cells fits anywhere.
    void CheckerFill() {
        std::vector<int> filled;
        for (int i = 0; i < 64; ++i) {
            if ((i % 8 + i / 8) % 2 == 0) filled.push_back(i);
        }
        Fill(filled);
    }
    void Fill(const std::vector<int>& cells) {
        std::string text = "1-0-0-0-0-0_";
        for (size_t i = 0; i < cells.size(); ++i) text += (i ? "," : "") + std::to_string(cells[i]);
        board.Deserialize(text);
    }

    Host host;
    ChessboardData board;
    PuzzlesRootData root{&host};
    PuzzleHolderData holder{&host};
};

void BM_DragPreviewUpdate(benchmark::State& state) {
    Game game;
    game.HalfFill();
    game.root.SetPuzzlesRootData({PuzzleDataManager::GetPuzzle(25, 0)}, false);
    PuzzleItemData& item = *game.root.PuzzleItemsData[0];
    EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemBeginDrag>(&item);
    const Vector2Int positions[2] = {{0, 0}, {3, 3}};
    int next = 0;
    for (auto _ : state) {
        item.DragInfo.SetChessboardPosition(positions[next]);
        next ^= 1;
        EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemDrag>(static_cast<engine::PointerEventData*>(nullptr), &item);
    }
    if (!item.DragInfo.CanPlace || game.board.ErasePreviewCells().size() < 16 || game.board.FilledCellsCount() != 32) {
        state.SkipWithError("the preview is not the one measured");
    }
}
BENCHMARK(BM_DragPreviewUpdate);

// The three offered pieces (the large L, the 3 by 3 square, a five-cell S) re-check the board after a
// placement. Argument 0: a checkerboard, where none fits and each scans every position; 1: the board of
// the drag benchmark, where the L fits at its first free position and the others scan further.
void BM_RecheckThreePiecesAfterPlacement(benchmark::State& state) {
    Game game;
    if (state.range(0) == 0) {
        game.CheckerFill();
    } else {
        game.HalfFill();
    }
    game.root.SetPuzzlesRootData(
        {PuzzleDataManager::GetPuzzle(25, 0), PuzzleDataManager::GetPuzzle(18, 0), PuzzleDataManager::GetPuzzle(24, 0)}, false);
    for (auto _ : state) game.root.CheckPuzzleCanPlace();
    const bool noneFits = state.range(0) == 0;
    for (PuzzleItemData* item : game.root.GetCurrentPuzzleItems()) {
        if (noneFits && !item->GetFilledCells()[0]->HasState(CellState::CannotPlace)) state.SkipWithError("a piece fits: not the full scan");
    }
}
BENCHMARK(BM_RecheckThreePiecesAfterPlacement)->Arg(0)->Arg(1);

}  // namespace

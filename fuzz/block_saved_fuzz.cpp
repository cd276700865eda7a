// Fuzzes the three readers of a saved block game: the board text, the offered-pieces text and the
// holder text. The first byte picks the reader ("0" the board, "1" the offered pieces, "2" the holder,
// by its value modulo 3) and seeds the random draws; the rest is the text. A text must read
// without a crash or an out-of-range access, leave the filled-cell count equal to the board, and
// read back to itself once written; the bomb on a read board keeps the count too.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "minigames/block/BlockPool.h"
#include "minigames/block/BlockRules.h"

namespace {

using namespace lexora::block;

void Check(bool ok) {
    if (!ok) std::abort();
}

struct Host : PuzzleHost {
    const ChessboardData* Chessboard() const override { return board; }
    bool RotateMode() const override { return rotate; }
    GameModeType CurrentGameModeType() const override { return GameModeType::Normal; }
    const ChessboardData* board = nullptr;
    bool rotate = true;
};

struct Game {
    Game() {
        host.board = &board;
        board.Init();
        root.Init();
        holder.Init();
    }
    Host host;
    ChessboardData board;
    PuzzlesRootData root{&host};
    PuzzleHolderData holder{&host};
};

Game& TheGame() {
    static Game game;
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Clock::Install(std::make_shared<engine::VirtualClock>());
    // A catalogue like the shipped one: one, two and four orientations, a 5 by 5 shape and an alien.
    PuzzleDataManager::Init({BlockPool(1, "1.1.1"), BlockPool(5, "5.1.11111"), BlockPool(6, "2.2.1110"), BlockPool(7, "2.2.1111"),
                             BlockPool(11, "3.3.111100100"), BlockPool(12, "3.2.110011"), BlockPool(18, "3.3.111111111"),
                             BlockPool(23, "3.3.101010101", true), BlockPool(25, "5.5.1111110000100001000010000")});
    TheGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    engine::Random::InitState(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Game& game = TheGame();
    switch (data[0] % 3) {
        case 0: {
            game.board.Deserialize(text);
            Check(game.board.FilledCellsCount() == game.board.CountFilledCells());
            const std::string written = game.board.Serialize();
            game.board.Deserialize(written);
            Check(game.board.Serialize() == written);
            for (int count : game.board.GetChessboardGEMCount()) Check(count >= 0 && count <= 64);
            game.board.EraseAll();
            Check(game.board.FilledCellsCount() == game.board.CountFilledCells());
            break;
        }
        case 1: {
            game.root.Deserialize(text);
            const std::string written = game.root.Serialize();
            for (PuzzleItemData* item : game.root.GetCurrentPuzzleItems()) item->Rotate();
            Check(game.root.Serialize() == written);  // written as dealt, turned or not
            game.root.Deserialize(written);
            Check(game.root.Serialize() == written);
            break;
        }
        default: {
            game.holder.Deserialize(text);
            const std::string written = game.holder.Serialize();
            if (PuzzleItemData* held = game.holder.GetPuzzleItemData()) held->Rotate();
            Check(game.holder.Serialize() == written);
            game.holder.Deserialize(written);
            Check(game.holder.Serialize() == written);
            break;
        }
    }
    return 0;
}

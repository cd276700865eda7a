// A block game's rules objects on their own: the event bus emptied, a virtual clock, a seeded engine
// random, a small shape catalogue, and a board, three offered pieces and a hold slot created in the
// game manager's order, answering to a fake host.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "minigames/block/BlockPool.h"
#include "minigames/block/BlockRules.h"
#include "support/EngineFixture.h"

namespace lexora::block::testing {

struct FakeHost : PuzzleHost {
    const ChessboardData* Chessboard() const override { return board; }
    bool RotateMode() const override { return rotate; }
    GameModeType CurrentGameModeType() const override { return mode; }

    const ChessboardData* board = nullptr;
    bool rotate = false;
    GameModeType mode = GameModeType::Normal;
};

// The catalogue of the tests, by id: 1 a single cell, 5 a bar of three, 7 an L (four orientations), 8 a
// diagonal pair,
// 12 a T (four), 18 the 3 by 3 square, 20 a 2 by 2 square, 30 a bar of four, 31 a plus, 40 an alien
// S, 55 a large 5 by 5 L.
inline std::vector<BlockPool> TestRows() {
    return {BlockPool(1, "1.1.1"),          BlockPool(5, "3.1.111"),      BlockPool(7, "3.2.111100"), BlockPool(8, "2.2.0110"),
            BlockPool(12, "3.2.111010"),    BlockPool(18, "3.3.111111111"), BlockPool(20, "2.2.1111"),
            BlockPool(30, "4.1.1111"),      BlockPool(31, "3.3.010111010"), BlockPool(40, "3.2.110011", true),
            BlockPool(55, "5.5.1111110000100001000010000")};
}

class BlockTest : public ::testing::Test {
protected:
    BlockTest() {
        Registrations::ResetAll();
        engine::Clock::Install(clock);
        engine::Random::InitState(7);
        PuzzleDataManager::Init(TestRows());
    }
    ~BlockTest() override {
        Registrations::ResetAll();
        // The engine's clock is below the game's reset: the test's own goes with the test.
        engine::Clock::Install(nullptr);
    }

    // The rules objects in the order the game manager creates them.
    void MakeGame() {
        board = std::make_unique<ChessboardData>();
        host.board = board.get();
        board->Init();
        root = std::make_unique<PuzzlesRootData>(&host);
        root->Init();
        holder = std::make_unique<PuzzleHolderData>(&host);
        holder->Init();
    }

    static PuzzlePtr Shape(int id, int rotation = 0) { return PuzzleDataManager::GetPuzzle(id, rotation); }

    // A drag as the piece views raise it: the board position set first, then the event.
    static void BeginDrag(PuzzleItemData& item) { EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemBeginDrag>(&item); }
    static void DragTo(PuzzleItemData& item, Vector2Int position) {
        item.DragInfo.SetChessboardPosition(position);
        EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemDrag>(static_cast<engine::PointerEventData*>(nullptr), &item);
    }
    static void EndDrag(PuzzleItemData& item) {
        EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemEndDrag>(static_cast<engine::PointerEventData*>(nullptr), &item,
                                      item.DragInfo.CanPlace, item.DragInfo.IsDraggedIntoHolder);
    }
    // Deals the shape into offered item `index` alone and drags it from its tray (off the board) to the
    // position, where it is dropped.
    PuzzleItemData& Place(PuzzlePtr shape, Vector2Int position, int index = 0) {
        PuzzleItemData& item = *root->PuzzleItemsData[static_cast<size_t>(index)];
        item.SetEmpty();
        item.SetItemData(std::move(shape), nullptr);
        BeginDrag(item);
        DragTo(item, ChessboardData::OUTSIDE_POSITION);
        DragTo(item, position);
        EndDrag(item);
        return item;
    }

    // "i,j,k" of the cells (x, y) as board indices.
    static std::string Indices(std::initializer_list<Vector2Int> cells) {
        std::string text;
        for (auto c : cells) text += (text.empty() ? "" : ",") + std::to_string(c.x + 8 * c.y);
        return text;
    }

    std::shared_ptr<engine::VirtualClock> clock = std::make_shared<engine::VirtualClock>();
    lexora::testing::LogCapture log;
    FakeHost host;
    std::unique_ptr<ChessboardData> board;
    std::unique_ptr<PuzzlesRootData> root;
    std::unique_ptr<PuzzleHolderData> holder;
};

}  // namespace lexora::block::testing

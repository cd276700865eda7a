// A block game on a fresh engine: the test catalogue, a few journey rows and the packaged generator
// rule rows in an in-memory configuration database, their starting boards in the engine's assets folder, a seeded engine random,
// and the game manager made by the test (a second one over the same preferences is a restart).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BlockFixture.h"
#include "support/BlockGeneratorBot.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/core/SingletonPool.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Random.h"
#include "minigames/block/BlockJourneyLevel.h"
#include "minigames/block/GameManager.h"
#include "minigames/block/PuzzleDrop.h"
#include "support/EngineFixture.h"

namespace lexora::block::testing {

// The rows of the tests: 1 reach 100 points on board 1; 2 collect 2 of gem 1 and 1 of gem 3 on board 2;
// 3 erase 16 cells with bars of four, a bar of three and an L on board 3; 4 a collect level with no
// target; 5 a score level whose board is not packaged; 6 erase 8 cells with one free rotation.
inline std::vector<BlockJourneyLevel> TestJourneyRows() {
    return {BlockJourneyLevel(1, 1, 2, 0, false, 0, "100"),
            BlockJourneyLevel(2, 2, 1, 0, false, 0, "1-2,3-1_1,2"),
            BlockJourneyLevel(3, 3, 3, 0, false, 0, "16_30-0,30-0,5-0,7-0"),
            BlockJourneyLevel(4, 4, 1, 0, false, 0, "1-0_0,0"),
            BlockJourneyLevel(5, 99, 2, 0, false, 0, "50"),
            BlockJourneyLevel(6, 6, 3, 0, false, 1, "8_7-0,7-1")};
}

class BlockGameTest : public lexora::testing::EngineTest {
protected:
    BlockGameTest() {
        engine::Random::InitState(11);
        db = std::make_shared<SQLite3Operate>(":memory:", SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
        db->CreateTable<BlockPool>(true);
        for (const BlockPool& row : TestRows()) EXPECT_TRUE(db->InsertT(row));
        db->CreateTable<BlockJourneyLevel>(true);
        for (const BlockJourneyLevel& row : TestJourneyRows()) EXPECT_TRUE(db->InsertT(row));
        db->CreateTable<BlockGenerateLogic>(true);
        for (const BlockGenerateLogic& row : PackagedLikeRows()) EXPECT_TRUE(db->InsertT(row));
        DataManager::Instance()->ConfigSQLite3Operate = db;
        // Board 1: row 7 full but for (0..3, 7); board 2: row 6 full but for (0..3, 6), carrying gem 1 at
        // (4, 6) and (6, 6) and gem 3 at (5, 6); board 3: rows 6 and 7 full but for (0..3, 6) and (0..3, 7);
        // board 4 empty; board 6: row 7 full but for (0, 7), (1, 7) and (0, 6).
        Board(1, "1-0-0-0-0-2_" + Indices(Row(7, 4)));
        Board(2, "1-0-0-0-0-2_" + Indices(Row(6, 4)) + "&1025-1-1-0-0-1_" + std::to_string(4 + 8 * 6) + "," + std::to_string(6 + 8 * 6) +
                     "&1025-3-1-0-0-3_" + std::to_string(5 + 8 * 6));
        Board(3, "1-0-0-0-0-2_" + Indices(Row(6, 4)) + "," + Indices(Row(7, 4)));
        Board(4, "");
        Board(6, "1-0-0-0-0-2_" + Indices(Row(7, 2)));
    }
    ~BlockGameTest() override { games.clear(); }

    // The cells of row y from column `from` to 7.
    static std::vector<Vector2Int> Row(int y, int from) {
        std::vector<Vector2Int> cells;
        for (int x = from; x < 8; ++x) cells.push_back({x, y});
        return cells;
    }
    static std::string Indices(const std::vector<Vector2Int>& cells) {
        std::string text;
        for (auto c : cells) text += (text.empty() ? "" : ",") + std::to_string(c.x + 8 * c.y);
        return text;
    }
    void Board(int levelID, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(options_.assetsDir) / "Bundles" / "Block" / "Levels" / (std::to_string(levelID) + ".txt");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // A manager made and initialised now; an earlier one stays alive (its listeners too) unless dropped.
    GameManager& NewGame(bool dropEarlier = true) {
        if (dropEarlier) games.clear();
        games.push_back(std::make_unique<GameManager>());
        games.back()->Init();
        games.back()->Generator().Seed(5);
        return *games.back();
    }
    // A simulated restart: the engine anew over the same data folder, the game's play state reset (the
    // shared configuration handed to the new data manager again), a new manager.
    GameManager& RestartGame() {
        games.clear();
        Registrations::ResetPlayState();
        Restart();
        DataManager::Instance()->ConfigSQLite3Operate = db;
        return NewGame();
    }
    GameManager& Game() { return *games.back(); }

    // Deals the shapes into the offered slots (none: an empty slot) as the round of the game.
    void Deal(std::vector<PuzzlePtr> shapes) { Game().PuzzlesRoot().SetPuzzlesRootData(std::move(shapes), false); }
    static PuzzlePtr Shape(int id, int rotation = 0) { return PuzzleDataManager::GetPuzzle(id, rotation); }

    // Drags offered piece `slot` from its tray onto the board with its top-left corner at the position
    // and drops it, as the piece view raises it; false when it did not fit there.
    bool Drop(int slot, Vector2Int position) { return DropPuzzle(*Game().PuzzlesRoot().GetPuzzleItemData(slot), position); }
    // Drops offered piece `slot` onto the (unlocked, empty) hold slot.
    void Hold(int slot) {
        PuzzleItemData* item = Game().PuzzlesRoot().GetPuzzleItemData(slot);
        auto* pointer = static_cast<engine::PointerEventData*>(nullptr);
        EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemBeginDrag>(item);
        item->DragInfo.SetChessboardPosition(ChessboardData::OUTSIDE_POSITION);
        EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemDrag>(pointer, item);
        item->DragInfo.DraggedIntoHolder();
        EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemEndDrag>(pointer, item, false, true);
    }

    // The offered pieces as catalogue keys (0 for an empty slot).
    std::vector<int64_t> Offered() {
        std::vector<int64_t> keys;
        for (int i = 0; i < 3; ++i) {
            const PuzzlePtr& shape = Game().PuzzlesRoot().GetPuzzleItemData(i)->GetPuzzleData();
            keys.push_back(shape ? shape->UniqueID : 0);
        }
        return keys;
    }
    static std::string Saved(const std::string& key) { return UPlayerPrefs::GetString(key, ""); }

    // Records the block events as they are raised.
    void Record(std::vector<std::string>& journal) {
        auto note = [&journal](const char* text) { return Callback<>::Make([&journal, text] { journal.push_back(text); }); };
        EventDispatcher::AddEventListener(EventKey::E_StartNewRound, note("E_StartNewRound"));
        EventDispatcher::AddEventListener(EventKey::E_GameOver, Callback<GameModeType, bool>::Make([&journal](GameModeType, bool won) {
                                              journal.push_back(won ? "E_GameOver won" : "E_GameOver lost");
                                          }));
        EventDispatcher::AddEventListener(EventKey::E_PlayGame, Callback<GameModeType, int32_t>::Make([&journal](GameModeType, int32_t) {
                                              journal.push_back("E_PlayGame");
                                          }));
    }

    lexora::testing::LogCapture log;
    std::shared_ptr<SQLite3Operate> db;
    std::vector<std::unique_ptr<GameManager>> games;
};

}  // namespace lexora::block::testing

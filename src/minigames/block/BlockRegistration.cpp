#include "minigames/block/BlockRegistration.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Text.h"
#include "minigames/block/GameManager.h"
#include "minigames/block/ui/GamePage.h"
#include "tile/TileEngines.h"

namespace lexora::block {

namespace {

// The driver's "block state" (the game as one JSON line) and "block start ROW" (a new game of a journey
// row, as a block level of the tile activity starts it).
std::string BlockCommand(const std::vector<std::string>& args) {
    if (args.empty()) return "usage: block state | block start ROW";
    if (args[0] == "start") {
        if (args.size() < 2) return "usage: block start ROW";
        GameManager* game = GameManager::Instance();
        game->Init();
        game->StartGame(CommonMethod::TryParseInt(args[1]));
        return "";
    }
    if (args[0] == "state") {
        GameManager* game = GameManager::CurrentInstance();
        nlohmann::ordered_json state;
        state["gameStart"] = game && game->GameStart();
        state["mode"] = game ? GameModeTypeName(game->CurrentGameModeType()) : "";
        state["level"] = game ? game->CacheLevel() : 0;
        state["score"] = game ? game->CurrentScore() : 0;
        state["round"] = game ? game->Round() : 0;
        nlohmann::ordered_json pieces = nlohmann::json::array();
        if (game) {
            for (int i = 0; i < PuzzlesRootData::PUZZLES_COUNT; ++i) {
                const PuzzleItemData* item = game->PuzzlesRoot().GetPuzzleItemData(i);
                const PuzzlePtr& shape = item ? item->GetPuzzleData() : PuzzlePtr();
                if (shape) {
                    pieces.push_back(shape->UniqueID);
                } else {
                    pieces.push_back(nullptr);
                }
            }
        }
        state["pieces"] = pieces;
        state["board"] = game ? game->Board().Serialize() : "";
        std::cout << state.dump() << std::endl;
        return "";
    }
    return "unknown block command: " + args[0];
}

// The tile activity's play mode 4: the block game is built once a run, then each level starts a new
// game of the journey row the hub drew for it.
TileEngine BlockEngine() {
    TileEngine engine;
    engine.startPage = "UIBlockGameStart";
    engine.levelTableSuffix = "_Block";
    engine.journeyFinishedText = 95106;
    engine.init = [] { GameManager::Instance()->Init(); };
    engine.startLevel = [](const TileLevelStart& start) {
        if (start.boards.empty()) {
            Log::Error("Block: tile level " + std::to_string(start.levelIndex) + " names no journey row");
            return;
        }
        GameManager::Instance()->StartGame(start.boards.front());
    };
    return engine;
}

}  // namespace

void RegisterBlock() {
    engine::ComponentRegistry::Instance()
        .Register<GamePage>("GamePage")
        .Base<PageBase>()
        .Field("board", &GamePage::board)
        .Field("pieces", &GamePage::pieces)
        .Field("scoreText", &GamePage::scoreText)
        .Field("targetText", &GamePage::targetText)
        .Field("statusText", &GamePage::statusText);
    engine::ScriptDriver::AddCommand("block", BlockCommand);
    TileEngines::Register(4, BlockEngine());
}

}  // namespace lexora::block

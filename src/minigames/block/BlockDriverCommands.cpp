#include "minigames/block/BlockDriverCommands.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/Random.h"
#include "engine/driver/ScriptDriver.h"
#include "minigames/block/ChessboardData.h"
#include "minigames/block/GameManager.h"
#include "minigames/block/PuzzleDrop.h"
#include "minigames/block/ui/GamePage.h"
#include "tile/TileApi.h"
#include "ui/framework/pages/InputLockManager.h"

namespace lexora::block {

namespace {

// The first offered shape (in slot order) that fits, dropped at the first position where it fits (rows
// from the top, columns from the left); false when none fits.
bool PlayFirstFit(GameManager& game) {
    for (int i = 0; i < PuzzlesRootData::PUZZLES_COUNT; ++i) {
        PuzzleItemData* item = game.PuzzlesRoot().GetPuzzleItemData(i);
        if (!item || item->IsEmpty()) continue;
        for (int y = 0; y < ChessboardData::CHESSBOARD_SIZE; ++y) {
            for (int x = 0; x < ChessboardData::CHESSBOARD_SIZE; ++x) {
                if (game.Board().CanPlaceAt(x, y, item->GetPuzzleData().get())) return DropPuzzle(*item, {x, y});
            }
        }
    }
    return false;
}

constexpr const char* kUsage = "usage: block state | block start ROW | block seed N | block play [MOVES] | block revive";

// The driver's block commands: "state" (the game as one JSON line), "start ROW" (a new game of a
// journey row, as a block level of the tile activity starts it, but for no tile level), "seed N" (the
// engine's random and the shape generator seeded, for games that deal alike), "play [MOVES]" (that many
// moves, 1 by default, each dropping the first offered shape that fits at its first fit; it stops when
// the game ends or nothing fits), "revive" (the failure pop-up's revive with a bomb, on the open page).
std::string BlockCommand(const std::vector<std::string>& args) {
    if (args.empty()) return kUsage;
    if (args[0] == "start") {
        if (args.size() < 2) return "usage: block start ROW";
        GameManager* game = GameManager::Instance();
        game->Init();
        game->Generator().SetPlayingLevel(std::nullopt);  // a game of its own, no tile level
        game->StartGame(CommonMethod::TryParseInt(args[1]));
        return "";
    }
    if (args[0] == "seed") {
        if (args.size() < 2) return "usage: block seed N";
        const auto seed = static_cast<uint32_t>(CommonMethod::TryParseInt(args[1]));
        engine::Random::InitState(seed);
        GameManager* game = GameManager::Instance();
        game->Init();
        game->Generator().Seed(seed);
        return "";
    }
    if (args[0] == "play") {
        const int moves = args.size() < 2 ? 1 : CommonMethod::TryParseInt(args[1]);
        GameManager* game = GameManager::CurrentInstance();
        if (!game || !game->GameStart()) return "block play: no block game runs";
        for (int i = 0; i < moves && game->GameStart(); ++i) {
            if (!PlayFirstFit(*game)) break;
        }
        return "";
    }
    if (args[0] == "revive") {
        GamePage* page = GamePage::Current();
        if (!page) return "block revive: the play page is not open";
        return page->ReviveWithBomb() ? "" : "block revive: no ended game or no bomb";
    }
    if (args[0] == "state") {
        GameManager* game = GameManager::CurrentInstance();
        nlohmann::ordered_json state;
        state["gameStart"] = game && game->GameStart();
        state["mode"] = game ? GameModeTypeName(game->CurrentGameModeType()) : "";
        state["level"] = game ? game->CacheLevel() : 0;
        state["score"] = game ? game->CurrentScore() : 0;
        state["round"] = game ? game->Round() : 0;
        nlohmann::ordered_json shapes = nlohmann::json::array();
        if (game) {
            for (int i = 0; i < PuzzlesRootData::PUZZLES_COUNT; ++i) {
                const PuzzleItemData* item = game->PuzzlesRoot().GetPuzzleItemData(i);
                const PuzzlePtr& shape = item ? item->GetPuzzleData() : PuzzlePtr();
                if (shape) {
                    shapes.push_back(shape->UniqueID);
                } else {
                    shapes.push_back(nullptr);
                }
            }
        }
        state["pieces"] = shapes;
        state["board"] = game ? game->Board().Serialize() : "";
        // The generator's rounds so far and the strategy that dealt the last (the erase mode deals its own).
        const GenerateRoundReport* last = game ? game->Generator().LastRound() : nullptr;
        state["generatedRounds"] = game ? game->Generator().DealtRounds() : 0;
        state["generateType"] = last ? GenerateBTypeName(last->endType) : "";
        InputLockManager* locks = InputLockManager::CurrentInstance();
        state["inputLocks"] = locks ? locks->LockTimes() : 0;
        state["props"] = {TileApi::Current().PropCount(GamePage::kShuffle), TileApi::Current().PropCount(GamePage::kRotate),
                          TileApi::Current().PropCount(GamePage::kBomb)};
        std::cout << state.dump() << std::endl;
        return "";
    }
    return "unknown block command: " + args[0] + " (" + kUsage + ")";
}

}  // namespace

void AddBlockDriverCommands() {
    engine::ScriptDriver::AddCommand("block", BlockCommand);
}

}  // namespace lexora::block

#include "minigames/block/BlockRegistration.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "minigames/block/GameManager.h"
#include "minigames/block/PuzzleDrop.h"
#include "minigames/block/ui/BlockGameGuide.h"
#include "minigames/block/ui/BlockWidgets.h"
#include "minigames/block/ui/GamePage.h"
#include "minigames/block/ui/UITaskSign.h"
#include "minigames/block/ui/UITopRoot.h"
#include "ui/framework/widgets/Gradient.h"
#include "tile/TileApi.h"
#include "tile/TileEnginesApi.h"
#include "ui/framework/pages/InputLockManager.h"
#include "minigames/block/ChessboardData.h"

namespace lexora::block {

namespace {

// The first offered piece (in slot order) that fits, dropped at the first position where it fits (rows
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
// engine's random and the piece generator seeded, for games that deal alike), "play [MOVES]" (that many
// moves, 1 by default, each dropping the first offered piece that fits at its first fit; it stops when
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

// The tile activity's play mode 4: the block game is built once a run, then each level starts a new
// game of the journey row the hub drew for it.
class BlockEngine : public TileEngine {
public:
    std::string StartPage() const override { return "UIBlockGameStart"; }
    std::string LevelTableSuffix() const override { return "_Block"; }
    int JourneyFinishedText() const override { return 95106; }
    void Init() const override { GameManager::Instance()->Init(); }
    void StartLevel(const TileLevelStart& start) const override {
        if (start.boards.empty()) {
            Log::Error("Block: tile level " + std::to_string(start.levelIndex) + " names no journey row");
            return;
        }
        GameManager* game = GameManager::Instance();
        game->Init();
        // The generator's hardness trigger reads the tile level's row, cached when the game starts.
        const auto& rewardTime = start.level.RewardTime();
        game->Generator().SetPlayingLevel(BlockLevelHardness{std::vector<float>(rewardTime.begin(), rewardTime.end())});
        game->StartGame(start.boards.front());
    }
    // The tile activity's failure pop-up spends the bomb; this carries its continue out on the open page:
    // the board erased, then a new round of pieces.
    bool HasBombContinue() const override { return true; }
    void ContinueWithBomb() const override {
        if (GameManager* game = GameManager::CurrentInstance()) game->SetGameStart(true);
        if (GamePage* page = GamePage::Current()) {
            page->ExecuteBomb();
            page->RefreshProps();
        }
        if (GameManager* game = GameManager::CurrentInstance()) game->ForceStartNewRound();
    }
};

}  // namespace

// The board colour and the block catalogue are play state of their own (ChessboardData.cpp,
// PuzzleDataManager.cpp): the play reset ahead of this one puts them back.
void UnregisterBlock() {}

void RegisterBlock() {
    engine::ComponentRegistry::Instance()
        .Register<GamePage>("GamePage")
        .Base<PageBase>();
    engine::ComponentRegistry::Instance()
        .Register<BlockGameGuide>("BlockGameGuide");
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UITopRoot>("UITopRoot");
    registry.Register<UIAchieveScore>("UIAchieveScore");
    registry.Register<UICollectProp>("UICollectProp");
    registry.Register<UICollectItem>("UICollectItem");
    registry.Register<UITaskSign>("UITaskSign");
    registry.Register<UIItem>("UIItem");
    registry.Register<UIEraseCells>("UIEraseCells");
    registry.Register<UIEraseEffect>("UIEraseEffect");
    registry.Register<UIEncourageEffect>("UIEncourageEffect");
    engine::ScriptDriver::AddCommand("block", BlockCommand);
    TileEngines::Register(TilePlayMode::Block, std::make_unique<BlockEngine>());
}

}  // namespace lexora::block

#include "minigames/block/BlockRegistration.h"

#include "app/core/Log.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "minigames/block/BlockDriverCommands.h"
#include "minigames/block/GameManager.h"
#include "minigames/block/ui/BlockGameGuide.h"
#include "minigames/block/ui/BlockWidgets.h"
#include "minigames/block/ui/GamePage.h"
#include "minigames/block/ui/UITaskSign.h"
#include "minigames/block/ui/UITopRoot.h"
#include "ui/framework/widgets/Gradient.h"
#include "tile/TileEnginesApi.h"

namespace lexora::block {

namespace {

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
    // the board erased, then a new round of shapes.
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
    AddBlockDriverCommands();
    TileEngines::Register(TilePlayMode::Block, std::make_unique<BlockEngine>());
}

}  // namespace lexora::block

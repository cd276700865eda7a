/*
 * Joins the 3D tile mode to the rest of the app: RegisterTile3d installs the sources, the
 * controller, the components and the mode's engine, and UnregisterTile3d resets the class-wide
 * state. To start a level, the engine loads the scene and hands the board to the controller in the
 * load's callback. The play page opens only once Init has succeeded; a failure leads back to the
 * start page. A continue goes through the same engine, which adds time or takes bar tiles back
 * before it ends the pause and sets the state to Ongoing.
 */
#include "tile/modes/tile3d/Tile3dRegistration.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/Log.h"
#include "app/core/ClassState.h"
#include "app/helpers/ConstantData.h"
#include "tile/TileApi.h"
#include "data/archive/ArchiveRegistry.h"
#include "engine/Scene.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/activities/ActivitySceneManager.h"
#include "tile/TileEnginesApi.h"
#include "tile/TileLevelParams.h"
#include "tile/modes/tile3d/Tile3DGame.h"
#include "tile/modes/tile3d/Tile3dDriverCommands.h"
#include "tile/modes/tile3d/Tile3dResLoader.h"
#include "tile/modes/tile3d/Tile3dView.h"
#include "tile/modes/tile3d/UITile3DGameLevel.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::tile3d {

namespace {

// A level whose data does not load ends before anything is spent: the scene goes and the week's start
// page opens again.
void BackToStartPage(int levelIndex, const std::string& why) {
    Log::Error("Tile3D: level " + std::to_string(levelIndex) + " cannot be played: " + why);
    ActivitySceneManager::Instance()->UnloadSceneAsync(ActivitySceneName::Tile3d, {});
    PageManager::Instance()->OpenUI(UITile3DGameLevel::kStartPage, TileGameStartParams(OpenReason::Normal, levelIndex, 0));
}

// The continue's revert: one bar tile back with the revert prop, all of them for coins; then the clock
// runs again.
void Revert(bool withProp) {
    Tile3dController* c = Tile3dController::Instance();
    if (withProp) {
        // UseProp is asked first and a tile goes back only when it answers true, so prop and tile
        // stay in step; the analytics and the sound hang on the same answer.
        if (TileApi::Current().UseProp(UITile3DGameLevel::kRevert, 1)) {
            AnalyticsApi::Current().PutTileHintConsume(UITile3DGameLevel::kRevert);
            if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(AudioName::Tile3D_recall);
            c->RevertOne();
        }
        // The page is optional here: with none open the revert still takes place.
        if (UITile3DGameLevel* page = UITile3DGameLevel::Current()) page->RefreshProps();
    } else {
        c->RevertAll();
    }
    c->SetPauseTime(0);
    c->SetGameState(GameState::Ongoing);
}

// The wait ends for two reasons: the revert has become possible, or the game is gone. The game is
// tested first, so CanUseRevert is not asked without one, and tested again after the wait, because
// only the first reason may go on to spend the prop.
engine::Routine RevertWhenReady(bool withProp) {
    co_await engine::WaitUntil([] {
        Tile3dController* c = Tile3dController::Instance();
        return !c->Game() || c->CanUseRevert();
    });
    if (Tile3dController::Instance()->Game()) Revert(withProp);
}

class Tile3dEngine : public TileEngine {
public:
    std::string StartPage() const override { return UITile3DGameLevel::kStartPage; }
    std::string LevelTableSuffix() const override { return "_3d"; }
    std::string AllFinishedPage() const override { return "UITileGameAllLevelFinish_3D"; }
    void StartLevel(const TileLevelStart& start) const override {
        // Registered on the first start only; later starts find the scene and go straight to
        // loading it.
        if (!engine::SceneManager::HasScene(ActivitySceneName::Tile3d)) {
            engine::SceneManager::RegisterScene(ActivitySceneName::Tile3d, [](engine::Scene&) { BuildTile3dScene(); });
        }
        const int levelIndex = start.levelIndex;
        // The first of the given boards is played; an empty list falls back to the level's own
        // chessboard.
        const int board = start.boards.empty() ? start.level.Chessboard() : start.boards.front();
        // A first reward time of 0 or less counts as unset: 0 gives 150, while 90 stays 90.
        const float timeLimit = start.level.RewardTime()[0] > 0 ? start.level.RewardTime()[0] : 150;
        // The callback copies three plain values and does not hold start, a reference that may be
        // gone by the time the scene has loaded.
        ActivitySceneManager::Instance()->LoadSceneAsync(
            ActivitySceneName::Tile3d,
            [levelIndex, board, timeLimit](engine::Scene*) {
                // The game can be looked up only now, because BuildTile3dScene creates it during
                // the load.
                Tile3dController* controller = Tile3dController::Instance();
                Tile3DGame* game = controller->Game();
                if (!game) return BackToStartPage(levelIndex, "the scene has no game");
                game->timeLimit = timeLimit;
                std::string why;
                if (!controller->Init(board, &why)) return BackToStartPage(levelIndex, "board " + std::to_string(board) + ": " + why);
                PageManager::Instance()->OpenUI(UITile3DGameLevel::kPageName, nlohmann::json(board));
            },
            false);
    }
    // The failure pop-ups' continue: after a time-up the constant's seconds are added; after a full bar
    // one tile goes back with the revert prop (spent only when the revert can run) or all of them for
    // coins. Then the clock and the game run again.
    bool CanContinue() const override { return Tile3dController::Instance()->Game() != nullptr; }
    void Continue(bool withProp) const override {
        Tile3dController* c = Tile3dController::Instance();
        Tile3DGame* game = c->Game();
        if (!game) return;
        // A clock at or below 0.001 is taken as a time-up. This branch leaves the bar alone and
        // does not look at withProp; with more time left, the bar was full.
        if (c->RemainTime() <= 0.001f) {
            // The max drops a small overshoot: with -0.02 left and 60 to add, the clock gets 60
            // and not 59.98.
            c->SetRemainTime(std::max(0.0f, c->RemainTime()) +
                             static_cast<float>(ConstantData::Instance()->GetConstantDataInt(ConstantID::E_Tile3DTimeRemain)));
            c->SetPauseTime(0);
            c->SetGameState(GameState::Ongoing);
            return;
        }
        // The bar's tiles go back once the game can take them (its tiles at rest, the revert's timer
        // over); only then is the revert prop spent.
        if (c->CanUseRevert()) {
            Revert(withProp);
        } else {
            // Until the routine reaches Revert, the pause and the game state stay as they are, so
            // the clock does not run during the wait.
            game->StartRoutine(RevertWhenReady(withProp));
        }
    }
};

}  // namespace

// Resets each static that RegisterTile3d watches, and the page's Heard record besides. A new
// class-wide value needs a watch there and a reset here, or it stays set after the mode is taken
// down.
void UnregisterTile3d() {
    Tile3DGame::physicsFactory = nullptr;
    Tile3DGame::levelSource = nullptr;
    Tile3DGame::templateSource = nullptr;
    TileGame3DLevelMapLoadUtility::installStep = nullptr;
    ClickerTile3dBroadcaster::OnMouseUpListner.Clear();
    ClickerTile3dBroadcaster::OnMouseHoldDownListner.Clear();
    ClickerTile3dBroadcaster::OnMouseLeaveListner.Clear();
    ClickerTile3dBroadcaster::lastSelected.Reset();
    Tile3dSceneAdapter::Instance = nullptr;
    Tile3dSceneAdapter::sceneMoveEvent.Clear();
    UITile3DGameLevel::Heard() = {};
}

void RegisterTile3d() {
    WatchState("Tile3DGame::physicsFactory", Tile3DGame::physicsFactory);
    WatchState("Tile3DGame::levelSource", Tile3DGame::levelSource);
    WatchState("Tile3DGame::templateSource", Tile3DGame::templateSource);
    WatchState("TileGame3DLevelMapLoadUtility::installStep", TileGame3DLevelMapLoadUtility::installStep);
    // The event lists and the handle are watched through a predicate, which answers true in the
    // empty state that UnregisterTile3d restores.
    WatchStateBy("ClickerTile3dBroadcaster::OnMouseUpListner", [] { return ClickerTile3dBroadcaster::OnMouseUpListner.Empty(); });
    WatchStateBy("ClickerTile3dBroadcaster::OnMouseHoldDownListner", [] { return ClickerTile3dBroadcaster::OnMouseHoldDownListner.Empty(); });
    WatchStateBy("ClickerTile3dBroadcaster::OnMouseLeaveListner", [] { return ClickerTile3dBroadcaster::OnMouseLeaveListner.Empty(); });
    WatchStateBy("ClickerTile3dBroadcaster::lastSelected", [] { return ClickerTile3dBroadcaster::lastSelected.Raw() == nullptr; });
    WatchState("Tile3dSceneAdapter::Instance", Tile3dSceneAdapter::Instance);
    WatchStateBy("Tile3dSceneAdapter::sceneMoveEvent", [] { return Tile3dSceneAdapter::sceneMoveEvent.Empty(); });
    Tile3DGame::levelSource = [](int level, std::string* why) { return Tile3dResLoader::LoadMap(level, why); };
    // The level argument stays empty because LoadTileItem picks the template by the id alone.
    Tile3DGame::templateSource = [](const std::string& id) { return Tile3dResLoader::LoadTileItem("", id); };
    ActivityGameControllers::Register<Tile3dController>();
    engine::ComponentRegistry::Instance()
        .Register<Tile3dPictures>("Tile3dPictures");
    engine::ComponentRegistry::Instance()
        .Register<UITile3DGameLevel>("UITile3DGameLevel")
        .Base<PageBase>();
    // This only hands over a function; the download begins when the registry calls it.
    ArchiveRegistry::RegisterStartDownload([] { TileGame3DLevelMapLoadUtility::DownloadLevelMap(); });
    AddTile3dDriverCommands();
    // The registry takes ownership of the engine. The engine holds no fields of its own, since a
    // level's state lives in the controller and the game, which is why its methods can be const.
    TileEngines::Register(TilePlayMode::Tile3D, std::make_unique<Tile3dEngine>());
}

}  // namespace lexora::tile3d

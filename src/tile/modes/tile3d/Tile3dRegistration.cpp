#include "tile/modes/tile3d/Tile3dRegistration.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/Log.h"
#include "app/core/ClassState.h"
#include "app/helpers/ConstantData.h"
#include "tile/TileApi.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/ArchiveRegistry.h"
#include "engine/Scene.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Text.h"
#include "framework/activities/ActivitySceneManager.h"
#include "tile/TileEnginesApi.h"
#include "tile/TileLevelParams.h"
#include "tile/modes/screw/ScrewGuide.h"
#include "tile/modes/tile3d/Tile3DGame.h"
#include "tile/modes/tile3d/Tile3dResLoader.h"
#include "tile/modes/tile3d/Tile3dView.h"
#include "tile/modes/tile3d/UITile3DGameLevel.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::tile3d {

namespace {

const char* StateName(GameState s) {
    switch (s) {
        case GameState::Prepare: return "prepare";
        case GameState::Ongoing: return "ongoing";
        case GameState::Pause: return "pause";
        case GameState::Success: return "success";
        case GameState::Failed: return "failed";
    }
    return "";
}

Tile3dView* View() {
    Tile3DGame* game = Tile3dController::Instance()->Game();
    return game ? game->gameObject()->GetComponent<Tile3dView>() : nullptr;
}

double Round(double v) { return std::round(v * 100) / 100; }

// The game as one JSON line: state, clock, goals, the bar, and every pile tile with the screen point
// where it is drawn (720 x 1280, y down) and which tile a tap there picks.
std::string StateLine() {
    Tile3DGame* game = Tile3dController::Instance()->Game();
    const UITile3DGameLevel::Record& heard = UITile3DGameLevel::Heard();
    nlohmann::ordered_json state;
    state["running"] = game != nullptr;
    state["page"] = {{"success", heard.success}, {"failed", heard.failed}, {"opened", heard.lastPage}, {"param", heard.lastParam}};
    if (!game) return state.dump();
    Tile3dView* view = View();
    auto* broadcaster = game->gameObject()->GetComponent<ClickerTile3dBroadcaster>();
    state["level"] = game->Level;
    state["state"] = StateName(game->gameState);
    state["remainTime"] = Round(game->RemainTime);
    state["pauseTime"] = Round(game->pauseTime);
    state["clickable"] = game->clickable;
    state["openPages"] = game->openPages;
    state["remainGoal"] = game->RemainGoalCount();
    nlohmann::ordered_json goals = nlohmann::json::object();
    for (const auto& [id, count] : game->goalCards) goals[id] = count;
    state["goals"] = goals;
    state["bar"] = nlohmann::json::array();
    for (TileEntity* t : game->eliminateAreaItems) state["bar"].push_back(t->Id);
    state["resting"] = true;
    nlohmann::ordered_json pile = nlohmann::json::array();
    for (size_t i = 0; i < game->chessboradItems.size(); ++i) {
        TileEntity* t = game->chessboradItems[i];
        const engine::Vec2 p = view ? view->CanvasPoint(t) : engine::Vec2{};
        // The screen point in the tap area's frame: from the centre, y up.
        const engine::Vec2 local{p.x - 360, 640 - p.y};
        engine::GameObject* picked = broadcaster ? broadcaster->Pick(local) : nullptr;
        const engine::Vec3 w = t->gameObject()->Position();
        if (game->Physics() && !game->Physics()->Resting(t->body)) state["resting"] = false;
        pile.push_back({{"id", t->Id}, {"x", std::lround(p.x)}, {"y", std::lround(p.y)}, {"picks", picked == t->gameObject()},
                        {"world", {Round(w.x), Round(w.y), Round(w.z)}}});
    }
    state["pile"] = pile;
    // The particle burst of the last run that vanished: runs so far, live particles, where (canvas).
    if (engine::ParticleSystem* burst = view ? view->eliminatingEffect.Get() : nullptr) {
        const engine::Vec2 at = game->tile3dMainCamera.WorldToScreen(game->eliminatedAt);
        state["burst"] = {{"runs", game->eliminations}, {"particles", burst->particleCount()}, {"x", std::lround(360 + at.x)},
                          {"y", std::lround(640 - at.y)}};
    }
    return state.dump();
}

constexpr const char* kUsage = "usage: tile3d state | tile3d tap TILE | tile3d guide | tile3d magnet | tile3d revert | tile3d revertall";

// The driver's 3D tile commands: "state" (one JSON line), "tap TILE" (a tap at the screen point where
// pile tile TILE is drawn, through the ray cast), "guide" (a tap on the open guide's overlay), and the
// engine's props as the pop-ups call them.
std::string Tile3dCommand(const std::vector<std::string>& args) {
    if (args.empty()) return kUsage;
    Tile3DGame* game = Tile3dController::Instance()->Game();
    if (args[0] == "state") {
        std::cout << StateLine() << std::endl;
        return "";
    }
    if (args[0] == "guide") {
        UITile3DGameLevel* page = UITile3DGameLevel::Current();
        screw::ScrewGuide* guide = page ? page->Guide() : nullptr;
        if (!guide) return "tile3d guide: no guide is open";
        guide->Next();
        return "";
    }
    if (!game) return "tile3d: no 3D tile level runs";
    if (args[0] == "tap" && args.size() >= 2) {
        const int i = CommonMethod::TryParseInt(args[1]);
        if (i < 0 || i >= static_cast<int>(game->chessboradItems.size())) return "tile3d tap: there is no pile tile " + args[1];
        auto* broadcaster = game->gameObject()->GetComponent<ClickerTile3dBroadcaster>();
        Tile3dView* view = View();
        if (!broadcaster || !view) return "tile3d tap: the scene has no pointer";
        const engine::Vec2 p = view->CanvasPoint(game->chessboradItems[static_cast<size_t>(i)]);
        broadcaster->PointerDown({p.x - 360, 640 - p.y});
        broadcaster->PointerUp({p.x - 360, 640 - p.y});
        return "";
    }
    if (args[0] == "revert") {
        game->RevertOne();
        return "";
    }
    if (args[0] == "revertall") {
        game->RevertAll();
        return "";
    }
    if (args[0] == "magnet") {
        std::cout << nlohmann::json{{"magnet", game->Magnet()}}.dump() << std::endl;
        return "";
    }
    return "unknown tile3d command: " + args[0] + " (" + kUsage + ")";
}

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
        if (TileApi::Current().UseProp(UITile3DGameLevel::kRevert, 1)) {
            AnalyticsApi::Current().PutTileHintConsume(UITile3DGameLevel::kRevert);
            if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(AudioName::Tile3D_recall);
            c->RevertOne();
        }
        if (UITile3DGameLevel* page = UITile3DGameLevel::Current()) page->RefreshProps();
    } else {
        c->RevertAll();
    }
    c->SetPauseTime(0);
    c->SetGameState(GameState::Ongoing);
}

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
        if (!engine::SceneManager::HasScene(ActivitySceneName::Tile3d)) {
            engine::SceneManager::RegisterScene(ActivitySceneName::Tile3d, [](engine::Scene&) { BuildTile3dScene(); });
        }
        const int levelIndex = start.levelIndex;
        const int board = start.boards.empty() ? start.level.Chessboard() : start.boards.front();
        const float timeLimit = start.level.RewardTime()[0] > 0 ? start.level.RewardTime()[0] : 150;
        ActivitySceneManager::Instance()->LoadSceneAsync(
            ActivitySceneName::Tile3d,
            [levelIndex, board, timeLimit](engine::Scene*) {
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
        if (c->RemainTime() <= 0.001f) {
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
            game->StartRoutine(RevertWhenReady(withProp));
        }
    }
};

}  // namespace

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
    WatchStateBy("ClickerTile3dBroadcaster::OnMouseUpListner", [] { return ClickerTile3dBroadcaster::OnMouseUpListner.Empty(); });
    WatchStateBy("ClickerTile3dBroadcaster::OnMouseHoldDownListner", [] { return ClickerTile3dBroadcaster::OnMouseHoldDownListner.Empty(); });
    WatchStateBy("ClickerTile3dBroadcaster::OnMouseLeaveListner", [] { return ClickerTile3dBroadcaster::OnMouseLeaveListner.Empty(); });
    WatchStateBy("ClickerTile3dBroadcaster::lastSelected", [] { return ClickerTile3dBroadcaster::lastSelected.Raw() == nullptr; });
    WatchState("Tile3dSceneAdapter::Instance", Tile3dSceneAdapter::Instance);
    WatchStateBy("Tile3dSceneAdapter::sceneMoveEvent", [] { return Tile3dSceneAdapter::sceneMoveEvent.Empty(); });
    Tile3DGame::levelSource = [](int level, std::string* why) { return Tile3dResLoader::LoadMap(level, why); };
    Tile3DGame::templateSource = [](const std::string& id) { return Tile3dResLoader::LoadTileItem("", id); };
    ActivityGameControllers::Register<Tile3dController>();
    engine::ComponentRegistry::Instance()
        .Register<Tile3dPictures>("Tile3dPictures");
    engine::ComponentRegistry::Instance()
        .Register<UITile3DGameLevel>("UITile3DGameLevel")
        .Base<PageBase>();
    ArchiveRegistry::RegisterStartDownload([] { TileGame3DLevelMapLoadUtility::DownloadLevelMap(); });
    engine::ScriptDriver::AddCommand("tile3d", Tile3dCommand);
    TileEngines::Register(TilePlayMode::Tile3D, std::make_unique<Tile3dEngine>());
}

}  // namespace lexora::tile3d

#include "tile/modes/tile3d/Tile3dDriverCommands.h"

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/driver/ScriptDriver.h"
#include "tile/modes/screw/ScrewGuide.h"
#include "tile/modes/tile3d/Tile3DGame.h"
#include "tile/modes/tile3d/Tile3dView.h"
#include "tile/modes/tile3d/UITile3DGameLevel.h"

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

}  // namespace

void AddTile3dDriverCommands() {
    engine::ScriptDriver::AddCommand("tile3d", Tile3dCommand);
}

}  // namespace lexora::tile3d

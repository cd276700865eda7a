#include "tile/TileDriverCommands.h"

#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/driver/ScriptDriver.h"
#include "tile/TileGameManager.h"
#include "tile/TileLevelParams.h"
#include "tile/TilePropManager.h"
#include "tile/TowerTopManager.h"
#include "tile/UITileGameStart.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// The automation driver's "tile join", "tile enter [LEVEL]" and "tile state".
std::string TileCommand(const std::vector<std::string>& args) {
    if (args.empty()) return "usage: tile join | tile enter [LEVEL] | tile win | tile state";
    TileGameManager* hub = TileGameManager::CurrentInstance();
    if (!hub) return "the tile activity is not running";
    if (args[0] == "join") {
        if (!hub->IsActivityInitialize()) return "no tile activity is open";
        hub->JoinActivity();
        return "";
    }
    if (args[0] == "enter") {
        if (!hub->IsActivityInitialize()) return "no tile activity is open";
        const int level = args.size() > 1 ? CommonMethod::TryParseInt(args[1]) : hub->CurLevelIndex();
        hub->EnterLevel(level, true);
        return "";
    }
    if (args[0] == "win") {
        // The level in play won, as its result page settles it: the progress, then the map again. Without
        // a play page over it (the 2D one is not in the game yet) the map is left first, as that
        // full page would have left it.
        if (!hub->IsActivityInitialize()) return "no tile activity is open";
        PageManager* pages = PageManager::Instance();
        if (pages->CheckPageIsOpen(hub->GameStartPageName())) pages->BackToHomeUI();
        hub->SettleLevelWin();
        hub->OpenGameStartPage(TileGameStartParams(OpenReason::LevelPass, -1, 0));
        return "";
    }
    if (args[0] == "state") {
        nlohmann::ordered_json state;
        state["eventId"] = hub->EventId();
        state["playMode"] = hub->PlayMode();
        state["canShowEntrance"] = hub->CanShowEntrance();
        state["curLevelIndex"] = hub->CurLevelIndex();
        state["levels"] = hub->EndLevelIndex();
        state["hearts"] = TilePropManager::Instance()->GetPropCount(TilePropManager::kHeart);
        state["board"] = hub->PlayingChessboardID;
        state["showingLevelId"] = UITileGameStart::showingLevelId;
        state["showingMaxLevelId"] = UITileGameStart::showingMaxLevelId;
        state["openedGifts"] = hub->OpenedGifts();
        state["checkPointGifts"] = hub->CheckPointGifts();
        // The open map's reason and running tutorials, and the input lock's count.
        auto* map = dynamic_cast<UITileGameStart*>(PageManager::Instance()->GetCurrentFullPage());
        state["startReason"] = map && map->startParams ? static_cast<int>(map->startParams->reason) : -1;
        state["guiding"] = map ? map->isGuiding : 0;
        state["inputLocks"] = InputLockManager::Instance()->LockTimes();
        if (TowerTopManager* tower = hub->towerTop.get()) {
            state["towerFloor"] = tower->CurrentFloor();
            state["towerFailures"] = tower->failureNumber;
            state["towerRewardsOpened"] = tower->RewardsOpened();
            state["towerPendingReward"] = tower->FirstPendingReward();
        }
        std::cout << state.dump() << std::endl;
        return "";
    }
    return "unknown tile command: " + args[0];
}

}  // namespace

void AddTileDriverCommands() {
    engine::ScriptDriver::AddCommand("tile", TileCommand);
}

}  // namespace lexora

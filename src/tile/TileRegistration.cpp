// The tile activity's registration: its interface, activity kind, item kinds, page and driver command.
#include "tile/TileRegistration.h"

#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "app/items/ItemGrantTable.h"
#include "app/time/TimeUtils.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Selectable.h"
#include "home/ActivityKinds.h"
#include "online/lua/LuaBindings.h"
#include "tile/deal/HardConfig.h"
#include "tile/deal/StrictGenerateNewForLua.h"
#include "tile/TileEngines.h"
#include "tile/TileGameActivity.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "tile/TileService.h"
#include "tile/UITileStamina.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {

void RegisterItemKinds() {
    auto grant = [](const ItemGrant& g) { TilePropManager::Instance()->AddProp(g.id, g.count); };
    for (int kind = 18; kind <= 45; ++kind) {
        if (kind == 22 || kind == 29 || kind == 30 || kind == 41 || kind == 42) continue;
        ItemGrantTable::RegisterKind(static_cast<ItemType>(kind), grant);
    }
}

void RegisterComponents() {
    engine::ComponentRegistry::Instance()
        .Register<UITileStamina>("UITileStamina")
        .Base<PageBase>()
        .Field("closeBtn", &UITileStamina::closeBtn)
        .Field("watchADBtn", &UITileStamina::watchADBtn)
        .Field("buyBtn", &UITileStamina::buyBtn)
        .Field("watchADBtnSmall", &UITileStamina::watchADBtnSmall)
        .Field("fillTime", &UITileStamina::fillTime)
        .Field("heartText", &UITileStamina::heartText);
}

// The automation driver's "tile join", "tile enter [LEVEL]" and "tile state".
std::string TileCommand(const std::vector<std::string>& args) {
    if (args.empty()) return "usage: tile join | tile enter [LEVEL] | tile state";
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
    if (args[0] == "state") {
        nlohmann::ordered_json state;
        state["eventId"] = hub->EventId();
        state["playMode"] = hub->PlayMode();
        state["canShowEntrance"] = hub->CanShowEntrance();
        state["curLevelIndex"] = hub->CurLevelIndex();
        state["levels"] = hub->EndLevelIndex();
        state["hearts"] = TilePropManager::Instance()->GetPropCount(TilePropManager::kHeart);
        state["board"] = hub->PlayingChessboardID;
        std::cout << state.dump() << std::endl;
        return "";
    }
    return "unknown tile command: " + args[0];
}

}  // namespace

void RegisterTile() {
    TileApi::Install(std::make_shared<TileService>());
    ActivityKind kind;
    kind.create = [](const SyncBase*) -> std::shared_ptr<IActivity> { return TileGameActivity::FromConstants(TimeUtils::ServerTime()); };
    kind.closeId = [](const IActivity& activity) {
        const auto* tile = dynamic_cast<const TileGameActivity*>(&activity);
        return tile ? tile->Id() : 0;
    };
    ActivityKinds::Register(ActivityName::TileGame, std::move(kind));
    RegisterItemKinds();
    RegisterComponents();
    engine::ScriptDriver::AddCommand("tile", TileCommand);
    // The deal generator, for the scripts of the script host.
    deal::HardConfig::RunningAsGame = true;
    LuaBindings::Add(&deal::StrictGenerateNewForLua::InstallBinding);
}

void InitTileActivity() { TileGameManager::Instance()->Init(); }

}  // namespace lexora

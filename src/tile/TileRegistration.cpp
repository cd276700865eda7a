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
#include "framework/activities/ActivityKinds.h"
#include "framework/script/LuaBindings.h"
#include "tile/deal/HardConfig.h"
#include "tile/deal/StrictGenerateNewForLua.h"
#include "tile/TileEnginesApi.h"
#include "tile/TileGameActivity.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "tile/TileResultsRegistration.h"
#include "tile/TileService.h"
#include "tile/TowerTopEntrance.h"
#include "tile/TowerTopManager.h"
#include "tile/UIMapSection.h"
#include "tile/UITileGameEntrance.h"
#include "tile/UITileGameStart.h"
#include "tile/UITileHeart.h"
#include "tile/UITileRules.h"
#include "tile/UITileStamina.h"
#include "tile/UITowerTop.h"
#include "tile/shop/TileShopRegistration.h"
#include "tile/guide/TileGuideRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/anim/Animator.h"
#include "ui/framework/messages/Popup.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UICountDown.h"
#include "app/core/ClassState.h"
#include "tile/TileGameLevelMapLoadUtility.h"
#include "tile/engine2d/Withdraw.h"
#include "tile/engine2d/TileGeometry.h"
#include "tile/engine2d/BaseBlock.h"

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
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UITileStamina>("UITileStamina")
        .Base<PageBase>();
    registry.Register<UITileGameStart>("UITileGameStart")
        .Base<PageBase>();
    registry.Register<UITileRules>("UITileRules")
        .Base<PageBase>();
    registry.Register<UITileGameNewStart>("UITileGameNewStart")
        .Base<PageBase>();
    registry.Register<Balloon>("Balloon");
    registry.Register<UITowerTop>("UITowerTop")
        .Base<PageBase>();
    registry.Register<TreeNode>("TreeNode");
    registry.Register<UITowerTopRule>("UITowerTopRule")
        .Base<PageBase>();
    registry.Register<UIMapSection>("UIMapSection");
    registry.Register<UIMapItem>("UIMapItem")
        .Field("itemType", &UIMapItem::itemTypeValue)
        .Field("starRoot", &UIMapItem::starRoot)
        .Field("MaskImage", &UIMapItem::MaskImage)
        .Field("layout", &UIMapItem::layout)
        .Field("popup", &UIMapItem::popup)
        .Field("bglayout", &UIMapItem::bglayout)
        .Field("cellwidth", &UIMapItem::cellwidth);
    registry.Register<UIMapItemCheck>("UIMapItemCheck")
        .Base<UIMapItem>();
    registry.Register<TowerTopEntrance>("TowerTopEntrance");
    registry.Register<UITileGameEntrance>("UITileGameEntrance");
    registry.Register<UITileHeart>("UITileHeart");
    registry.Register<UITileHeartGame>("UITileHeartGame");
    RegisterTileGuideComponents();
}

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
        // a play page over it (the 2D one is not part of the game yet) the map is left first, as that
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

namespace {
// Where the start page's plane stands is play state: a restart puts it back to "not placed yet".
void ResetPlaneStand() {
    UITileGameStart::showingLevelId = -1;
    UITileGameStart::showingMaxLevelId = -1;
}
}  // namespace

void UnregisterTile() {
    TileGameManager::levelDataTest = false;
    TileGameLevelMapLoadUtility::installStep = nullptr;
    Withdraw::offsetXFactor = -2.0f;
    TileGameUtils::blockWidth = 1.40f;
    TileGameUtils::blockHeight = 1.48f;
    TileGameUtils::blockScale = 1.0f;
    BaseBlock::blockWidth = 140.0f;
    BaseBlock::blockHeight = 158.0f;
    deal::HardConfig::HardConfigId = 0;
    deal::HardConfig::RunningAsGame = false;
    UIMapSection::ResetPositions();
}

void RegisterTile() {
    WatchState("TileGameManager::levelDataTest", TileGameManager::levelDataTest, false);
    WatchState("TileGameLevelMapLoadUtility::installStep", TileGameLevelMapLoadUtility::installStep);
    WatchState("Withdraw::offsetXFactor", Withdraw::offsetXFactor, -2.0f);
    WatchState("TileGameUtils::blockWidth", TileGameUtils::blockWidth, 1.40f);
    WatchState("TileGameUtils::blockHeight", TileGameUtils::blockHeight, 1.48f);
    WatchState("TileGameUtils::blockScale", TileGameUtils::blockScale, 1.0f);
    WatchState("BaseBlock::blockWidth", BaseBlock::blockWidth, 140.0f);
    WatchState("BaseBlock::blockHeight", BaseBlock::blockHeight, 158.0f);
    WatchState("UITileGameStart::showingLevelId", UITileGameStart::showingLevelId, -1);
    WatchState("UITileGameStart::showingMaxLevelId", UITileGameStart::showingMaxLevelId, -1);
    WatchState("UIMapSection::itemPositions", UIMapSection::itemPositions, UIMapSection::DefaultPositions());
    Registrations::AddPlayReset(&ResetPlaneStand);
    WatchState("deal::HardConfig::HardConfigId", deal::HardConfig::HardConfigId, 0);
    WatchState("deal::HardConfig::RunningAsGame", deal::HardConfig::RunningAsGame, false);
    TileApi::Install(std::make_shared<TileService>());
    ActivityKind kind;
    kind.rule = ActivityRule::Weekly;
    kind.create = [](const SyncBase*) -> std::shared_ptr<IActivity> { return TileGameActivity::FromConstants(TimeUtils::ServerTime()); };
    kind.closeId = [](const IActivity& activity) {
        const auto* tile = dynamic_cast<const TileGameActivity*>(&activity);
        return tile ? tile->Id() : 0;
    };
    ActivityKinds::Register(ActivityName::TileGame, std::move(kind));
    RegisterItemKinds();
    RegisterComponents();
    RegisterTileShop();
    engine::ScriptDriver::AddCommand("tile", TileCommand);
    RegisterTileResults();
    // The deal generator, for the scripts of the script host.
    deal::HardConfig::RunningAsGame = true;
    LuaBindings::Add(&deal::StrictGenerateNewForLua::InstallBinding);
}

void InitTileActivity() { TileGameManager::Instance()->Init(); }

}  // namespace lexora

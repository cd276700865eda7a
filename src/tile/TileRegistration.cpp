// The tile activity's registration: its interface, activity kind, item kinds, page and driver command.
#include "tile/TileRegistration.h"

#include <memory>

#include "app/items/ItemGrantTable.h"
#include "app/time/TimeUtils.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "framework/activities/ActivityKinds.h"
#include "framework/script/LuaBindings.h"
#include "tile/deal/HardConfig.h"
#include "tile/deal/StrictGenerateNewForLua.h"
#include "tile/TileDriverCommands.h"
#include "tile/TileEnginesApi.h"
#include "tile/TileGameActivity.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "tile/TileResultsRegistration.h"
#include "tile/TileService.h"
#include "tile/TowerTopEntrance.h"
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
#include "ui/framework/widgets/UICountDown.h"
#include "app/core/ClassState.h"
#include "tile/TileGameLevelMapLoadUtility.h"
#include "tile/engine2d/Withdraw.h"
#include "tile/engine2d/TileGeometry.h"
#include "tile/engine2d/BaseBlock.h"

namespace lexora {

namespace {

// Each kind shares one grant, which adds g.count of prop g.id. The kind number plays no part in
// choosing the prop, and AddProp ignores an id that is not in Props().
void RegisterItemKinds() {
    auto grant = [](const ItemGrant& g) { TilePropManager::Instance()->AddProp(g.id, g.count); };
    for (int kind = 18; kind <= 45; ++kind) {
        // The range 18 to 45 has 28 values; without these five, 23 kinds are registered, as many
        // as Props() has entries. The skipped kinds get no grant from this function.
        if (kind == 22 || kind == 29 || kind == 30 || kind == 41 || kind == 42) continue;
        ItemGrantTable::RegisterKind(static_cast<ItemType>(kind), grant);
    }
}

// Ties each component class to a name given as text. The strings are separate from the C++
// identifiers, so renaming a class does not rename its registration.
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
    // The field names here are also independent of the members: "itemType" is bound to the member
    // itemTypeValue. Changing a string changes the name the registry knows, even when the member
    // stays.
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

}  // namespace

namespace {
// Where the start page's plane stands is play state: a restart puts it back to "not placed yet".
void ResetPlaneStand() {
    // -1 stands for "not placed yet" and is the same value RegisterTile gives WatchState as the
    // default of both ids.
    UITileGameStart::showingLevelId = -1;
    UITileGameStart::showingMaxLevelId = -1;
}
}  // namespace

// The values written here repeat the defaults passed to WatchState in RegisterTile, for example
// 1.40f for TileGameUtils::blockWidth. When a default changes, both places have to change
// together, or the state put back will differ from the one being watched.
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

// Declares the class-wide state with its defaults first, and only then installs the service, the
// activity kind and the other parts. The later steps are free to change that state, as the one for
// RunningAsGame does.
void RegisterTile() {
    WatchState("TileGameManager::levelDataTest", TileGameManager::levelDataTest, false);
    // No default is passed for this one; UnregisterTile sets it back to null.
    WatchState("TileGameLevelMapLoadUtility::installStep", TileGameLevelMapLoadUtility::installStep);
    WatchState("Withdraw::offsetXFactor", Withdraw::offsetXFactor, -2.0f);
    WatchState("TileGameUtils::blockWidth", TileGameUtils::blockWidth, 1.40f);
    WatchState("TileGameUtils::blockHeight", TileGameUtils::blockHeight, 1.48f);
    WatchState("TileGameUtils::blockScale", TileGameUtils::blockScale, 1.0f);
    WatchState("BaseBlock::blockWidth", BaseBlock::blockWidth, 140.0f);
    WatchState("BaseBlock::blockHeight", BaseBlock::blockHeight, 158.0f);
    WatchState("UITileGameStart::showingLevelId", UITileGameStart::showingLevelId, -1);
    WatchState("UITileGameStart::showingMaxLevelId", UITileGameStart::showingMaxLevelId, -1);
    // The expected value comes from DefaultPositions(), so the table of positions is not repeated
    // here.
    WatchState("UIMapSection::itemPositions", UIMapSection::itemPositions, UIMapSection::DefaultPositions());
    // Hands over the function's address; the reset itself does not run during registration.
    Registrations::AddPlayReset(&ResetPlaneStand);
    WatchState("deal::HardConfig::HardConfigId", deal::HardConfig::HardConfigId, 0);
    // The default is false although this function sets the flag to true near its end: true holds
    // while the tile activity is registered, and UnregisterTile returns it to false.
    WatchState("deal::HardConfig::RunningAsGame", deal::HardConfig::RunningAsGame, false);
    TileApi::Install(std::make_shared<TileService>());
    ActivityKind kind;
    kind.rule = ActivityRule::Weekly;
    // The SyncBase argument is ignored: the activity is built from constants and the server time
    // at the moment of the call, so the server clock, not the device's, decides it.
    kind.create = [](const SyncBase*) -> std::shared_ptr<IActivity> { return TileGameActivity::FromConstants(TimeUtils::ServerTime()); };
    kind.closeId = [](const IActivity& activity) {
        // The callback receives the general interface, so the type is checked at run time. An
        // activity of another class gives the id 0 instead of a bad cast.
        const auto* tile = dynamic_cast<const TileGameActivity*>(&activity);
        return tile ? tile->Id() : 0;
    };
    // The kind is moved from here, so anything to be set on it has to come before this line.
    ActivityKinds::Register(ActivityName::TileGame, std::move(kind));
    RegisterItemKinds();
    RegisterComponents();
    RegisterTileShop();
    AddTileDriverCommands();
    RegisterTileResults();
    // The deal generator, for the scripts of the script host.
    deal::HardConfig::RunningAsGame = true;
    // Adds the installer as a function pointer; the binding is not installed by this line itself.
    LuaBindings::Add(&deal::StrictGenerateNewForLua::InstallBinding);
}

// Kept apart from RegisterTile so that the manager's Init can run later, as its own start-up task.
void InitTileActivity() { TileGameManager::Instance()->Init(); }

}  // namespace lexora

/*
 * Plugs the passes into the rest of the game: RegisterPasses installs the service behind PassesApi
 * and registers the components, the mini pass's activity kind and sync module, the driver commands
 * and the wheel. It calls no manager's Init; the three Init functions at the end do that, one
 * manager each, so the caller decides when each starts.
 */
#include "meta/passes/PassesRegistration.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "meta/passes/PassesDriverCommands.h"
#include "meta/passes/PassesService.h"
#include "meta/passes/battlepass/BattlePassManager.h"
#include "meta/passes/battlepass/BattlePassPages.h"
#include "meta/passes/minipass/MiniBPManager.h"
#include "meta/passes/minipass/MiniBPSyncHelper.h"
#include "meta/passes/minipass/MiniBPViews.h"
#include "framework/activities/ActivityKinds.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "meta/passes/chest/PersonalTreasureChestManager.h"
#include "meta/passes/chest/UIPersonalTreasureChest.h"
#include "meta/passes/chest/UIPersonalTreasureChestDescription.h"
#include "meta/passes/wheel/WheelRegistration.h"
#include "app/core/ClassState.h"

namespace lexora {

namespace {

// Pages name PageBase as their base, while the entry and the chest widget are registered without
// one. The mini pass's components are registered separately, by RegisterMiniBPComponents.
void RegisterComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIBattlePass>("UIBattlePass").Base<PageBase>();
    r.Register<UIBattlePassBegin>("UIBattlePassBegin").Base<PageBase>();
    r.Register<UIBattlePassBuy>("UIBattlePassBuy")
        .Base<PageBase>();
    r.Register<UIBattlePassEntry>("UIBattlePassEntry");
    r.Register<UIPersonalTreasureChest>("UIPersonalTreasureChest");
    r.Register<UIPersonalTreasureChestDescription>("UIPersonalTreasureChestDescription")
        .Base<PageBase>();
}

}  // namespace

void UnregisterPasses() {
    // The same -1 is given to WatchState in RegisterPasses, so the two values must be changed
    // together.
    UIMiniBP_Entry::lastCount = -1;
}

void RegisterPasses() {
    WatchState("UIMiniBP_Entry::lastCount", UIMiniBP_Entry::lastCount, -1);
    PassesApi::Install(std::make_shared<PassesService>());
    RegisterComponents();
    // The return type is spelled out because make_shared yields a pointer to MiniBPActivity, which
    // has to be converted to IActivity.
    ActivityKind kind = ActivityKind::FromRow<MiniBPOpenConfig>([](const MiniBPOpenConfig& row) -> std::shared_ptr<IActivity> {
        return std::make_shared<MiniBPActivity>(row);
    });
    // An ended pass settles until its row's gift limit.
    kind.rule = ActivityRule::SettleToGiftLimit;
    // The rule has to be set before this line, since kind is moved from here and must not be used
    // afterwards.
    ActivityKinds::Register(ActivityName::MiniBP, std::move(kind));
    // Registers a factory, not an instance: each call of it makes a new helper owned by the
    // caller.
    SyncModuleRegistry::Register(MiniBPSyncHelper::kModule, [] { return std::make_unique<MiniBPSyncHelper>(); });
    RegisterMiniBPComponents();
    AddPassesDriverCommands();
    RegisterWheel();
}

void InitMiniPass() { MiniBPManager::Instance()->Init(); }

void InitBattlePass() { BattlePassManager::Instance()->Init(); }

void InitPersonalTreasureChest() { PersonalTreasureChestManager::Instance()->Init(); }

}  // namespace lexora

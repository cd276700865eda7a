/*
 * Connects the achievements to the rest of the game: the service interface, feature gates, medal
 * grants, driver command, page components and the sync module. RegisterAchievements does this
 * wiring, and InitAchievements starts the manager as a separate step. After that the five-second
 * tick drives the manager. The gates and the tick look the manager up on every call and cope with
 * its absence, so they may run before it exists.
 */
#include "meta/achievements/AchievementsRegistration.h"

#include <memory>

#include "app/core/FeatureGates.h"
#include "app/core/Log.h"
#include "app/items/ItemGrantTable.h"
#include "meta/achievements/AchievementText.h"
#include "meta/achievements/AchievementsDriverCommands.h"
#include "meta/achievements/AchievementsService.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/AchivimentSyncHelper.h"
#include "meta/achievements/ui/UIAchivimentEntry.h"
#include "meta/achievements/ui/UIBadgeShow.h"
#include "meta/achievements/ui/UIMedalNewBegin.h"
#include "meta/achievements/ui/UIAchiviment.h"
#include "meta/achievements/ui/UIMedalNewList.h"
#include "meta/achievements/ui/UIMedal.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "app/core/ClassState.h"

namespace lexora {

namespace {

// True while the timed period's task is unfinished or has its reward waiting. The null test must
// stay first, as the other conditions call through the pointer.
bool LimitTimeShown() {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    if (!m || !m->IsSuccessStartUp() || !m->IsOpenModule()) return false;
    const AchiveTaskState state = m->GetCurLimitTimeState();
    return state == AchiveTaskState::NotComplete || state == AchiveTaskState::OnReward;
}

// The badge championship lets a player join once the running timed period's task is complete and claimed.
bool LimitTimeTaskComplete() {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    // Unlike the gate above, this one does not ask whether the module is open.
    return m && m->IsSuccessStartUp() && m->GetCurLimitTimeState() == AchiveTaskState::Complet;
}

}  // namespace

void UnregisterAchievements() {
    // These two values match the ones RegisterAchievements passes to WatchState, so change both
    // places together.
    AchivimentManager::NewTaskPromptFlag = false;
    UIAchiviment::isNeedRebuild = true;
}

void RegisterAchievements() {
    WatchState("AchivimentManager::NewTaskPromptFlag", AchivimentManager::NewTaskPromptFlag, false);
    WatchState("UIAchiviment::isNeedRebuild", UIAchiviment::isNeedRebuild, true);
    AchievementsApi::Install(std::make_shared<AchievementsService>());
    FeatureGates::Register(FeatureGate::AchievementLimitTimeShown, LimitTimeShown);
    FeatureGates::Register(FeatureGate::AchievementLimitTimeTaskComplete, LimitTimeTaskComplete);
    ItemGrantTable::RegisterKind(ItemType::Medal, [](const ItemGrant& grant) {
        // A custom source text wins; the name derived from the grant's source is used when that
        // text is empty.
        const std::string from = grant.customFrom.empty() ? PropFromName(grant.from) : grant.customFrom;
        AchivimentManager::Instance()->AddMedal(grant.id, grant.count, from, false, true);
    });
    AddAchievementsDriverCommands();
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    // The string is the key a component type is registered under, and Base names the parent class
    // it is registered with.
    r.Register<UIMedal>("UIMedal");
    r.Register<UILoginMedal>("UILoginMedal").Base<UIMedal>();
    r.Register<UIBadgeShow>("UIBadgeShow").Base<PageBase>();
    r.Register<UIMedalNewList>("UIMedalNewList").Base<PageBase>();
    r.Register<UIAchiviment>(UIAchiviment::kPageName).Base<PageBase>();
    r.Register<UIMedalNewBegin>("UIMedalNewBegin").Base<PageBase>();
    r.Register<UIGuideAchievement>("UIGuideAchievement").Base<PageBase>();
    r.Register<UIAchivimentEntry>("UIAchivimentEntry");
    r.Register<UIMedalEntryController>("UIMedalEntryController");
    // The registry gets a factory, not an object: each call makes a new helper and hands its
    // ownership to the caller.
    SyncModuleRegistry::Register(AchivimentSyncHelper::kModule, [] { return std::make_unique<AchivimentSyncHelper>(); });
}

void InitAchievements() { AchivimentManager::Instance()->Init(); }

void AchievementsFiveSecondTick() {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    // A tick that comes before the manager exists does nothing.
    if (!m) return;
    // A row that does not read fails only itself: the timer keeps running.
    try {
        // The argument is the tick's interval in seconds, so it must change with the timer that
        // calls this function.
        m->OnTimer(5);
    } catch (const std::exception& e) {
        // Exceptions derived from std::exception end here; any other thrown type would still reach
        // the caller.
        Log::Exception(e);
    }
}

}  // namespace lexora

/*
 * Answers the game's questions about the butterfly collection, mostly by forwarding to singletons:
 * the scene manager for season and hatching state, the flag holder for values shared between
 * pages, and the activity manager for cocoon visibility. The two refresh methods read the active
 * scene and push its numbers into an entry widget, after recording whether the home page is
 * showing. The service itself remembers just the top counter, which LinkCounterToView stores and
 * SkipCocoonHandOver uses, so linking has to come first for a skip to take effect.
 */
#include "events/butterfly/ButterflyService.h"

#include <algorithm>

#include "app/time/TimeUtils.h"
#include "engine/GameObject.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "events/butterfly/TopCocoonCount.h"
#include "events/butterfly/WordCocoonCollect.h"
#include "events/butterfly/UIButterFlyEntry.h"
#include "framework/activities/ActivityManager.h"

namespace lexora {

namespace {

ButterflySceneManager& Scenes() { return *ButterflySceneManager::Instance(); }
ButterFlyManager& Flags() { return *ButterFlyManager::Instance(); }

}  // namespace

bool ButterflyService::IsSystemAvailibleAndUnlock() { return Scenes().IsSystemAvailibleAndUnlock(); }
bool ButterflyService::IsRunning() { return Scenes().IsActivityRunning(); }
bool ButterflyService::HasActiveScene() { return Scenes().GetActiveScene() != nullptr; }
bool ButterflyService::ActiveSceneIsActive() {
    ButterflyScene* scene = Scenes().GetActiveScene();
    return scene && scene->IsActive;
}
// Zero stands for no scene, an inactive scene and an end time already passed alike. An end 90
// minutes ahead gives 1.5; one two hours ago gives -2, which is raised to 0.
double ButterflyService::ActiveSceneHoursLeft() {
    ButterflyScene* scene = Scenes().GetActiveScene();
    if (!scene || !scene->IsActive) return 0;
    return std::max(0.0, (scene->EndTime - TimeUtils::ServerTime()).TotalHours());
}
bool ButterflyService::IsValid() { return Scenes().IsValid(); }
bool ButterflyService::IsCollectable() { return Scenes().IsActivityRunningAndCollectable(); }
void ButterflyService::FirstCocoonsLaid() { Scenes().CompleteFirstGenerateCocoon(); }
bool ButterflyService::ShowsCocoons() {
    ActivityManager* scheduler = ActivityManager::CurrentInstance();
    return scheduler && scheduler->IsShowCocoon();
}
int ButterflyService::CocoonCount(int answers) { return Scenes().GetButterflyOutputCount(answers); }
bool ButterflyService::RewardAnimFinished() { return Scenes().rewardAnimFinish; }
// Reading the request consumes it: the flag is lowered before true is returned, so a second call
// gives false until the flag is raised again.
bool ButterflyService::TakeClearRequest() {
    if (!Flags().IsNeedClearCocoon()) return false;
    Flags().SetIsNeedClearCocoon(false);
    return true;
}
void ButterflyService::SetLevelGotCocoon(bool got) { Flags().GetCocoon = got; }
bool ButterflyService::LevelGotCocoon() { return Flags().GetCocoon; }
bool ButterflyService::CocoonFlightDone() { return Flags().CocoonAniDone; }
// TopCocoonCount raises this flag when its hand-over finishes, is skipped or has nothing to hand
// over. It stays raised until cleared, so a wait on a new hand-over needs it cleared beforehand.
void ButterflyService::ClearCocoonFlightDone() { Flags().CocoonAniDone = false; }
void ButterflyService::LevelStarted() { Flags().TakeLevelStartSnapshot(); }
bool ButterflyService::CanHatch() { return Scenes().CanHatch(); }
bool ButterflyService::IsAlreadyHatched() { return Scenes().IsAlreadyHatched(); }
int ButterflyService::ButterflyActiveId() { return Flags().ButterflyActiveId(); }
void ButterflyService::SetButterflyActiveId(int id) { Flags().SetButterflyActiveId(id); }
void ButterflyService::SetShowPop(bool show) { Flags().ShowPop = show; }
bool ButterflyService::ShowGuideStart() { return Flags().ShowGuideStart; }
void ButterflyService::SetShowGuideStart(bool value) { Flags().ShowGuideStart = value; }
bool ButterflyService::GuideButterflyStart() { return Flags().GuideButterflyStart(); }
void ButterflyService::SetGuideButterflyStart(bool value) { Flags().SetGuideButterflyStart(value); }
void ButterflyService::SetShowGuideSeason(bool value) { Flags().ShowGuideSeason = value; }
void ButterflyService::SetInHomePage(bool value) { Flags().isInHomePage = value; }

void ButterflyService::RefreshEntrance(engine::GameObject* entrance) {
    Flags().isInHomePage = true;
    ButterflyScene* scene = Scenes().GetActiveScene();
    UIButterFlyEntry* entry = UIButterFlyEntry::On(entrance);
    // SetHome receives whatever On returned, null included, because it runs before the test below.
    // With no active scene the entry is therefore still registered, just not refreshed.
    UIButterFlyEntry::SetHome(entry);
    if (!scene || !entry) return;
    entry->Refresh(scene->LocalData.Egg, scene->LocalData.HatchCount, Scenes().GetHatchableCount(), false, true, true);
}

// The page flag changes even when there is no scene or entry to draw. With animated false,
// isRefresh has no influence, since that branch passes a fixed true.
void ButterflyService::RefreshSucceedEntry(engine::GameObject* node, bool animated, bool isRefresh) {
    Flags().isInHomePage = false;
    ButterflyScene* scene = Scenes().GetActiveScene();
    UIButterFlyEntry* entry = UIButterFlyEntry::On(node);
    if (!scene || !entry) return;
    if (!animated) {
        // The view shows the state the level started from; the hand-over animates the change.
        entry->Refresh(Flags().butterflyEntryEgg, Flags().butterflyEntryHatchCount, Flags().butterflyRedPointCount, false, true, true);
        return;
    }
    // From here the scene's current counts are drawn, not the values kept in the flags.
    entry->Refresh(scene->LocalData.Egg, scene->LocalData.HatchCount, Scenes().GetHatchableCount(), true, true, isRefresh);
}

std::string ButterflyService::ActivityIdText() {
    const int id = Scenes().ActiveActivityId;
    // The id belongs to the manager, not to the scene, so both are tested: id 12 with an active
    // scene gives "12", while id 0 or a missing scene gives an empty text.
    return Scenes().GetActiveScene() && id > 0 ? std::to_string(id) : "";
}

std::string ButterflyService::SceneIdText() {
    ButterflyScene* scene = Scenes().GetActiveScene();
    return scene ? std::to_string(scene->Id) : "";
}

void ButterflyService::LinkCounterToView(engine::GameObject* counter, engine::GameObject* entry, engine::GameObject* levelNumber) {
    // The combo-style counter only needs the entry; the skip belongs to the top counter.
    if (WordCocoonCollect* word = counter ? counter->GetComponent<WordCocoonCollect>() : nullptr) {
        // This branch returns before counter_ is assigned, so a top counter linked earlier stays
        // the one that a skip reaches.
        word->SetGameSucceed(entry);
        return;
    }
    // A null counter also gets here and replaces the stored one, after which SkipCocoonHandOver
    // does nothing.
    counter_ = counter;
    if (TopCocoonCount* top = counter ? counter->GetComponent<TopCocoonCount>() : nullptr) top->SetGameSucceed(entry, levelNumber);
}

void ButterflyService::SkipCocoonHandOver() {
    engine::GameObject* counter = counter_.Get();
    if (TopCocoonCount* top = counter ? counter->GetComponent<TopCocoonCount>() : nullptr) top->SkipAnimation();
}

}  // namespace lexora

/*
 * Answers questions and requests from other folders by passing them to the achievement manager,
 * the medal views or the sync helper. The manager is looked up at call time, and without one the
 * queries give false, 0, null or an empty value while the actions do nothing. The service itself
 * remembers just the home page's entry controller, which AddMedalEntryController stores and
 * SetAchievementState later refreshes. The remote counts come from the sync helper, so they can be
 * present or absent independently of the manager.
 */
#include "meta/achievements/AchievementsService.h"

#include <algorithm>

#include "app/helpers/CommonMethod.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/AchivimentSyncHelper.h"
#include "meta/achievements/ui/AchivimentOpenParams.h"
#include "meta/achievements/ui/UIAchivimentEntry.h"
#include "meta/achievements/ui/UIMedal.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// May be null, so every use in this file tests the result before calling through it.
AchivimentManager* Manager() { return AchivimentManager::CurrentInstance(); }

// Takes a null task as "nothing due", which lets callers pass a lookup result straight in.
bool RewardDue(AchivimentEndlessTask* task) { return task && task->IsHaveUnclaimReward(); }

}  // namespace

bool AchievementsService::IsSuccessStartUp() { return Manager() && Manager()->IsSuccessStartUp(); }

void AchievementsService::SetAchievementState() {
    // Only the home page's own entry: the top bar's medal button is the play page's (it sets it from its
    // own flags), so the home page and the pages that carry the top bar show no second one.
    if (auto* controller = dynamic_cast<UIMedalEntryController*>(homeController.Get())) controller->SetAchievementState();
}

// A static flag, readable without a manager.
bool AchievementsService::NewTaskPromptFlag() { return AchivimentManager::NewTaskPromptFlag; }

bool AchievementsService::IsHaveUnclaimReward() { return Manager() && Manager()->IsHaveUnclaimReward(); }

void AchievementsService::OpenNewTasks() {
    if (Manager()) Manager()->CheckOpenNewTaskOnUIAchiviment();
}

PageParam AchievementsService::MedalNewBeginParams() {
    // Differs from MedalListParams in the fourth argument and in carrying no callback.
    return AchivimentOpenParams(true, false, UIAchivementEnterForm::OutGame, false);
}

bool AchievementsService::MasterTimesRewardDue() { return Manager() && RewardDue(Manager()->GetAchivimentMasterTimesTask()); }

bool AchievementsService::MasterLevelRewardDue() { return Manager() && RewardDue(Manager()->GetAchivimentMasterLevelTask()); }

bool AchievementsService::NewTimeLimitedTaskDone() {
    AchivimentManager* m = Manager();
    if (!m) return false;
    // Despite its name, the call gives a list of task ids, not a yes or no.
    const std::vector<int>& done = m->HaveNewCompleteTask();
    return std::any_of(done.begin(), done.end(), [m](int id) {
        AchivimentTaskBase* task = m->GetAchivimentTask(id);
        // An id counts if its task can still be found, is time-limited and still has a reward to
        // claim. A task whose reward was already taken therefore no longer counts, even while its
        // id is in the list.
        return task && task->IsTimeLimit() && task->IsHaveUnclaimReward();
    });
}

void AchievementsService::ClearNewTasks() {
    if (Manager()) Manager()->ClearNewCompleteTaskList();
}

void AchievementsService::AddMedalEntryController(engine::GameObject* holder) {
    UIAchivimentEntry* entry = UIAchivimentEntry::On(holder);
    // The controller belongs on the parent of the entry's object, not on the holder passed in.
    // Without an entry or a parent there is nowhere to put it, and the stored handle stays as it
    // was.
    engine::GameObject* parent = entry ? entry->gameObject()->Parent() : nullptr;
    if (!parent) return;
    auto* controller = parent->GetComponent<UIMedalEntryController>();
    // A controller already on the parent is reused, so repeated calls do not stack up components.
    // It also keeps the entry it has, since SetEntry runs for a new one alone.
    if (!controller) {
        controller = parent->AddComponent<UIMedalEntryController>();
        controller->SetEntry(entry);
    }
    // Replaces the earlier handle, so SetAchievementState refreshes the controller from the latest
    // successful call.
    homeController = engine::Handle<engine::Component>(controller);
}

void AchievementsService::RefreshMedalEntry(engine::GameObject* medalRoot) {
    if (UIAchivimentEntry* entry = UIAchivimentEntry::On(medalRoot)) entry->RefreshAchiviment(-1);
}

void AchievementsService::EnableCompleteFlag(engine::GameObject* medalRoot, bool on) {
    if (UIAchivimentEntry* entry = UIAchivimentEntry::On(medalRoot)) entry->EnableCompleteFlag(on);
}

void AchievementsService::TrigerProgress(engine::GameObject* medalRoot, const ProgressEvent& e) {
    // Looks the entry up with Find, where the refresh and flag methods above use On.
    if (UIAchivimentEntry* entry = UIAchivimentEntry::Find(medalRoot)) entry->TrigerProgress(e);
}

PageParam AchievementsService::MedalListParams(std::function<void(bool)> onRefreshed) {
    return AchivimentOpenParams(true, false, UIAchivementEnterForm::OutGame, true, std::move(onRefreshed));
}
void AchievementsService::FlyMedal(int count, engine::GameObject* from, engine::GameObject* to, engine::Vec2 controlPoint,
                                   bool isHaveControl, float durationForEveryone, engine::Ease ease, std::function<void()> complete,
                                   std::function<void()> begin, bool isTrailEffect, bool isAudio) {
    AchivimentManager::FlyMedal(count, from, to, controlPoint, isHaveControl, durationForEveryone, ease, std::move(complete),
                                std::move(begin), isTrailEffect, isAudio);
}
engine::GameObject* AchievementsService::CreateMedal(int id, int count, engine::GameObject* parent, const std::string& text) {
    UIMedal* medal = UIMedal::CreateMedal(id, count, parent);
    // No view means no text to set; the caller gets null and must test for it.
    if (!medal) return nullptr;
    medal->SetText(text);
    return medal->gameObject();
}

engine::GameObject* AchievementsService::AchivimentIconInstance(int id) {
    return Manager() ? Manager()->AchivimentIconInstance(id, nullptr, -1) : nullptr;
}

int AchievementsService::MedalOwnedPoint() { return Manager() ? Manager()->MedalOwnedPoint() : 0; }

std::vector<int> AchievementsService::OwnedMedalIds() {
    std::vector<int> ids;
    if (!Manager()) return ids;
    for (const MedalOwned& m : Manager()->GetOwnMedals()) ids.push_back(m.Id);
    return ids;
}

int AchievementsService::MissionLoginDays() { return Manager() ? Manager()->GetAchivimentLoginDays() : 0; }

int AchievementsService::ClaimAddress() { return Manager() ? static_cast<int>(Manager()->achivClaimAddress) : 0; }

int AchievementsService::RemoteLoginDays() {
    const AchivimentSyncHelper* helper = AchivimentSyncHelper::Current();
    // A 0 can mean no helper as well as a remote count of 0, so callers cannot tell the two apart.
    return helper ? helper->GetRemoteLoginDays() : 0;
}

int AchievementsService::RemoteMedalCount() {
    const AchivimentSyncHelper* helper = AchivimentSyncHelper::Current();
    return helper ? helper->GetRemoteMedalCount() : 0;
}

void AchievementsService::CompensateMedal(const std::vector<MedalOwned>& medals) {
    if (Manager()) Manager()->CompensateMedal(medals);
}

}  // namespace lexora

namespace lexora {

// Gives the hours left on the timed tasks, provided achievements are shown and some medal is still
// to be won. Each early return gives an empty result, so a caller never receives zero or negative
// hours.
std::optional<double> AchievementsService::MedalTaskHoursLeft() {
    AchivimentManager* m = Manager();
    if (!m || !CommonMethod::IsShowAchiviment()) return std::nullopt;
    const std::vector<AchivimentTaskBase*> tasks = m->GetAchivimentTaskList2(TaskType::Task_Unknow);
    const bool medalOpen = std::any_of(tasks.begin(), tasks.end(), [m](const AchivimentTaskBase* task) {
        // A task offers an open medal if its mission type is not 1, its medal id is above 0 and
        // the manager has no record of that medal. One such task is enough.
        return task->Config->missionType != 1 && task->GetMedalRewardId() > 0 && !m->GetMedalOwned(task->GetMedalRewardId());
    });
    if (!medalOpen) return std::nullopt;
    const std::vector<AchivimentTaskBase*> timed = m->GetAchivimentTaskList2(TaskType::Task_LimitTime);
    if (timed.empty()) return std::nullopt;
    // The first timed task speaks for them all; the others are not looked at.
    const engine::TimeSpan left = timed.front()->GetCountDown(true);
    // A span that has run out gives no answer, and neither does the largest possible tick value.
    if (left.ticks <= 0 || left.ticks == INT64_MAX) return std::nullopt;
    // Fractions are kept: 90 minutes left gives 1.5.
    return left.TotalHours();
}

}  // namespace lexora

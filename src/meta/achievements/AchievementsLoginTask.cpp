// The login task's answers for the sign-in gift page.
#include "meta/achievements/AchievementsService.h"
#include "meta/achievements/AchivimentManager.h"

namespace lexora {

std::optional<LoginTaskBar> AchievementsService::LoginTask() {
    AchivimentManager* manager = AchivimentManager::CurrentInstance();
    AchivimentEndlessTask* task = manager ? manager->GetAchivimentLoginTask() : nullptr;
    if (!task) return std::nullopt;
    LoginTaskBar bar;
    bar.taskId = task->Id();
    bar.current = task->GetMaxCompleteValue();
    bar.rewardDue = task->IsHaveUnclaimReward();
    bar.target = bar.rewardDue ? task->GetFirstCanRewardPosAtNow() : task->GetNextRewardPos();
    return bar;
}

bool AchievementsService::PayLoginTaskReward() {
    AchivimentManager* manager = AchivimentManager::CurrentInstance();
    AchivimentEndlessTask* task = manager ? manager->GetAchivimentLoginTask() : nullptr;
    if (!task || !task->IsHaveUnclaimReward()) return false;
    return manager->DoReward(task->Id(), 1) >= 0;
}

}  // namespace lexora

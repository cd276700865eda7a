// The login task's answers for the sign-in gift page.
#include <algorithm>
#include <functional>
#include <memory>

#include "meta/achievements/AchievementsService.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/EndlessRewardClaim.h"
#include "meta/achievements/ui/BadgeDetail.h"
#include "meta/achievements/ui/UIBadgeShow.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

// An empty result means there is no manager or no login task, and the page then has no bar to
// draw.
std::optional<LoginTaskBar> AchievementsService::LoginTask() {
    AchivimentManager* manager = AchivimentManager::CurrentInstance();
    AchivimentEndlessTask* task = manager ? manager->GetAchivimentLoginTask() : nullptr;
    if (!task) return std::nullopt;
    LoginTaskBar bar;
    bar.taskId = task->Id();
    bar.current = task->GetMaxCompleteValue();
    bar.rewardDue = task->IsHaveUnclaimReward();
    // While a reward is waiting, the bar aims at the first stage that can be claimed now;
    // otherwise it aims at the next one to reach.
    bar.target = bar.rewardDue ? task->GetFirstCanRewardPosAtNow() : task->GetNextRewardPos();
    const std::vector<int> positions = task->GetAllRawardPos(bar.target);
    // The second to last position is where the bar starts: positions 3, 7, 14 give 7, and a list
    // with fewer than two entries gives 0.
    bar.previousTarget = positions.size() >= 2 ? positions[positions.size() - 2] : 0;
    // Negative ids become 0, so "no medal" and "no chest" have one value and the test for the
    // count below stays simple.
    bar.medalId = std::max(0, task->GetMedalRewardId());
    bar.chestId = std::max(0, task->GetChestRewardId());
    bar.medalCount = bar.medalId > 0 ? manager->GetMedalCount(bar.medalId) : 0;
    if (std::optional<MedalOwned> login = manager->GetMedalOwned(AchivimentManager::kLoginMedalId)) bar.loginMedalText = login->Extral;
    return bar;
}

bool AchievementsService::PayLoginTaskReward() {
    AchivimentManager* manager = AchivimentManager::CurrentInstance();
    // A missing login task is passed on as null. Stage numbers start at 0, so 0 counts as paid and
    // a negative result as not paid.
    return PayEndlessStage(manager ? manager->GetAchivimentLoginTask() : nullptr) >= 0;
}

engine::Routine AchievementsService::ShowLoginMedalReward() {
    AchivimentManager* manager = AchivimentManager::CurrentInstance();
    AchivimentEndlessTask* task = manager ? manager->GetAchivimentLoginTask() : nullptr;
    if (!task) co_return;
    const int medalId = task->GetMedalRewardId();
    std::optional<MedalOwned> owned = manager->GetMedalOwned(medalId);
    PageManager* pages = PageManager::CurrentInstance();
    if (!owned || !pages) co_return;
    // The coroutine owns this object until the wait is over, because the predicate below holds a
    // plain pointer to it. It is made before the page opens.
    auto wait = std::make_unique<BadgeCloseWait>(true);
    pages->OpenUI(UIBadgeShow::kPageName, PageParam(UIBadeDetailData(medalId, badge::PickTimes(owned->PickTime), owned->Extral, owned->Count, true)));
    BadgeCloseWait* w = wait.get();
    const std::function<bool()> closed = [w] { return w->closed; };
    co_await engine::WaitUntil(closed);
}

}  // namespace lexora

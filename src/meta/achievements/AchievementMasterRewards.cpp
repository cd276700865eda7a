// The master achievements' rewards over the home page or the level-complete page: the master-times task
// first, then the master-level task; each paid stage queues its badge's detail pop-up, and the second
// waits until the first pop-up has closed.
//
// The claim and its medal reach the archive in one commit (AchivimentManager::DoReward) before the
// pop-up is queued: a game killed meanwhile has paid each medal once, and pays nothing again.
#include <functional>
#include <memory>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/ListenerLifetime.h"
#include "app/helpers/LocalLanguage.h"
#include "meta/achievements/AchievementText.h"
#include "meta/achievements/AchievementsService.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/EndlessRewardClaim.h"
#include "meta/achievements/ui/BadgeDetail.h"
#include "meta/achievements/ui/UIBadgeShow.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// Pays the task's next stage and queues its badge pop-up; false when nothing was due.
bool TryPayMaster(AchivimentEndlessTask* task, const std::string& page) {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    const int medalId = PayEndlessStage(task);
    if (medalId < 0 || !m) return false;
    if (std::optional<MedalOwned> owned = m->GetMedalOwned(medalId)) {
        if (PageManager* pages = PageManager::CurrentInstance()) {
            pages->AddOpenTask(UIBadgeShow::kPageName,
                               PageParam(UIBadeDetailData(medalId, badge::PickTimes(owned->PickTime), owned->Extral, owned->Count, true)), page);
        }
    }
    return true;
}

}  // namespace

engine::Routine AchievementsService::PayMasterRewards(const std::string& page) {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    if (!m || !m->IsSuccessStartUp()) co_return;
    {
        auto wait = std::make_unique<BadgeCloseWait>();
        if (TryPayMaster(m->GetAchivimentMasterTimesTask(), page)) {
            BadgeCloseWait* w = wait.get();
            const std::function<bool()> closed = [w] { return w->closed; };
            co_await engine::WaitUntil(closed);
        }
    }
    // The manager may have restarted meanwhile: ask it again.
    m = AchivimentManager::CurrentInstance();
    if (m && m->IsSuccessStartUp()) TryPayMaster(m->GetAchivimentMasterLevelTask(), page);
}

}  // namespace lexora

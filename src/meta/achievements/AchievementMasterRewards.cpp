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
#include "meta/achievements/ui/BadgeDetail.h"
#include "meta/achievements/ui/UIBadgeShow.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// Hears the close of a badge pop-up for as long as it lives.
class BadgeCloseWait : public ListenerLifetime {
public:
    BadgeCloseWait() { EventDispatcher::AddEventListener(EventKey::E_PageClosed, this, &BadgeCloseWait::OnPageClosed); }
    ~BadgeCloseWait() { EventDispatcher::RemoveEventListener(EventKey::E_PageClosed, this, &BadgeCloseWait::OnPageClosed); }
    BadgeCloseWait(const BadgeCloseWait&) = delete;
    BadgeCloseWait& operator=(const BadgeCloseWait&) = delete;
    bool closed = false;

private:
    void OnPageClosed(const std::string& name, PageBase*) {
        if (name == UIBadgeShow::kPageName) closed = true;
    }
};

const char* AddressName(AchivClaimAddress a) {
    switch (a) {
        case AchivClaimAddress::Inter_level: return "Inter_level";
        case AchivClaimAddress::GameMenu: return "GameMenu";
        default: return "login";
    }
}

// Pays the task's next stage and queues its badge pop-up; false when nothing was due.
bool TryPayMaster(AchivimentEndlessTask* task, const std::string& page) {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    if (!m || !task || !task->IsHaveUnclaimReward()) return false;
    const int id = task->Id();
    const int medalId = task->GetMedalRewardId();
    const std::string title = LocalLanguage::Instance()->Item(achievement::LenientInt(task->Config->missionTitle));
    const std::string condition = task->GetTaskConditionStr();
    const int totalStage = task->TotalStage();
    if (m->DoReward(id, 1) < 0) return false;
    // The task may have left the active list with its last reward.
    AchivimentTaskBase* after = m->GetAchivimentTask(id);
    const int stage = after ? after->CurStage() : totalStage;
    int progress = 0;
    if (after) {
        const std::vector<AchivimentProgress> p = after->GetProgress();
        if (!p.empty()) progress = p.front().Cur;
    }
    if (std::optional<MedalOwned> owned = m->GetMedalOwned(medalId)) {
        if (PageManager* pages = PageManager::CurrentInstance()) {
            pages->AddOpenTask(UIBadgeShow::kPageName,
                               PageParam(UIBadeDetailData(medalId, badge::PickTimes(owned->PickTime), owned->Extral, owned->Count, true)), page);
        }
    }
    AnalyticsApi::Current().PutBadgeRewardClaim(id, title, AddressName(m->achivClaimAddress), AchivimentManager::MedalPoint(medalId), condition,
                                                stage, totalStage, medalId, 1, progress,
                                                "Achievement_" + std::to_string(id) + "_" + std::to_string(stage + 1));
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

/*
 * Claims one stage of an endless task through AchivimentManager and reports the claim to
 * analytics, and lets a caller wait for a page to close. PayEndlessStage collects the task's data
 * before the claim and looks the task up again by id afterwards. BadgeCloseWait listens from its
 * construction to its destruction and does no more than raise its flag, which the owner reads.
 */
#include "meta/achievements/EndlessRewardClaim.h"

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/LocalLanguage.h"
#include "meta/achievements/AchievementText.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/ui/UIBadgeShow.h"

namespace lexora {

namespace {

const char* AddressName(AchivClaimAddress a) {
    switch (a) {
        case AchivClaimAddress::Inter_level: return "Inter_level";
        case AchivClaimAddress::GameMenu: return "GameMenu";
        default: return "login";
    }
}

}  // namespace

int PayEndlessStage(AchivimentEndlessTask* task) {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    if (!m || !task || !task->IsHaveUnclaimReward()) return -1;
    // The id, medal and texts are copied before DoReward, because the task pointer must not be
    // relied on once the claim has run.
    const int id = task->Id();
    const int medalId = task->GetMedalRewardId();
    const std::string title = LocalLanguage::Instance()->Item(achievement::LenientInt(task->Config->missionTitle));
    const std::string condition = task->GetTaskConditionStr();
    const int totalStage = task->TotalStage();
    if (m->DoReward(id, 1) < 0) return -1;
    // The task may have left the active list with its last reward.
    AchivimentTaskBase* after = m->GetAchivimentTask(id);
    // A task that has left the list is reported with its total stage and progress 0.
    const int stage = after ? after->CurStage() : totalStage;
    int progress = 0;
    if (after) {
        const std::vector<AchivimentProgress> p = after->GetProgress();
        if (!p.empty()) progress = p.front().Cur;
    }
    // The last argument joins the id and the stage plus one: task 12 at stage 3 gives
    // "Achievement_12_4".
    AnalyticsApi::Current().PutBadgeRewardClaim(id, title, AddressName(m->achivClaimAddress), AchivimentManager::MedalPoint(medalId), condition,
                                                stage, totalStage, medalId, 1, progress,
                                                "Achievement_" + std::to_string(id) + "_" + std::to_string(stage + 1));
    return medalId;
}

BadgeCloseWait::BadgeCloseWait(bool orRewardPage) : orRewardPage_(orRewardPage) {
    EventDispatcher::AddEventListener(EventKey::E_PageClosed, this, &BadgeCloseWait::OnPageClosed);
}

BadgeCloseWait::~BadgeCloseWait() { EventDispatcher::RemoveEventListener(EventKey::E_PageClosed, this, &BadgeCloseWait::OnPageClosed); }

void BadgeCloseWait::OnPageClosed(const std::string& name, PageBase*) {
    // Nothing here sets the flag back, so an owner that reuses the object has to clear it before
    // the next wait.
    if (name == UIBadgeShow::kPageName || (orRewardPage_ && name == "GameReward")) closed = true;
}

}  // namespace lexora

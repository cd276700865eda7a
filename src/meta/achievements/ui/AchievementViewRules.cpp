/*
 * Makes the decisions behind the achievement views as plain functions: what is shown, how a claim
 * is labelled, how the list is laid out and which cells it needs. They touch no page or task and
 * work on the passed values alone. The Plan functions return task ids for the caller to act on,
 * and GatherSecond is the one that changes an argument, the caller's timer.
 */
#include "meta/achievements/ui/AchievementViewRules.h"

#include <algorithm>
#include <set>

namespace lexora::achievement_view {

int ShownStageCount(bool endless, int totalStage) { return endless ? 1 : std::clamp(totalStage, 0, kStageSlots); }

bool WidenedBar(bool endless, int totalStage) { return endless || totalStage == 1; }

// Stages count from 0, so doubling is limited to the first two.
bool CanDouble(int stage, bool rewardsDoubleAllowed) { return rewardsDoubleAllowed && stage >= 0 && stage <= 1; }

std::string ClaimSourceText(int taskId, int stage) { return "Achievement_" + std::to_string(taskId) + "_" + std::to_string(stage + 1); }

AchivClaimAddress ClaimSource(const std::string& currentFullPage, bool inGameSucceed) {
    // Later tests override earlier ones: a page other than the two named counts as Inter_level,
    // and inGameSucceed wins over the page name.
    AchivClaimAddress address = currentFullPage == "UIHomePage" ? AchivClaimAddress::login : AchivClaimAddress::Inter_level;
    if (currentFullPage == "UIGameMenu") address = AchivClaimAddress::GameMenu;
    if (inGameSucceed) address = AchivClaimAddress::Inter_level;
    return address;
}

const char* ClaimAddressName(AchivClaimAddress address) {
    switch (address) {
        case AchivClaimAddress::login:
            return "login";
        case AchivClaimAddress::Inter_level:
            return "Inter_level";
        case AchivClaimAddress::GameMenu:
            return "GameMenu";
    }
    return "login";
}

bool EntryShows(bool showAchiviment, int guideValue, int newestMissionId) {
    return showAchiviment && guideValue >= 2 && newestMissionId != 0 && newestMissionId != 1;
}

int EntryPercent(float ratio) {
    const float percent = std::min(ratio * 100.f, 100.f);
    // The cast cuts off the fraction, so 0.999 shows 99 and 100 appears only when the ratio
    // reaches 1. Larger ratios stay at 100 and negative ones give 0.
    return percent <= 0.f ? 0 : static_cast<int>(percent);
}

float BannerOffset(bool canShowBanner, bool notchedScreen) { return (canShowBanner ? 180.f : 30.f) + (notchedScreen ? 212.f : 0.f); }

ListLayout LayoutFor(float pageHeight, float offset, float topHeight, float bannerHeight, float buttonHeight, float contentHeight) {
    // The height left for list and button offset. With 800 left, content of 900 gives a view of
    // 760 and the button at -10; content of 500 keeps its height and puts the button at -135.
    const float room = pageHeight - offset - topHeight - bannerHeight - buttonHeight;
    ListLayout layout;
    if (contentHeight > room) {
        layout.viewHeight = room - 40.f;
        layout.buttonY = -10.f;
    } else {
        layout.viewHeight = contentHeight;
        layout.buttonY = -(room - contentHeight - 30.f) / 2.f;
    }
    return layout;
}

bool GatherSecond(float& interval, float deltaTime) {
    interval += deltaTime;
    if (interval < 1.f) return false;
    // The surplus is dropped, not carried over: steps of 0.4 fire on the third call at 1.2, and
    // counting restarts from 0.
    interval = 0;
    return true;
}

ListPlan PlanList(const std::vector<ListTask>& tasks, const std::vector<int>& cellTasks) {
    ListPlan plan;
    const std::set<int> had(cellTasks.begin(), cellTasks.end());
    for (const ListTask& t : tasks) {
        if (t.login || !t.visible) continue;
        plan.order.push_back(t.id);
        (had.count(t.id) ? plan.reused : plan.created).push_back(t.id);
    }
    // Removal is judged against the final order, so a cell goes when its task has become hidden as
    // well as when the task is no longer in the list.
    const std::set<int> shown(plan.order.begin(), plan.order.end());
    for (int id : cellTasks) {
        if (!shown.count(id)) plan.removed.push_back(id);
    }
    return plan;
}

std::vector<int> PlanGuideAppends(const std::vector<NewTask>& opened, const std::vector<int>& cellTasks) {
    std::set<int> shown(cellTasks.begin(), cellTasks.end());
    std::vector<int> out;
    for (const NewTask& t : opened) {
        if (t.expired || shown.count(t.id) || !t.visible) continue;
        // Recording the id at once keeps a task that is listed twice in opened from being appended
        // twice.
        shown.insert(t.id);
        out.push_back(t.id);
    }
    return out;
}

}  // namespace lexora::achievement_view

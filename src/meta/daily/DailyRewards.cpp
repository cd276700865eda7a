/*
 * Turns one reward row and a month's progress into the list of milestones the calendar draws and
 * the manager pays. It parses the row's '&' lists, swaps the last reward where the month calls for
 * it, then marks each milestone as reached and as due. Nothing is stored here: the result carries
 * the replacement flag back to the caller.
 */
#include "meta/daily/DailyRewards.h"

#include <algorithm>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "meta/daily/DailyLevelRewardConfig.h"

namespace lexora {

std::optional<DailyMonthRewards> PlanMonthRewards(const DailyLevelRewardConfig* row, int month, int completed, int monthDays,
                                                  bool lastThemeOwned, bool replaceFlag, int paidUpTo) {
    if (!row) {
        Log::Error("DailyLevelRewardConfig count wrong!");
        return std::nullopt;
    }
    // The month's length becomes the last milestone, so the row lists one star count fewer than
    // rewards: "5&10&20" in a 30-day month gives 5, 10, 20, 30 and needs four ids and four counts.
    std::vector<int32_t> stars = CommonMethod::TryParseListInt(row->StarCounts, '&');
    stars.push_back(monthDays);
    std::vector<int32_t> ids = CommonMethod::TryParseListInt(row->RewardIDs, '&');
    std::vector<int32_t> counts = CommonMethod::TryParseListInt(row->RewardCounts, '&');
    if (ids.empty() || stars.size() != ids.size() || ids.size() != counts.size()) {
        Log::Error("DailyLevelRewardConfig count wrong!");
        return std::nullopt;
    }
    DailyMonthRewards plan;
    const bool full = completed >= monthDays;
    // Before the month is full, ownership of the theme decides; once it is full, the stored flag
    // alone does. A theme gained by filling the month therefore does not turn its own reward into
    // the replacement afterwards.
    if ((!full && lastThemeOwned) || (full && replaceFlag)) {
        plan.setReplaceFlag = !full && lastThemeOwned;
        ids.back() = row->ReplaceProp;
        counts.back() = row->ReplaceCount;
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        UIDailyCalendarRewardData data;
        data.month = month;
        data.starCount = std::min(stars[i], monthDays);
        data.rewardID = ids[i];
        data.rewardCount = counts[i];
        data.claimed = completed >= data.starCount;
        // With 20 days completed and paidUpTo 10, milestones 5, 10 and 20 are claimed but 20 alone
        // needs paying; 30 is neither.
        data.needClaim = data.claimed && data.starCount > paidUpTo;
        plan.rewards.push_back(data);
    }
    return plan;
}

std::string MonthReplaceKey(int year, int month) { return std::to_string(year) + "/" + std::to_string(month); }

}  // namespace lexora

// The milestones of one calendar month on the calendar's reward bar, worked out from the month's
// reward row: the completed-day counts of the row with the month's length appended (each count capped
// at that length), their rewards, which are reached, and which are due to be paid.
//
// A milestone is due once it is reached and above the highest milestone already paid for that month
// (kept by the daily manager), so a reward the win reached is paid at the next opening of the calendar
// when the game ended before it was handed out, and never twice.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lexora {

class DailyLevelRewardConfig;

struct UIDailyCalendarRewardData {
    int month = 0;
    int starCount = 0;  // completed days needed, capped at the month's length
    int rewardID = 0;
    int rewardCount = 0;
    bool claimed = false;    // reached
    bool needClaim = false;  // reached and not yet paid
};

struct DailyMonthRewards {
    std::vector<UIDailyCalendarRewardData> rewards;
    // The month's last reward was replaced because its theme was owned before the month was full: the
    // month's replacement flag is to be set.
    bool setReplaceFlag = false;
};

// None (and "DailyLevelRewardConfig count wrong!" in the log) when there is no row or its lists do not
// match. lastThemeOwned: the row's last reward is a theme the player owns; replaceFlag: the month's
// replacement flag is set; paidUpTo: the highest milestone paid so far (0 for none).
std::optional<DailyMonthRewards> PlanMonthRewards(const DailyLevelRewardConfig* row, int month, int completed, int monthDays,
                                                  bool lastThemeOwned, bool replaceFlag, int paidUpTo);

// The month replacement flag's preference key: year and month as plain numbers, "2025/3".
std::string MonthReplaceKey(int year, int month);

}  // namespace lexora

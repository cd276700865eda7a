// What the badge case views decide apart from their widgets: a cell's marks, the shelf counters, the
// categories and order of the owned-badge list page.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/records/MedalOwned.h"
#include "engine/DateTime.h"

namespace lexora::badgecase {

// The pick times of a record, newest first ("t1&t2&...").
std::vector<std::string> PickTimes(const MedalOwned& record);
// A pick time in the exact form "yyyy-MM-dd HH:mm:ss"; one that does not read is 1970-01-01 00:00:00.
engine::DateTime ParsePickTime(const std::string& text);

// The marks of one badge cell.
struct CellMarks {
    bool owned = false;
    // New: the page's opening is earlier than the oldest kept pick; none keeps the mark as it is
    // (an owned record without pick times, or a badge not owned).
    std::optional<bool> isNew;
    bool favourite = false;
    bool gem = false;  // two copies or more
    int count = 0;
};
CellMarks MarksOf(const std::optional<MedalOwned>& record, int favourite, const engine::DateTime& openTick);

// "owned/listed".
std::string CounterText(int owned, int listed);

// The owned-badge list page: every record, latest pick first (equal times in owned order), and the
// records of the holiday (1), achievement (2) and limited (3) categories; other categories are in the
// whole list only.
struct CaseLists {
    std::vector<MedalOwned> all, holiday, achive, limit;
    const std::vector<MedalOwned>& ByToggle(int index) const;
};
enum class BadgeType : int { Badge_Unknow = 0, Badge_Holiday = 1, Badge_Achive = 2, Badge_Limit = 3 };
CaseLists SortIntoCases(const std::vector<MedalOwned>& owned, const std::function<int(int id)>& categoryOf);

}  // namespace lexora::badgecase

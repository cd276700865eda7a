/*
 * Turns owned-badge records into what the views show: a cell's marks, a counter text and lists by
 * category. The order and the New mark rest on the pick-time string, which PickTimes splits and
 * ParsePickTime reads: the first part is the latest pick and sorts the lists, the last is the
 * oldest and decides New. The functions keep no state between calls.
 */
#include "meta/info/BadgeCaseModel.h"

#include <algorithm>

#include "app/helpers/CommonMethod.h"
#include "engine/DateTimeFormat.h"

namespace lexora::badgecase {

std::vector<std::string> PickTimes(const MedalOwned& record) {
    std::vector<std::string> out;
    for (const std::string& part : CommonMethod::TryParseListString(record.PickTime, '&')) {
        if (!part.empty()) out.push_back(part);
    }
    return out;
}

// The fallback lies before any real pick, so an unreadable time does not count as New and sorts to
// the end.
engine::DateTime ParsePickTime(const std::string& text) {
    engine::DateTime parsed;
    if (engine::DateTimeFormat::TryParseExact(text, "yyyy-MM-dd HH:mm:ss", parsed)) return parsed;
    return engine::DateTime(1970, 1, 1, 0, 0, 0);
}

CellMarks MarksOf(const std::optional<MedalOwned>& record, int favourite, const engine::DateTime& openTick) {
    CellMarks marks;
    if (!record) return marks;
    marks.owned = true;
    marks.count = record->Count;
    marks.gem = record->Count >= 2;
    marks.favourite = record->Id == favourite;
    // Picks at 12:00 and 09:00 with an opening at 10:00 give false, since 09:00 decides; a single
    // pick at 12:00 gives true.
    const std::vector<std::string> picks = PickTimes(*record);
    // The oldest pick kept stands last.
    if (!picks.empty()) marks.isNew = openTick < ParsePickTime(picks.back());
    return marks;
}

std::string CounterText(int owned, int listed) { return std::to_string(owned) + "/" + std::to_string(listed); }

const std::vector<MedalOwned>& CaseLists::ByToggle(int index) const {
    switch (index) {
        case 1: return holiday;
        case 2: return achive;
        case 3: return limit;
        default: return all;
    }
}

// The entries point into owned, which stays unchanged during the call; records are copied only
// into the result. An id whose category is not 1 to 3, or an empty categoryOf, reaches the whole
// list alone.
CaseLists SortIntoCases(const std::vector<MedalOwned>& owned, const std::function<int(int id)>& categoryOf) {
    struct Entry {
        engine::DateTime latest;
        const MedalOwned* record;
    };
    std::vector<Entry> entries;
    for (const MedalOwned& record : owned) {
        const std::vector<std::string> picks = PickTimes(record);
        entries.push_back({picks.empty() ? ParsePickTime("") : ParsePickTime(picks.front()), &record});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.latest > b.latest; });
    CaseLists lists;
    for (const Entry& e : entries) {
        lists.all.push_back(*e.record);
        switch (categoryOf ? categoryOf(e.record->Id) : 0) {
            case static_cast<int>(BadgeType::Badge_Holiday): lists.holiday.push_back(*e.record); break;
            case static_cast<int>(BadgeType::Badge_Achive): lists.achive.push_back(*e.record); break;
            case static_cast<int>(BadgeType::Badge_Limit): lists.limit.push_back(*e.record); break;
            default: break;
        }
    }
    return lists;
}

}  // namespace lexora::badgecase

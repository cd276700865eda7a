/*
 * Turns a badge's stored record into what its views show and report. The record's joined times are
 * split into a list whose front entry is taken as the latest pick, and LatestPick and IsNew both
 * parse that entry. The functions keep no state of their own; only MedalName, and
 * MakeFavouriteReport through it, reads the current DataManager and the language table.
 */
#include "meta/achievements/ui/BadgeDetail.h"

#include <cstdio>

#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "meta/achievements/AchievementText.h"

namespace lexora::badge {

std::vector<std::string> PickTimes(const std::string& joined) { return achievement::Split(joined, '&'); }

engine::DateTime LatestPick(const std::vector<std::string>& pickTime, const engine::DateTime& serverNow) {
    if (pickTime.empty()) return serverNow;
    engine::DateTime date;
    // A stored text that does not read (an older or damaged cloud record) shows today.
    return achievement::ParseConfigTime(pickTime.front(), date) ? date : serverNow;
}

std::string DateText(const engine::DateTime& date) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int month = date.Month();
    char buffer[32];
    // A month outside 1 to 12 is shown as "Jan" instead of indexing past the table.
    std::snprintf(buffer, sizeof buffer, "%s %02d %04d", month >= 1 && month <= 12 ? kMonths[month - 1] : "Jan", date.Day(), date.Year());
    return buffer;
}

std::string FormatDescription(const std::string& format, const std::string& extral) {
    std::string out;
    // One pass from left to right: inserted text is not scanned again, so an extra text that
    // itself holds "{0}" is not expanded.
    for (size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += extral;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

bool ShowsGem(int count) { return count > 1; }

bool IsNew(const std::vector<std::string>& pickTime, const engine::DateTime& serverNow) {
    if (pickTime.empty()) return false;
    engine::DateTime date;
    if (!achievement::ParseConfigTime(pickTime.front(), date)) return false;
    // Both times drop their kind so that plain clock readings are subtracted. Exactly 24 hours is
    // no longer new, 23.9 still is.
    const double hours = (serverNow.WithKind(engine::DateTimeKind::Unspecified) - date.WithKind(engine::DateTimeKind::Unspecified)).TotalHours();
    return hours < 24;
}

bool CellShowsExtra(int achiveId) { return achiveId == 1; }

std::string MedalName(int id) {
    DataManager* data = DataManager::CurrentInstance();
    auto item = data ? data->GetItemConfigById(id) : nullptr;
    return item ? LocalLanguage::Instance()->Item(item->NameId) : "-1";
}

FavouriteReport MakeFavouriteReport(const UIBadeDetailData& data, int previous) {
    FavouriteReport r;
    r.newlyClaimed = data.isAuto ? 1 : 2;
    r.switchFromId = previous;
    r.switchFromName = MedalName(previous);
    r.switchToId = data.achiveId;
    r.switchToName = MedalName(data.achiveId);
    return r;
}

}  // namespace lexora::badge

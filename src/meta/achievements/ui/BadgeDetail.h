// What the badge detail pop-up and the badge cells show, apart from their views: the open parameter of
// "UIBadgeShow", the date text of the latest pick, the description, the copy-count gem, the New mark and
// the favourite report.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"

namespace lexora {

// The parameter of "UIBadgeShow".
struct UIBadeDetailData {
    UIBadeDetailData() = default;
    UIBadeDetailData(int inachiveId, std::vector<std::string> inpickTime, std::string inextral, int incount, bool inisAuto)
        : achiveId(inachiveId), pickTime(std::move(inpickTime)), extral(std::move(inextral)), count(incount), isAuto(inisAuto) {}

    int achiveId = 0;                   // the badge's item id
    std::vector<std::string> pickTime;  // "yyyy-MM-dd HH:mm:ss", most recent first
    std::string extral;
    int count = 0;
    bool isAuto = false;  // opened by itself for a badge just obtained
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(UIBadeDetailData, achiveId, pickTime, extral, count, isAuto)

namespace badge {

// The pick times of a medal record's text ("t1&t2", newest first).
std::vector<std::string> PickTimes(const std::string& joined);
// The date of the latest pick (server time when there is none, or it does not read).
engine::DateTime LatestPick(const std::vector<std::string>& pickTime, const engine::DateTime& serverNow);
// "MMM dd yyyy" with English month names whatever the process locale: "Mar 07 2024".
std::string DateText(const engine::DateTime& date);
// The description text with {0} replaced by the extra text (other braces stay as they are).
std::string FormatDescription(const std::string& format, const std::string& extral);
// The gem shows the count when more than one copy is held.
bool ShowsGem(int count);
// A cell is marked New while its latest pick is less than 24 hours old.
bool IsNew(const std::vector<std::string>& pickTime, const engine::DateTime& serverNow);
// Only the login medal shows its extra text in a cell.
bool CellShowsExtra(int achiveId);

// The "BadgeFavorite" row of a new favourite: previous is the stored favourite (-1 when none yet).
struct FavouriteReport {
    int newlyClaimed = 2;  // 1 from a pop-up that came by itself, 2 from the badge case
    int switchFromId = -1;
    std::string switchFromName = "-1";
    int switchToId = 0;
    std::string switchToName = "-1";
};
FavouriteReport MakeFavouriteReport(const UIBadeDetailData& data, int previous);
// The name text of a medal's item row, "-1" without one.
std::string MedalName(int id);

}  // namespace badge

}  // namespace lexora

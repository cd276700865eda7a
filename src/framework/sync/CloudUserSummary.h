// The cloud's user record as the row of an archive choice reports it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lexora {

struct CloudUserSummary {
    std::optional<std::string> appVersion;  // the cloud pre-check record's version; none without one
    std::string userType;
    int level = 0, coin = 0, shuffle = 0, hint = 0, spyglass = 0;
    std::map<std::string, std::string> dailyDates;  // the cloud daily record's day texts
    std::vector<int> medals;                        // the cloud achievement record's medal ids
};

}  // namespace lexora

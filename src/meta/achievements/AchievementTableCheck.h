// The rules the shipped achievement rows keep, checked by the content validator: every row is a task
// (a time window, login days or an endless ladder), a timed row's durations are "h:m:s" with hours below
// 24 and its reward and condition columns have one entry per stage, ladders and dates read, the medal
// is an item of the medal kind, and the texts exist.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace lexora::achievement {

struct CheckTables {
    // Each AchievementConfig row by column name, in stored order.
    std::vector<std::map<std::string, std::string>> rows;
    std::map<int, int> itemTypes;  // ItemConfig Id -> Type
    std::set<int> textIds;         // LanguageConfig ids
};

std::vector<std::string> CheckAchievementTables(const CheckTables& tables);

}  // namespace lexora::achievement

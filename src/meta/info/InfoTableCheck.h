// The rules the shipped info page tables keep, checked by the content validator (and by nothing that
// runs in the game, so this file stands on the standard library and JSON alone):
// - InfoSubtubConfig: rows with ID above 0, unique ids, label texts that exist, template paths that are
//   plain relative names; the badge tab (function 10) always shown and its template present;
// - BadgeCaseStructure: at least four cases, each with a group, each group with a sub-group; every
//   listed badge an item of the medal kind, every medal item listed somewhere; titles that exist;
// - the templates of the badge case views carry the nodes the views look for and their look lists.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lexora::infocheck {

// A template path a downloaded row may name: relative, plain names ([A-Za-z0-9_-]) between "/".
bool IsPlainTemplatePath(const std::string& path);

struct Tables {
    // Rows by column name, in stored order.
    std::vector<std::map<std::string, std::string>> subtubRows;  // InfoSubtubConfig
    std::vector<std::map<std::string, std::string>> caseRows;    // BadgeCaseStructure
    std::map<int, int> itemTypes;                                // ItemConfig Id -> Type
    std::set<int> textIds;                                       // LanguageConfig ids
    std::set<std::string> pages;                                 // UISystemConfig names
    // The template at a bundle path ("UI/Info/BadgeCasePage"), none when it is missing.
    std::function<std::optional<nlohmann::ordered_json>(const std::string& path)> readTemplate;
};

std::vector<std::string> CheckInfoTables(const Tables& tables);

}  // namespace lexora::infocheck

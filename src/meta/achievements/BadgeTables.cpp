/*
 * Loads the badge case rows and the badge level rows from the configuration database and answers
 * two questions with them: how the badges nest into cases, groups and sub-groups, and which level
 * a count reaches. The two Read functions fetch the rows in rowid order, while BuildTree and
 * LevelFor work only on the rows passed to them. Row order therefore carries meaning: it decides
 * the order of the shelves and which level row is found.
 */
#include "meta/achievements/BadgeTables.h"

#include <set>

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "meta/achievements/AchievementText.h"

namespace lexora {

std::string BadgeCaseStructure::ToString() const {
    return "BadgeCaseStructure : id = " + std::to_string(id) + ", parent = " + std::to_string(parent) + ", name = " + std::to_string(name) +
           ", badge = " + badge;
}

std::string BadgeLevelConfig::ToString() const {
    return "BadgeLevelConfig : Level = " + std::to_string(Level) + ", LevelName = " + LevelName +
           ", NeedbadgeNum = " + std::to_string(NeedbadgeNum) + ", LevelIcon = " + LevelIcon + ", LevelColor = " + LevelColor;
}

namespace badge {

std::vector<Cell> ParseBadgeCells(const std::string& text) {
    std::vector<Cell> cells;
    if (text == "-1") return cells;
    for (const std::string& entry : achievement::Split(text, ',')) cells.push_back({entry, CommonMethod::TryParseInt(entry)});
    return cells;
}

std::vector<Case> BuildTree(const std::vector<std::shared_ptr<BadgeCaseStructure>>& rows, size_t maxCases) {
    std::vector<Case> cases;
    for (const auto& row : rows) {
        // The limit counts accepted cases only, so rows of groups and sub-groups do not use it up.
        // With maxCases 4 a fifth row of parent 0 is dropped.
        if (row && row->parent == 0 && cases.size() < maxCases) cases.push_back({row, {}});
    }
    for (Case& c : cases) {
        for (const auto& row : rows) {
            // The second id test keeps a row from becoming its own child, as a case with id 0 and
            // parent 0 otherwise would.
            if (row && row->parent == c.row->id && row->id != c.row->id) c.groups.push_back({row, {}});
        }
        for (Group& g : c.groups) {
            for (const auto& row : rows) {
                if (row && row->parent == g.row->id && row->id != g.row->id) g.subGroups.push_back({row, ParseBadgeCells(row->badge)});
            }
        }
    }
    return cases;
}

std::vector<std::shared_ptr<BadgeCaseStructure>> ReadCaseRows() {
    std::vector<std::shared_ptr<BadgeCaseStructure>> rows;
    DataManager* data = DataManager::CurrentInstance();
    if (!data || !data->ConfigSQLite3Operate) return rows;
    auto all = data->ConfigSQLite3Operate->SelectArrayT<BadgeCaseStructure>("1 ORDER BY rowid");
    if (!all) return rows;
    std::set<int> seen;
    for (auto& row : *all) {
        // Null rows are dropped here as well as repeated ids: insert reports false for an id
        // already met.
        if (row && seen.insert(row->id).second) rows.push_back(row);
    }
    return rows;
}

const BadgeLevelConfig* LevelFor(const std::vector<BadgeLevelConfig>& rows, int count) {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // Going backwards, the first fit is the last row in table order. With needs 1, 3 and 6 and
        // a count of 4, the 6 is refused and the row of 3 is returned. The pointer leads into
        // rows, so it is valid only while that vector lives unchanged.
        if (it->NeedbadgeNum <= count) return &*it;
    }
    return nullptr;
}

std::vector<BadgeLevelConfig> ReadLevelRows() {
    std::vector<BadgeLevelConfig> rows;
    DataManager* data = DataManager::CurrentInstance();
    if (!data || !data->ConfigSQLite3Operate) return rows;
    auto all = data->ConfigSQLite3Operate->SelectArrayT<BadgeLevelConfig>("1 ORDER BY rowid");
    if (!all) return rows;
    for (auto& row : *all) {
        if (row) rows.push_back(*row);
    }
    return rows;
}

}  // namespace badge

}  // namespace lexora

// The badge case's two configuration tables: BadgeCaseStructure arranges the badges into cases, groups
// and sub-groups (shelves); BadgeLevelConfig turns the copies held of one badge into a badge level (the
// ring of its medal view and the glow of its detail pop-up).
// layer: plain record
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/records/SyncBase.h"

namespace lexora {

class BadgeCaseStructure : public SyncBase {
    LEXORA_SYNC_RECORD(BadgeCaseStructure)
public:
    BadgeCaseStructure() = default;
    BadgeCaseStructure(int32_t Inid, int32_t Inparent, int32_t Inname, std::string Inbadge)
        : id(Inid), parent(Inparent), name(Inname), badge(std::move(Inbadge)) {}
    std::string ToString() const;

    int32_t id = 0;      // key
    int32_t parent = 0;  // 0 for a case
    int32_t name = 0;    // title text id
    std::string badge;   // badge item ids joined by ","; "" or "-1" for none
};
LEXORA_SYNC_COLUMNS(BadgeCaseStructure, SyncColumn::Of(0, "id", &BadgeCaseStructure::id),
                    SyncColumn::Of(1, "parent", &BadgeCaseStructure::parent), SyncColumn::Of(2, "name", &BadgeCaseStructure::name),
                    SyncColumn::Of(3, "badge", &BadgeCaseStructure::badge))
enum class BadgeCaseStructureEnum : int { id = 0, parent, name, badge };

class BadgeLevelConfig : public SyncBase {
    LEXORA_SYNC_RECORD(BadgeLevelConfig)
public:
    BadgeLevelConfig() = default;
    BadgeLevelConfig(int32_t InLevel, std::string InLevelName, int32_t InNeedbadgeNum, std::string InLevelIcon, std::string InLevelColor)
        : Level(InLevel),
          LevelName(std::move(InLevelName)),
          NeedbadgeNum(InNeedbadgeNum),
          LevelIcon(std::move(InLevelIcon)),
          LevelColor(std::move(InLevelColor)) {}
    std::string ToString() const;

    int32_t Level = 0;  // key; not read by the game
    std::string LevelName;
    int32_t NeedbadgeNum = 0;  // least copies of one badge for this level
    std::string LevelIcon;     // the ring's sprite name
    std::string LevelColor;    // the glow colour, an HTML colour text
};
LEXORA_SYNC_COLUMNS(BadgeLevelConfig, SyncColumn::Of(0, "Level", &BadgeLevelConfig::Level),
                    SyncColumn::Of(1, "LevelName", &BadgeLevelConfig::LevelName),
                    SyncColumn::Of(2, "NeedbadgeNum", &BadgeLevelConfig::NeedbadgeNum),
                    SyncColumn::Of(3, "LevelIcon", &BadgeLevelConfig::LevelIcon),
                    SyncColumn::Of(4, "LevelColor", &BadgeLevelConfig::LevelColor))
enum class BadgeLevelConfigEnum : int { Level = 0, LevelName, NeedbadgeNum, LevelIcon, LevelColor };

namespace badge {

// One badge cell of a shelf: the entry's text and the badge id it reads as (0, logged, when it is none).
struct Cell {
    std::string name;
    int id = 0;
};
// The cells of a badge text: split at ",", empty entries dropped; "-1" shelves none.
std::vector<Cell> ParseBadgeCells(const std::string& text);

struct SubGroup {
    std::shared_ptr<const BadgeCaseStructure> row;
    std::vector<Cell> cells;
};
struct Group {
    std::shared_ptr<const BadgeCaseStructure> row;
    std::vector<SubGroup> subGroups;
};
struct Case {
    std::shared_ptr<const BadgeCaseStructure> row;
    std::vector<Group> groups;
};
// The tree of the rows, in row order: cases (parent 0, the first maxCases of them), their groups and the
// groups' sub-groups with their cells. Deeper rows and the badge texts of cases and groups are not read.
std::vector<Case> BuildTree(const std::vector<std::shared_ptr<BadgeCaseStructure>>& rows, size_t maxCases = 4);
// The rows of BadgeCaseStructure in table order (first row of an id wins), read anew at each call.
std::vector<std::shared_ptr<BadgeCaseStructure>> ReadCaseRows();

// The level of a count: the last row, in table order, whose NeedbadgeNum is at most the count; none when
// every row needs more.
const BadgeLevelConfig* LevelFor(const std::vector<BadgeLevelConfig>& rows, int count);
// The rows of BadgeLevelConfig in table order.
std::vector<BadgeLevelConfig> ReadLevelRows();

}  // namespace badge

}  // namespace lexora

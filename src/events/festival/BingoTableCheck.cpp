/*
 * Checks the bingo and festival configuration and gathers each broken rule as a line of text, so
 * one run can report many faults together. Both checks work only on the plain rows they are handed
 * and change nothing in them. In the bingo check the order rows are read early, because the board
 * sizes found there decide what the reward groups and step layouts must provide. The group ids
 * collected on the way are kept for the last step, which looks up the groups each festival names.
 */
#include "events/festival/BingoTableCheck.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <sstream>

#include "engine/Split.h"

namespace lexora::bingo {

namespace {

// Takes the piece by value because it trims its own copy. The whole trimmed text must be a number:
// " 12" gives 12, while "1x", a blank piece or a value too large for int fails.
bool ReadInt(std::string piece, int& out) {
    piece.erase(0, piece.find_first_not_of(" \t"));
    piece.erase(piece.find_last_not_of(" \t\r") + 1);
    if (piece.empty()) return false;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    return error == std::errc() && end == piece.data() + piece.size();
}

// Maps sizes 3, 4 and 5 to places 0, 1 and 2 of Reward::weight. Another size would index outside
// that array, so callers must pass only sizes that have been range-checked.
int SizeIndex(int size) { return size - 3; }

// The golden-cell chance of a size (constant probability_sizeN); the first row's value when missing.
float Probability(const CheckTables& t, int size) {
    // These are row ids of the constant table, one for each board size; a size other than 3 or 4
    // takes the id used for 5.
    const int id = size == 3 ? 11 : size == 4 ? 10 : 4;
    for (const auto& [cid, value] : t.constants) {
        if (cid == id) return value;
    }
    return t.constants.empty() ? 0.f : t.constants.front().second;
}

}  // namespace

// Fewer than n rows, or fewer than n numbers in a row, fails, but extra ones are ignored: with n =
// 3, "1,0,0;1,0,0;1,1,1" fills the grid and a fourth row would not be read. Use cells only after a
// true result, since a failure midway leaves the numbers read so far with zeros after them.
bool ParseStepLayout(const std::string& text, int n, std::vector<std::vector<int>>& cells) {
    cells.assign(static_cast<size_t>(n), std::vector<int>(static_cast<size_t>(n), 0));
    const std::vector<std::string> rows = engine::SplitStrings(text, ';');
    if (static_cast<int>(rows.size()) < n) return false;
    for (int r = 0; r < n; ++r) {
        const std::vector<std::string> numbers = engine::SplitStrings(rows[static_cast<size_t>(r)], ',');
        if (static_cast<int>(numbers.size()) < n) return false;
        for (int c = 0; c < n; ++c) {
            if (!ReadInt(numbers[static_cast<size_t>(c)], cells[static_cast<size_t>(r)][static_cast<size_t>(c)])) return false;
        }
    }
    return true;
}

std::vector<std::string> CheckBingoTables(const CheckTables& t) {
    std::vector<std::string> errors;
    auto error = [&errors](std::string line) { errors.push_back(std::move(line)); };

    // Constants.
    if (t.constants.empty()) {
        // Emptiness is tested first because front() on an empty vector is undefined.
        error("BingoConstantConfig: no rows");
    } else if (t.constants.front().first != 1) {
        error("BingoConstantConfig: the first row must be tokenConsume (id 1), is id " + std::to_string(t.constants.front().first));
    }
    // Goes through all the rows, so a later row that also has id 1 is held to the same minimum.
    for (const auto& [id, value] : t.constants) {
        if (id == 1 && value < 1) error("BingoConstantConfig: tokenConsume must be at least 1, is " + std::to_string(value));
    }

    // Board sizes in use.
    std::set<int> sizes;
    // Sizes enter the set only when they are 3, 4 or 5, which is what makes SizeIndex valid in the
    // reward pass below.
    std::set<int> orderGroups;
    for (const auto& o : t.orders) {
        // The group is noted even when the row's size is wrong, so that a festival naming it isn't
        // also reported for a missing group.
        orderGroups.insert(o.group);
        if (o.size < 3 || o.size > 5) {
            error("BingoBoardOrderConfig " + std::to_string(o.id) + ": size " + std::to_string(o.size) + " is not 3, 4 or 5");
        } else {
            sizes.insert(o.size);
        }
    }

    // Reward groups.
    std::map<int, std::vector<const CheckTables::Reward*>> groups;
    // The groups hold pointers into t.rewards, which stay valid because the tables are const here.
    // Rows keep their table order within a group, and the level check depends on that.
    for (const auto& r : t.rewards) groups[r.group].push_back(&r);
    for (const auto& [group, rows] : groups) {
        const std::string where = "BingoRewardConfig group " + std::to_string(group);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->id != static_cast<int>(i) + 1) {
                error(where + ": level " + std::to_string(rows[i]->id) + " stands at place " + std::to_string(i + 1) +
                      " (levels must be 1, 2, 3, ... in table order)");
                // One misplaced level shifts the ones after it, so only the first mismatch of a
                // group is reported.
                break;
            }
        }
        for (int size : sizes) {
            // One level for each possible goal line: N rows, N columns and one diagonal. Size 3
            // needs 7 levels, size 4 needs 9 and size 5 needs 11.
            const int n = 2 * size + 1;
            if (static_cast<int>(rows.size()) < n) {
                error(where + ": " + std::to_string(rows.size()) + " levels, a " + std::to_string(size) + "x" +
                      std::to_string(size) + " board needs " + std::to_string(n));
            }
            bool anyWeight = false;
            for (const auto* r : rows) {
                const int w = r->weight[SizeIndex(size)];
                if (w <= 0) continue;
                // A weighted level above 2N+1 is an error and doesn't count as a usable weight. A
                // group whose only size 3 weight is on level 8 therefore gets this error and also
                // the one for having no weight.
                if (r->id > n) {
                    error(where + ": level " + std::to_string(r->id) + " has a weight for size " + std::to_string(size) +
                          " but that board has only the levels 1 to " + std::to_string(n));
                } else {
                    anyWeight = true;
                }
            }
            if (!anyWeight) error(where + ": no level has a weight for size " + std::to_string(size));
        }
    }

    // Step layouts.
    std::map<int, int> layoutsPerSize;
    for (const auto& l : t.layouts) {
        const std::string where = "BingoStepLayoutConfig " + std::to_string(l.id);
        if (l.size < 3 || l.size > 5) {
            error(where + ": boardSize " + std::to_string(l.size) + " is not 3, 4 or 5");
            // Each continue in this loop drops a layout whose later checks would have nothing
            // valid to work on; such a layout also doesn't count towards the two its size needs.
            continue;
        }
        const int n = l.size;
        std::vector<std::vector<int>> cells;
        if (!ParseStepLayout(l.stepLayout, n, cells)) {
            error(where + ": the layout does not read as " + std::to_string(n) + " rows of " + std::to_string(n) + " numbers");
            continue;
        }
        // Must come before the walk below, which turns the goal line into cell indexes: a goal
        // line of 0 would give row -1.
        if (l.goalLine < 1 || l.goalLine > 2 * n + 1) {
            error(where + ": goal line " + std::to_string(l.goalLine) + " is outside 1 to " + std::to_string(2 * n + 1));
            continue;
        }
        bool goalOnPath = true;
        for (int k = 0; k < n; ++k) {
            int r = 0, c = 0;
            if (l.goalLine <= n) {
                r = l.goalLine - 1, c = k;
            } else if (l.goalLine <= 2 * n) {
                r = k, c = l.goalLine - n - 1;
            } else {
                r = k, c = k;
            }
            if (cells[static_cast<size_t>(r)][static_cast<size_t>(c)] != 1) goalOnPath = false;
        }
        if (!goalOnPath) error(where + ": a cell of goal line " + std::to_string(l.goalLine) + " is off the path");
        int zeros = 0;
        for (const auto& row : cells) zeros += static_cast<int>(std::count(row.begin(), row.end(), 0));
        // With a chance of 1 or more a full grid is accepted; below 1 at least one cell must be 0.
        if (zeros == 0 && Probability(t, n) < 1) error(where + ": no cell off the path for a golden cell off the path");
        if (goalOnPath) ++layoutsPerSize[n];
    }
    for (int size : sizes) {
        // Indexing the map creates a 0 for a size that has no counted layout, so a size without
        // layouts is reported too.
        if (layoutsPerSize[size] < 2) {
            error("BingoStepLayoutConfig: size " + std::to_string(size) + " has " + std::to_string(layoutsPerSize[size]) +
                  " sound layouts, needs at least 2");
        }
    }

    // Progress stages.
    std::set<std::pair<int, int>> thresholds;
    std::set<int> stageGroups;
    for (const auto& s : t.stages) {
        stageGroups.insert(s.group);
        // insert returns false in second when the pair is already there. The group is part of the
        // key, so two groups may share a threshold.
        if (!thresholds.insert({s.group, s.sumValue}).second) {
            error("FestivalEventProgressConfig " + std::to_string(s.id) + ": threshold " + std::to_string(s.sumValue) +
                  " repeats in group " + std::to_string(s.group));
        }
    }

    // What the festivals name.
    for (const auto& f : t.festivals) {
        const std::string where = "FestivalOpenConfig " + std::to_string(f.id);
        if (!groups.count(f.rewardGroup)) error(where + ": reward group " + std::to_string(f.rewardGroup) + " has no rows");
        if (!orderGroups.count(f.boardGroup)) error(where + ": board order group " + std::to_string(f.boardGroup) + " has no rows");
        if (!stageGroups.count(f.progressGroup)) error(where + ": progress group " + std::to_string(f.progressGroup) + " has no rows");
    }
    return errors;
}

std::vector<std::string> CheckFestivalTables(const FestivalTables& t) {
    std::vector<std::string> errors;
    if (t.checkInRows != 7) {
        errors.push_back("Festival7DayLoginRewardConfig has " + std::to_string(t.checkInRows) + " rows, not 7");
    }
    for (const auto& f : t.festivals) {
        int sold = 0;
        std::stringstream ids(f.productOrderID);
        for (std::string id; std::getline(ids, id, ',');) {
            char* end = nullptr;
            const long order = std::strtol(id.c_str(), &end, 10);
            // end equals the start when the piece has no digits, which keeps such text from being
            // looked up as order 0. Leading blanks are skipped by strtol, so "101, 102" gives both
            // ids.
            if (end != id.c_str() && std::find(t.bingoShopOrderIds.begin(), t.bingoShopOrderIds.end(), order) != t.bingoShopOrderIds.end()) {
                ++sold;
            }
        }
        // Three is a minimum: a festival naming four listed packs passes.
        if (sold < 3) {
            errors.push_back("FestivalOpenConfig " + std::to_string(f.id) + ": productOrderID \"" + f.productOrderID +
                             "\" names " + std::to_string(sold) + " token packs, not 3");
        }
    }
    // Tasks with these mission types don't count as always on offer, whatever their stop hour.
    auto bound = [](int mission) { return mission == 113 || mission == 114 || mission == 115 || mission == 121; };
    for (const auto& task : t.tasks) {
        if (std::find(t.eventConfigIds.begin(), t.eventConfigIds.end(), task.missionType) == t.eventConfigIds.end()) {
            errors.push_back("FestivalTaskConfig " + std::to_string(task.taskId) + ": missionType " + std::to_string(task.missionType) +
                             " is no EventConfig id");
        }
        if (std::find(t.placements.begin(), t.placements.end(), task.placeId) == t.placements.end()) {
            errors.push_back("FestivalTaskConfig " + std::to_string(task.taskId) + ": placeId " + std::to_string(task.placeId) +
                             " is no placement");
        }
    }
    // Each placement needs one row that is both free of the bound mission types and without a stop
    // hour. A placement with no task rows fails as well, since any_of over no match is false.
    for (int p : t.placements) {
        const bool always = std::any_of(t.tasks.begin(), t.tasks.end(), [&](const FestivalTables::Task& task) {
            return task.placeId == p && !bound(task.missionType) && task.assignStopHour <= 0;
        });
        if (!always) errors.push_back("FestivalTaskPlacementConfig " + std::to_string(p) + ": no task row is always on offer");
    }
    return errors;
}

}  // namespace lexora::bingo

/*
 * Checks the lucky climb's tables against each other and returns one line per problem, an empty
 * list meaning that none was found. Columns are read with the game's own parsers through Reads,
 * which turns an exception into an error line so that checking goes on. Referenced tables are
 * visited before those that refer to them: chip pools, portrait groups, reward pools, then reward
 * tables. The ids and groups collected on the way serve the later lookups, so this order must be
 * kept.
 */
#include "events/luckyclimb/LuckyClimbTableCheck.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/Split.h"
#include "events/luckyclimb/MtLuckGrammar.h"

namespace lexora::luckyclimb {

namespace {

// Keeps the three digits above the last two: for 301205, 3012 minus 3 * 1000 gives case 12.
int CaseOf(int portraitId) { return portraitId / 100 - (portraitId / 100000) * 1000; }

// Runs the read; a grammar error becomes one line naming the row.
bool Reads(std::vector<std::string>& errors, const std::string& where, const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const std::exception& e) {
        errors.push_back(where + ": " + e.what());
        return false;
    }
}

}  // namespace

std::vector<std::string> CheckLuckyClimbTables(const CheckTables& t) {
    std::vector<std::string> errors;
    // Constants: the first row of an id wins.
    std::map<int, std::string> constants;
    // emplace leaves an existing key untouched, which is what makes the first row win.
    for (const auto& c : t.constants) constants.emplace(c.id, c.value);
    for (int id = 1; id <= 4; ++id) {
        if (!constants.count(id)) errors.push_back("MtLuckConstantConfig: no constant " + std::to_string(id));
    }
    // Stays 0 when constant 4 is missing or unreadable; each rarity checked further down is then
    // reported as well.
    int surplusGroups = 0;
    // Named copies, not a structured binding: the lambdas capture them (clang refuses a captured binding).
    for (const auto& constant : constants) {
        const int id = constant.first;
        const std::string& value = constant.second;
        const std::string where = "MtLuckConstantConfig " + std::to_string(id);
        if (id == 1 || id == 3) Reads(errors, where, [&] { ParseInt(value); });
        if (id == 2) Reads(errors, where, [&] { ParseIntList(value, ';'); });
        if (id == 4) Reads(errors, where, [&] { surplusGroups = static_cast<int>(ParseWeightGroups(value).size()); });
    }

    // Stone plans and positions.
    bool wantsOne = false, wantsTwo = false;
    for (const auto& plan : t.plans) {
        const std::string where = "MtLuckFailRarityConfig " + std::to_string(plan.id);
        std::vector<int> stages;
        if (!Reads(errors, where, [&] { stages = ParseIntList(plan.stageFailTimes, ','); })) continue;
        if (stages.size() != 5) errors.push_back(where + ": " + std::to_string(stages.size()) + " stages, not 5 (the climb has 25 levels)");
        // Starts at the second stage, because the first has rows of its own. "1,1,1,2,2" asks for
        // both one-stone and two-stone rows, while "2,0,0,0,0" asks for neither.
        for (size_t i = 1; i < stages.size(); ++i) {
            wantsOne = wantsOne || stages[i] == 1;
            wantsTwo = wantsTwo || stages[i] >= 2;
        }
    }
    if (t.plans.empty()) errors.push_back("MtLuckFailRarityConfig: no stone plan");
    bool first = false, one = false, two = false;
    std::set<int> stageIds;
    for (const auto& row : t.stageRows) {
        const std::string where = "MtLuckStageFailRarityConfig " + std::to_string(row.id);
        // A repeated id is reported, but the row is still checked and still counts below.
        if (!stageIds.insert(row.id).second) errors.push_back(where + ": the id is listed twice");
        // A failNum of 1 selects the one-stone grammar; other values are read as two stones, also
        // for first-stage rows.
        Reads(errors, where, [&] { row.failNum == 1 ? ParseOneStone(row.stageFailRarity) : ParseTwoStones(row.stageFailRarity); });
        // Tested before failNum, so a first-stage row never satisfies a later stage's need. A row
        // without a positive rateNum cannot be drawn and does not count as present.
        if (row.failStageId == "1") {
            first = first || row.rateNum > 0;
        } else if (row.failNum == 1) {
            one = one || row.rateNum > 0;
        } else {
            two = two || row.rateNum > 0;
        }
    }
    if (!first) errors.push_back("MtLuckStageFailRarityConfig: no first-stage row (FailStageId \"1\")");
    if (wantsOne && !one) errors.push_back("MtLuckStageFailRarityConfig: a plan asks for one stone and no later-stage row places one");
    if (wantsTwo && !two) errors.push_back("MtLuckStageFailRarityConfig: a plan asks for two stones and no later-stage row places two");

    // Second-level pools and portrait groups.
    std::set<std::string> poolGroups, portraitGroups;
    std::set<int> rateIds;
    for (const auto& r : t.rates) {
        const std::string where = "MtLuckPortraitRateConfig " + std::to_string(r.id);
        // Recorded before the columns are read, so a malformed pool gets its own error without
        // also making the groups that name it look wrong.
        rateIds.insert(r.id);
        std::vector<int> rarities;
        std::vector<std::vector<int>> groups;
        // The sizes are compared only when both columns were read. Spare weight groups pass; a
        // rarity without a group is an error.
        if (Reads(errors, where, [&] {
                rarities = ParseRarityGroup(r.rarityGroup);
                groups = ParseWeightGroups(r.portraitRate);
            }) &&
            groups.size() < rarities.size()) {
            errors.push_back(where + ": fewer weight groups than rarities");
        }
    }
    for (const auto& g : t.portraitGroups) {
        portraitGroups.insert(g.group);
        if (!rateIds.count(g.rarityLookup)) {
            errors.push_back("MtLuckPortraitPoolConfig " + std::to_string(g.id) + ": no chip pool " + std::to_string(g.rarityLookup));
        }
    }
    for (const auto& p : t.pools) {
        const std::string where = "MtLuckRewardPoolConfig " + std::to_string(p.id);
        if (!poolGroups.insert(p.group).second) errors.push_back(where + ": the group " + p.group + " is listed twice");
        std::vector<std::pair<std::string, int>> entries;
        if (!Reads(errors, where, [&] { entries = ParseWeightedEntries(p.entries, p.chances); })) continue;
        std::set<std::string> distinct;
        for (const auto& [value, weight] : entries) {
            // Counts different values with a positive weight: A with 5, A with 3, B with 1 and C
            // with 0 make two, not four.
            if (weight > 0) distinct.insert(value);
            // A comma marks an item with its count. Other values must be portrait groups, so a
            // pool cannot name another pool.
            if (value.find(',') == std::string::npos && !portraitGroups.count(value)) errors.push_back(where + ": " + value + " names no portrait group");
        }
        if (distinct.size() < 4) errors.push_back(where + ": " + std::to_string(distinct.size()) + " distinct values that can be drawn; a level deals four");
    }

    // Reward tables: the last table of a level is the one dealt.
    std::set<int> covered, mapIds;
    std::set<int> usedRates;
    for (const auto& m : t.mapRows) {
        const std::string where = "MtLuckMapRewardConfig " + std::to_string(m.id);
        if (!mapIds.insert(m.id).second) errors.push_back(where + ": the id is listed twice");
        std::vector<int> levels;
        std::vector<std::pair<std::string, int>> entries;
        if (!Reads(errors, where, [&] {
                levels = ParseIntList(m.stageId, ';');
                entries = ParseWeightedEntries(m.rewardIdNum, m.rewardRate);
            })) {
            continue;
        }
        for (int level : levels) {
            if (level < 1 || level > 25) errors.push_back(where + ": level " + std::to_string(level) + " is outside 1 to 25");
            // Levels outside the range get in too, but the coverage test below looks only at 1 to
            // 25.
            covered.insert(level);
        }
        int total = 0;
        for (const auto& [value, weight] : entries) {
            total += weight;
            if (value.find(',') != std::string::npos) {
                // The value is copied into v because it comes from a structured binding. "12,3"
                // passes; "12,3,4" throws, and Reads adds the row's name to the message.
                Reads(errors, where, [&, v = value] {
                    const std::vector<std::string> parts = engine::SplitStrings(v, ',');
                    if (parts.size() != 2) throw MtLuckParseError("MtLuck: a reward is \"item,count\" in \"" + v + "\"");
                    ParseInt(parts[0]);
                    ParseInt(parts[1]);
                });
            } else if (!poolGroups.count(value) && !portraitGroups.count(value)) {
                errors.push_back(where + ": " + value + " names no reward pool and no portrait group");
            }
        }
        if (total <= 0) errors.push_back(where + ": no entry can be drawn");
    }
    for (int level = 1; level <= 25; ++level) {
        if (!covered.count(level)) errors.push_back("MtLuckMapRewardConfig: no reward table lists level " + std::to_string(level));
    }

    // The runs' albums.
    for (int c : std::set<int>(t.runCases.begin(), t.runCases.end())) {
        const std::string where = "MtLuckOpenConfig case " + std::to_string(c);
        std::set<int> rarities;
        for (const auto& p : t.portraits) {
            if (CaseOf(p.id) == c && p.rarity != -1) rarities.insert(p.rarity);
        }
        if (rarities.empty()) {
            errors.push_back(where + ": no portrait of the lucky climb's kind in the case");
            // Without a rarity no chip pool could match, so going on would only add an error for
            // each pool.
            continue;
        }
        for (int r : rarities) {
            // Rarities count from 1: three surplus groups cover 1 to 3, and rarity 4 is reported.
            if (r < 1 || r > surplusGroups) errors.push_back(where + ": rarity " + std::to_string(r) + " has no surplus weights (constant 4)");
        }
        for (const auto& rate : t.rates) {
            std::vector<int> names;
            std::vector<std::vector<int>> groups;
            try {
                names = ParseRarityGroup(rate.rarityGroup);
                groups = ParseWeightGroups(rate.portraitRate);
            } catch (const std::exception&) {
                // Skipped silently, since the first pass over the chip pools has already reported
                // this row.
                continue;
            }
            bool drawable = false;
            // Weight group i belongs to rarity i, so the loop stops at the shorter list.
            for (size_t i = 0; i < names.size() && i < groups.size(); ++i) {
                // The case must have the rarity and its group must hold a positive weight. With
                // rarities 1 and 2, groups {5} and {0}, and a case holding only rarity 2, nothing
                // can be drawn.
                if (rarities.count(names[i]) && std::any_of(groups[i].begin(), groups[i].end(), [](int w) { return w > 0; })) drawable = true;
            }
            if (!drawable) errors.push_back(where + ": the chip pool " + std::to_string(rate.id) + " holds no chip that can be drawn");
        }
    }
    return errors;
}

}  // namespace lexora::luckyclimb

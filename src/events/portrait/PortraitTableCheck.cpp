/*
 * Checks the portrait tables against each other and returns one readable message per problem, so
 * an empty list means that they agree. CheckPortraitTables never stops at the first error: it
 * looks at the required cases, the cases that windows play, the rate stages, each case's names and
 * portraits, and last the level coverage. It only reads the tables it is given.
 */
#include "events/portrait/PortraitTableCheck.h"

#include <algorithm>
#include <set>

#include "data/records/PortraitRecord.h"

namespace lexora::portrait {

namespace {
constexpr int kPortraitEventKind = 1;  // PortraitType::PortraitEvent
}  // namespace

// Accepts ASCII letters, digits and underscores, so "case_7" passes while an empty name, a slash,
// a dot or an accented letter fails. Comparing ranges keeps the result independent of the locale.
bool IsPlainAssetName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::vector<std::string> CheckPortraitTables(const CheckTables& t) {
    std::vector<std::string> errors;
    std::set<int> caseIds;
    for (const CheckCase& c : t.cases) caseIds.insert(c.id);
    for (int required : {7, 16, 17}) {
        if (!caseIds.count(required)) errors.push_back("PortraitCaseConfig has no case " + std::to_string(required));
    }
    // A window plays its case in the word game's collection: the case must list portraits of that kind
    // (the tile activity's cases list the other kind, and a box there would draw nothing).
    std::set<int> reported;
    for (int scene : t.windowScenes) {
        // Only failing scenes enter the set, so a case used by several windows is reported once;
        // scene 0 is passed over.
        if (scene == 0 || reported.count(scene)) continue;
        const auto c = std::find_if(t.cases.begin(), t.cases.end(), [scene](const CheckCase& row) { return row.id == scene; });
        if (c == t.cases.end()) {
            errors.push_back("PortraitOpenConfig names case " + std::to_string(scene) + ", which does not exist");
            reported.insert(scene);
            continue;
        }
        bool eventPortrait = false;
        // Malformed pieces are ignored here because the loop over all cases below reports them.
        for (int id : GetAvatarIDByStr(c->AvatarID, nullptr)) {
            auto it = t.avatars.find(id);
            if (it != t.avatars.end() && it->second.kind == kPortraitEventKind && it->second.rarity != -1) eventPortrait = true;
        }
        if (!eventPortrait) {
            errors.push_back("PortraitOpenConfig plays case " + std::to_string(scene) + ", which lists no portrait of the portrait event (kind 1)");
            reported.insert(scene);
        }
    }
    const int lastRange2 = t.rateStages.empty() ? -1 : t.rateStages.back().second;
    for (size_t i = 0; i < t.rateStages.size(); ++i) {
        // Stages must count up from 1 in row order: the third row has to carry Stage 3.
        if (t.rateStages[i].first != static_cast<int>(i) + 1) {
            errors.push_back("PortraitRateConfig row " + std::to_string(i + 1) + " carries Stage " + std::to_string(t.rateStages[i].first));
        }
    }
    if (t.rateStages.empty()) errors.push_back("PortraitRateConfig has no rows");
    for (const CheckCase& c : t.cases) {
        const std::string where = "PortraitCaseConfig " + std::to_string(c.id);
        for (const auto& [column, value] : {std::pair<const char*, const std::string*>{"PatternType", &c.PatternType},
                                            {"PopupsId", &c.PopupsId}, {"BackgroundId", &c.BackgroundId}}) {
            if (!IsPlainAssetName(*value)) errors.push_back(where + ": " + column + " \"" + *value + "\" is not a plain name");
        }
        std::vector<std::string> bad;
        long long chips = 0;
        for (int id : GetAvatarIDByStr(c.AvatarID, &bad)) {
            // Takes the case number out of the id. For 100703, 100703 / 100 is 1007 and 100703 /
            // 100000 x 1000 is 1000, which leaves case 7.
            if (id / 100 - (id / 100000) * 1000 != c.id) {
                errors.push_back(where + ": portrait " + std::to_string(id) + " is not numbered 100000 + case x 100 + n");
            }
            auto it = t.avatars.find(id);
            if (it == t.avatars.end()) {
                errors.push_back(where + ": portrait " + std::to_string(id) + " has no PortraitConfig row");
                continue;
            }
            const int r = it->second.rarity;
            if (r != -1 && (r < 1 || r > 12)) errors.push_back(where + ": portrait " + std::to_string(id) + " has rarity " + std::to_string(r));
            // Portraits of rarity -1 are exempt from the range check and add no chips to the
            // case's total.
            if (r != -1) chips += it->second.chipCount;
        }
        for (const std::string& piece : bad) errors.push_back(where + ": AvatarID holds \"" + piece + "\", which is not an id");
        // The chip rate of the complete case is chips / 36; every stage lookup must find a row.
        if (lastRange2 >= 0 && chips * 100 > static_cast<long long>(lastRange2) * 36) {
            errors.push_back(where + ": its chip rate reaches " + std::to_string(chips * 100 / 36) + "%, above the last Range2 " +
                             std::to_string(lastRange2));
        }
    }
    // Levels 40000 .. 9000001 covered by the union of the ranges.
    std::vector<std::pair<int, int>> ranges = t.outputRanges;
    // Sorting by start lets one pass find the first gap.
    std::sort(ranges.begin(), ranges.end());
    long long covered = 40000;  // the first level not yet covered
    for (const auto& [start, end] : ranges) {
        if (start > covered) break;
        // The maximum keeps a range nested in an earlier one from moving the mark back. With 40000
        // to 49999 followed by 60000 to 70000, the mark reaches 50000, the next start lies beyond
        // it, and level 50000 is reported.
        covered = std::max<long long>(covered, static_cast<long long>(end) + 1);
    }
    if (covered <= 9000001) {
        errors.push_back("BasicOutputConfig does not cover level " + std::to_string(covered) + " (levels 40000 to beyond 9000000 need a row)");
    }
    return errors;
}

}  // namespace lexora::portrait
